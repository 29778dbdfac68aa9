#pragma once

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QString>
#include <optional>

class AlertDb;

// The calendar events the alerts came from or went to: per alert, the UID it keeps and the
// event's last iCalendar text (a whole calendar object; empty while not known). A store
// older than the one that keeps them reads as keeping none. Writes join the caller's
// WriteTransaction. Throws StoreError.
class KeptEvents
{
public:
    explicit KeptEvents(const AlertDb &db) : m_db(db) {}

    struct Event {
        QString uid;
        QByteArray text;
    };
    static qint64 keyOf(bool multiAlert, int recNo) { return qint64(recNo) * 2 + multiAlert; }

    // Every kept UID, by its alert's keyOf.
    QHash<qint64, QString> uids() const;
    // The alerts that keep a UID but no text yet, by keyOf.
    QSet<qint64> withoutText() const;
    // The alert's kept event; none when it keeps none.
    std::optional<Event> find(bool multiAlert, int recNo) const;
    // The alert that keeps the UID; none when no alert does.
    std::optional<qint64> alertOf(const QString &uid) const;

    // Keeps the UID and the text for the alert, when it is there; an empty text keeps the
    // one it had.
    void keep(bool multiAlert, int recNo, const QString &uid, const QByteArray &text);

private:
    bool kept() const;

    const AlertDb &m_db;
};
