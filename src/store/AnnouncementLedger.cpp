/*
 * Keeps in the alert store which alert occurrences were announced, and the snoozes that put
 * occurrences off, through SQL run on the store's connection. Occurrences are stored by kind, row
 * and a fixed-width minute text. This is the same text Occurrence::key joins, so the keys
 * announcedBetween builds in SQL compare directly with Occurrence::key. Writes run inside a
 * WriteTransaction that commits at the end. Each snooze stores a shape of its alert's row, and a
 * snooze whose shape no longer matches is hidden by snoozes() and deleted by dropStaleSnoozes. The
 * reads, recordAnnounced and dropStaleSnoozes do nothing below store version 4.
 */
#include "AnnouncementLedger.h"

#include "AlertDb.h"
#include "StoreStatements.h"
#include "StoreVersions.h"
#include "WriteTransaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// This format is zero-padded and fixed-width, so comparing Due and Until as text in SQL orders
// them as time does.
const QString minuteFormat = QStringLiteral("yyyy-MM-ddTHH:mm");

// A snooze holds while its alert's row still has the columns it had when put off.
QString liveSnoozes(const QString &select)
{
    // Keeps a snooze only when its stored Shape equals the shape computed now from its alert's
    // row. If the row is gone, the subquery yields NULL and the equality fails, so snoozes of
    // deleted alerts drop out too.
    return QStringLiteral("%1 FROM Snoozes s WHERE "
                          "(s.MultiAlert = 0 AND s.Shape = (SELECT %2 FROM Alerts a WHERE "
                          "a.RecNo = s.RecNo)) OR "
                          "(s.MultiAlert = 1 AND s.Shape = (SELECT %3 FROM MultiAlerts m WHERE "
                          "m.RecNo = s.RecNo))")
        .arg(select, StoreVersions::alertShape(false), StoreVersions::alertShape(true));
}

} // namespace

QString Occurrence::key() const
{
    // For example, recurring row 12 due 2005-01-05 20:05 gives "1|12|2005-01-05T20:05", the same
    // text announcedBetween builds from the stored columns.
    return QStringLiteral("%1|%2|%3")
        .arg(multiAlert ? 1 : 0)
        .arg(recNo)
        .arg(AnnouncementLedger::minuteText(due));
}

QString AnnouncementLedger::minuteText(const QDateTime &minute)
{
    return minute.toString(minuteFormat);
}

QDateTime AnnouncementLedger::readMinute(const QString &text)
{
    const QDateTime read = QDateTime::fromString(text, minuteFormat);
    // The wall-clock minute is re-tagged as UTC so it is kept as read, with no zone shift. Text
    // that does not match the format gives a null QDateTime.
    return read.isValid() ? QDateTime(read.date(), read.time(), Qt::UTC) : QDateTime();
}

bool AnnouncementLedger::keepsAnnouncements() const
{
    return m_db.storeVersion() >= 4;
}

QSqlQuery AnnouncementLedger::run(const QString &sql, const QVariantList &values) const
{
    return StoreStatements::run(m_db.connection(), m_db.path(), sql, values);
}

QDateTime AnnouncementLedger::since() const
{
    if (!keepsAnnouncements())
        return {};
    QSqlQuery q = run(QStringLiteral("SELECT Value FROM Settings WHERE Name = 'AnnouncedSince'"));
    // A store with no AnnouncedSince row reads as a null moment, the same as an older store.
    return q.next() ? readMinute(q.value(0).toString()) : QDateTime();
}

QSet<QString> AnnouncementLedger::announcedBetween(const QDateTime &from, const QDateTime &to) const
{
    QSet<QString> keys;
    if (!keepsAnnouncements())
        return keys;
    // Both ends of the range are included. The comparison on Due is textual, which works because
    // of the fixed-width minute text.
    QSqlQuery q = run(QStringLiteral("SELECT MultiAlert || '|' || RecNo || '|' || Due FROM "
                                     "Announced WHERE Due >= ? AND Due <= ?"),
                      {minuteText(from), minuteText(to)});
    while (q.next())
        keys.insert(q.value(0).toString());
    return keys;
}

