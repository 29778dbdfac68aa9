/*
 * Keeps the sync bookkeeping in the alert store: a SyncItems ledger of synced files, sync settings
 * in Settings, and a fingerprint of each alert. Every statement goes through run() on the AlertDb
 * connection. scanAlerts reads both alert tables in one shape through alertColumns, joined to
 * AlertChanges. It hashes each row's eleven alert columns, so a change to any stored field changes
 * that alert's AlertState. alerts() and alert() are two filters over that one scan.
 */
#include "SyncLedger.h"

#include "store/AlertDb.h"
#include "store/StoreStatements.h"

#include <QCryptographicHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// Both tables with the same columns, the one-time alerts' end and repeat empty.
const char *const alertColumns =
    R"(SELECT * FROM (
        SELECT 0 AS Multi, RecNo, AlertDate, AlertTime, '' AS EndDate, '' AS EndTime,
               0 AS Frequency, 0 AS Unit, AlertTitle, AlertContent, "Ignore" FROM Alerts
        UNION ALL
        SELECT 1, RecNo, AlertDate, AlertTime, AlertEndDate, AlertEndTime, AlertFrequency,
               AlertInterval, AlertTitle, AlertContent, "Ignore" FROM MultiAlerts) AS A
       LEFT JOIN AlertChanges C ON C.MultiAlert = A.Multi AND C.RecNo = A.RecNo )";

} // namespace

QSqlQuery SyncLedger::run(const QString &sql, const QVariantList &values) const
{
    return StoreStatements::run(m_db.connection(), m_db.path(), sql, values);
}

QHash<QString, SyncedItem> SyncLedger::items() const
{
    QHash<QString, SyncedItem> out;
    QSqlQuery q = run(QStringLiteral("SELECT FileName, Uid, MultiAlert, RecNo, FileHash, FileSize, "
                                     "FileTime, RowHash FROM SyncItems"));
    while (q.next()) {
        SyncedItem item{q.value(0).toString(),
                        q.value(1).toString(),
                        q.value(2).toBool(),
                        q.value(3).toInt(),
                        q.value(4).toString().toLatin1(),
                        q.value(5).toLongLong(),
                        q.value(6).toLongLong(),
                        q.value(7).toString().toLatin1()};
        // Keyed by file name; a later row with the same name replaces an earlier one.
        out.insert(item.fileName, item);
    }
    return out;
}

void SyncLedger::scanAlerts(const QString &where, const QVariantList &values,
                            const std::function<void(qint64, AlertState)> &visit) const
{
    // where is appended after the join, so its conditions name the A or C alias, as alert() does.
    QSqlQuery q = run(QLatin1String(alertColumns) + where, values);
    while (q.next()) {
        QCryptographicHash hash(QCryptographicHash::Sha1);
        // Only columns 0 to 10 are hashed, the alert's own values; AlertChanges' columns follow
        // them.
        for (int column = 0; column < 11; ++column) {
            const QVariant value = q.value(column);
            // NULL adds \x1e while empty text adds nothing, so the two hash apart; the \x1f after
            // each value keeps ("ab","c") apart from ("a","bc").
            hash.addData(value.isNull() ? QByteArray("\x1e") : value.toString().toUtf8());
            hash.addData("\x1f");
        }
        // Column 8 is AlertTitle; column 13 comes from AlertChanges and reads as 0 when the LEFT
        // JOIN found no row.
        visit(keyOf(q.value(0).toBool(), q.value(1).toInt()),
              {hash.result().toHex(), q.value(8).toString(), q.value(13).toLongLong()});
    }
}

QHash<qint64, AlertState> SyncLedger::alerts() const
{
    QHash<qint64, AlertState> out;
    scanAlerts({}, {}, [&out](qint64 key, AlertState state) { out.insert(key, std::move(state)); });
    return out;
}

AlertState SyncLedger::alert(bool multiAlert, int recNo) const
{
    AlertState found;
    // With no match, found stays default-constructed. Multi is compared as 0 or 1, as alertColumns
    // sets it.
    scanAlerts(QStringLiteral("WHERE A.Multi = ? AND A.RecNo = ?"), {int(multiAlert), recNo},
               [&found](qint64, AlertState state) { found = std::move(state); });
    return found;
}

int SyncLedger::lastInsertedRecNo() const
{
    // last_insert_rowid is per connection, so this is read right after the insert whose RecNo is
    // wanted; SQLite gives 0 before any insert.
    QSqlQuery q = run(QStringLiteral("SELECT last_insert_rowid()"));
    return q.next() ? q.value(0).toInt() : 0;
}

void SyncLedger::record(const SyncedItem &item)
{
    // INSERT OR REPLACE overwrites a row that clashes with a unique key of SyncItems instead of
    // failing. Hashes go in as Latin-1 text, and items() turns them back into bytes.
    run(QStringLiteral("INSERT OR REPLACE INTO SyncItems(FileName, Uid, MultiAlert, RecNo, "
                       "FileHash, FileSize, FileTime, RowHash) VALUES(?, ?, ?, ?, ?, ?, ?, ?)"),
        {item.fileName, item.uid, int(item.multiAlert), item.recNo,
         QString::fromLatin1(item.fileHash), item.fileSize, item.fileTime,
         QString::fromLatin1(item.rowHash)});
}

void SyncLedger::forget(const QString &fileName)
{
    run(QStringLiteral("DELETE FROM SyncItems WHERE FileName = ?"), {fileName});
}

void SyncLedger::forgetAll()
{
    run(QStringLiteral("DELETE FROM SyncItems"));
}

// The three setters share setSetting, so empty text clears the setting.
void SyncLedger::setFolder(const QString &folder)
{
    setSetting(QStringLiteral("SyncFolder"), folder);
}

void SyncLedger::setPair(const QString &pair)
{
    setSetting(QStringLiteral("SyncPair"), pair);
}

void SyncLedger::setItemsFolder(const QString &folder)
{
    setSetting(QStringLiteral("SyncedFolder"), folder);
}

QString SyncLedger::setting(const QString &name) const
{
    QSqlQuery q = run(QStringLiteral("SELECT Value FROM Settings WHERE Name = ?"), {name});
    return q.next() ? q.value(0).toString() : QString();
}

void SyncLedger::setSetting(const QString &name, const QString &value)
{
    // Deleting on empty means setting() returns empty text both for a name never set and for one
    // set to empty.
    if (value.isEmpty())
        run(QStringLiteral("DELETE FROM Settings WHERE Name = ?"), {name});
    else
        run(QStringLiteral("INSERT OR REPLACE INTO Settings(Name, Value) VALUES(?, ?)"),
            {name, value});
}
