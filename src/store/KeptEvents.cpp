/*
 * Reads and writes the KeptEvents table through StoreStatements on the AlertDb's connection. Each
 * reader first asks kept() and answers empty when the store's version has no such table. An alert
 * is named by keyOf: for example, RecNo 7 in MultiAlerts is 7·2 + 1 = 15.
 */
#include "KeptEvents.h"

#include "AlertDb.h"
#include "StoreStatements.h"

QHash<qint64, QString> KeptEvents::uids() const
{
    QHash<qint64, QString> out;
    if (!kept())
        return out;
    QSqlQuery q =
        StoreStatements::run(m_db.connection(), m_db.path(),
                             QStringLiteral("SELECT MultiAlert, RecNo, Uid FROM KeptEvents"));
    while (q.next())
        out.insert(keyOf(q.value(0).toBool(), q.value(1).toInt()), q.value(2).toString());
    // Without this check, a fetch that failed partway would look like the end of the rows, and a
    // short map would be returned.
    if (q.lastError().isValid())
        throw StoreCheck::failureOf(m_db.connection(), m_db.path(), q.lastError());
    return out;
}

QSet<qint64> KeptEvents::withoutText() const
{
    QSet<qint64> out;
    if (!kept())
        return out;
    QSqlQuery q = StoreStatements::run(
        m_db.connection(), m_db.path(),
        QStringLiteral("SELECT MultiAlert, RecNo FROM KeptEvents WHERE length(EventText) = 0"));
    while (q.next())
        out.insert(keyOf(q.value(0).toBool(), q.value(1).toInt()));
    return out;
}

std::optional<KeptEvents::Event> KeptEvents::find(bool multiAlert, int recNo) const
{
    if (!kept())
        return std::nullopt;
    QSqlQuery q = StoreStatements::run(
        m_db.connection(), m_db.path(),
        QStringLiteral("SELECT Uid, EventText FROM KeptEvents WHERE MultiAlert = ? AND RecNo = ?"),
        {int(multiAlert), recNo});
    if (!q.next())
        return std::nullopt;
    return Event{q.value(0).toString(), q.value(1).toByteArray()};
}

std::optional<qint64> KeptEvents::alertOf(const QString &uid) const
{
    if (!kept())
        return std::nullopt;
    // When several alerts keep one UID, the lowest pair wins: a one-time alert (MultiAlert 0)
    // before a recurring one, then the lowest RecNo.
    QSqlQuery q = StoreStatements::run(
        m_db.connection(), m_db.path(),
        QStringLiteral("SELECT MultiAlert, RecNo FROM KeptEvents WHERE Uid = ? "
                       "ORDER BY MultiAlert, RecNo LIMIT 1"),
        {uid});
    if (!q.next())
        return std::nullopt;
    return keyOf(q.value(0).toBool(), q.value(1).toInt());
}

void KeptEvents::keep(bool multiAlert, int recNo, const QString &uid, const QByteArray &text)
{
    // Only for an alert that is there: one another program deleted meanwhile keeps nothing.
    const QString sql =
        QStringLiteral("INSERT INTO KeptEvents(MultiAlert, RecNo, Uid, EventText) "
                       "SELECT ?, ?, ?, ? WHERE EXISTS (SELECT 1 FROM %1 WHERE RecNo = ?) "
                       "ON CONFLICT(MultiAlert, RecNo) DO UPDATE SET Uid = excluded.Uid, "
                       "EventText = CASE WHEN length(excluded.EventText) > 0 "
                       "THEN excluded.EventText ELSE EventText END")
            .arg(multiAlert ? QLatin1String("MultiAlerts") : QLatin1String("Alerts"));
    // A null text is bound as "" so the column never holds NULL, which lets withoutText find it.
    // recNo is bound twice: once for the row and once for the EXISTS check. The CASE keeps the old
    // text when the new one is empty.
    StoreStatements::run(
        m_db.connection(), m_db.path(), sql,
        {int(multiAlert), recNo, uid, text.isNull() ? QByteArray("") : text, recNo});
}

bool KeptEvents::kept() const
{
    // Stores below version 5 read as keeping nothing.
    return m_db.storeVersion() >= 5;
}