void AnnouncementLedger::recordAnnounced(const QList<Occurrence> &told, const QDateTime &now)
{
    if (!keepsAnnouncements() || told.isEmpty())
        return;
    // The inserts and deletes below all commit together or not at all.
    WriteTransaction transaction(m_db);
    for (const Occurrence &o : told) {
        const QVariantList key = {int(o.multiAlert), o.recNo, minuteText(o.due)};
        run(QStringLiteral("INSERT OR IGNORE INTO Announced(MultiAlert, RecNo, Due) "
                           "VALUES(?, ?, ?)"),
            key);
        // A snooze chosen while the occurrence waited its turn to be shown is still to come.
        run(QStringLiteral("DELETE FROM Snoozes WHERE MultiAlert = ? AND RecNo = ? AND Due = ? "
                           "AND Until <= ?"),
            key + QVariantList{minuteText(now)});
    }
    // With now at 2005-01-10T09:00 and keptDays 7, this forgets every announcement due, and every
    // snooze ending, before 2005-01-03T09:00.
    const QString forgotten = minuteText(now.addDays(-keptDays));
    run(QStringLiteral("DELETE FROM Announced WHERE Due < ?"), {forgotten});
    run(QStringLiteral("DELETE FROM Snoozes WHERE Until < ?"), {forgotten});
    // Stale snoozes are cleared before the commit, so the whole cleanup lands with the new
    // records.
    dropStaleSnoozes();
    transaction.commit();
}

bool AnnouncementLedger::snooze(const Occurrence &occurrence, const QDateTime &until)
{
    WriteTransaction transaction(m_db);
    const QString table =
        occurrence.multiAlert ? QStringLiteral("MultiAlerts") : QStringLiteral("Alerts");
    // Selecting from the alert's own table computes the shape from the row as it is now. When no
    // row has this RecNo, nothing is inserted.
    QSqlQuery q = run(QStringLiteral("INSERT OR REPLACE INTO Snoozes(MultiAlert, RecNo, Due, "
                                     "Until, Shape) SELECT ?, RecNo, ?, ?, %1 FROM %2 "
                                     "WHERE RecNo = ?")
                          .arg(StoreVersions::alertShape(occurrence.multiAlert), table),
                      {int(occurrence.multiAlert), minuteText(occurrence.due), minuteText(until),
                       occurrence.recNo});
    // The result is read before the commit, from the statement's own count of affected rows.
    const bool kept = q.numRowsAffected() > 0;
    transaction.commit();
    return kept;
}

QList<Snooze> AnnouncementLedger::snoozes() const
{
    QList<Snooze> list;
    if (!keepsAnnouncements())
        return list;
    // Sorted earliest Until first, with ties broken by Due, then kind, then row.
    QSqlQuery q = run(liveSnoozes(QStringLiteral("SELECT s.MultiAlert, s.RecNo, s.Due, s.Until")) +
                      QStringLiteral(" ORDER BY s.Until, s.Due, s.MultiAlert, s.RecNo"));
    while (q.next())
        list.append(
            {{q.value(0).toInt() != 0, q.value(1).toInt(), readMinute(q.value(2).toString())},
             readMinute(q.value(3).toString())});
    return list;
}

void AnnouncementLedger::dropStaleSnoozes()
{
    if (!keepsAnnouncements())
        return;
    WriteTransaction transaction(m_db);
    // Deletes every snooze whose rowid is not among those the live-snooze select returns.
    run(QStringLiteral("DELETE FROM Snoozes WHERE rowid NOT IN (%1)")
            .arg(liveSnoozes(QStringLiteral("SELECT s.rowid"))));
    transaction.commit();
}
