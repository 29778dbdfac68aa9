#pragma once

#include <QByteArray>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <functional>

class AlertDb;
class QSqlQuery;

// One file of the calendar folder as the last sync left it, and the alert it carries.
struct SyncedItem {
    QString fileName;
    QString uid;
    bool multiAlert = false;
    int recNo = 0; // 0: a file Chimewell leaves alone (it cannot hold its item)
    QByteArray fileHash;
    qint64 fileSize = 0;
    qint64 fileTime = 0; // its modification time, in nanoseconds
    QByteArray rowHash;  // the alert's content then; empty when not known

    bool operator==(const SyncedItem &) const = default;
};

// An alert as a sync compares it: a hash of every stored column, its title, and when it
// last changed (seconds since 1970, UTC; 0 when not known).
struct AlertState {
    QByteArray hash;
    QString title;
    qint64 changed = 0;
};

// What a sync with a calendar folder keeps in the store, beside the alerts: per file, what
// it and its alert looked like at the last sync, and the folder the program syncs by itself.
// Its writes join the caller's WriteTransaction. Throws StoreError.
class SyncLedger
{
public:
    explicit SyncLedger(AlertDb &db) : m_db(db) {}

    static qint64 keyOf(bool multiAlert, int recNo) { return qint64(recNo) * 2 + multiAlert; }

    // By file name.
    QHash<QString, SyncedItem> items() const;
    // Every alert, by keyOf.
    QHash<qint64, AlertState> alerts() const;
    // One alert; an empty hash when it is not there.
    AlertState alert(bool multiAlert, int recNo) const;
    // The RecNo of the row the last insert made.
    int lastInsertedRecNo() const;

    void record(const SyncedItem &item);
    void forget(const QString &fileName);
    void forgetAll();

    // The folder the program syncs by itself; empty when none.
    QString folder() const { return setting(QStringLiteral("SyncFolder")); }
    void setFolder(const QString &folder);
    // The vdirsyncer pair that carries that folder to the server; empty when none.
    QString pair() const { return setting(QStringLiteral("SyncPair")); }
    void setPair(const QString &pair);
    // The folder the items describe: a ledger of another folder says nothing of this one.
    QString itemsFolder() const { return setting(QStringLiteral("SyncedFolder")); }
    void setItemsFolder(const QString &folder);

private:
    QString setting(const QString &name) const;
    void setSetting(const QString &name, const QString &value);
    QSqlQuery run(const QString &sql, const QVariantList &values = {}) const;
    void scanAlerts(const QString &where, const QVariantList &values,
                    const std::function<void(qint64, AlertState)> &visit) const;

    AlertDb &m_db;
};
