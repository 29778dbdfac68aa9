#pragma once

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariantList>

class AlertDb;
class QSqlQuery;

// One occurrence of an alert: its kind, its row and the minute it falls due.
struct Occurrence {
    bool multiAlert = false;
    int recNo = 0;
    QDateTime due; // a local minute, as the calendar shows it

    // The occurrence as the store keys it: "M|RecNo|yyyy-MM-ddTHH:mm".
    QString key() const;
    bool operator==(const Occurrence &) const = default;
};

// An occurrence put off until a later minute.
struct Snooze {
    Occurrence occurrence;
    QDateTime until;
};

// What the store keeps of the announcements: every occurrence told, for a week, so that a
// restart, a crash or the clock set back never tells one twice; and the snoozes still to
// come. A store older than version 4 has none of it: it reads as empty, and its writes are
// left out (such a store is only ever opened read-only). Throws StoreError.
class AnnouncementLedger
{
public:
    // How far back an occurrence not told counts as missed, and how long one told is kept.
    static constexpr int keptDays = 7;

    explicit AnnouncementLedger(AlertDb &db) : m_db(db) {}

    // The minute from which what was told is known: the store's creation or the migration
    // that began to keep it. Null on an older store.
    QDateTime since() const;
    // The keys of the occurrences told that fell due in from..to, both included.
    QSet<QString> announcedBetween(const QDateTime &from, const QDateTime &to) const;

    // Keeps these occurrences as told at `now`, ends their snoozes due by then, and forgets
    // what was told and the snoozes due before `now` less keptDays and the snoozes of
    // changed alerts, in one transaction.
    void recordAnnounced(const QList<Occurrence> &told, const QDateTime &now);

    // Puts the occurrence off until `until`, with its alert's columns as they are now.
    // False when its alert is no longer there.
    bool snooze(const Occurrence &occurrence, const QDateTime &until);
    // The snoozes whose alerts are still as they were when put off, earliest first.
    QList<Snooze> snoozes() const;
    // Drops the snoozes whose alerts were changed or deleted since.
    void dropStaleSnoozes();

    static QString minuteText(const QDateTime &minute);
    static QDateTime readMinute(const QString &text);

private:
    bool keepsAnnouncements() const;
    QSqlQuery run(const QString &sql, const QVariantList &values = {}) const;

    AlertDb &m_db;
};
