/*
 * Finds what fell due while the program was not running, from the later of the ledger's start and
 * keptDays back up to the minute before `now`. Occurrences the ledger holds as told are left out,
 * and snoozes that came back in that span are added. All are sorted by their minute.
 * missedAnnouncement then folds the list into one announcement: the single alert's own text, or a
 * count with missedSummaryText's lines.
 */
#include "MissedAlerts.h"

#include "store/AlertDb.h"
#include "store/CurrentAlertRoutines.h"

#include <algorithm>

namespace {

constexpr int summaryLines = 5;

QDateTime minuteOf(const QDateTime &moment)
{
    const QTime t = moment.time();
    return QDateTime(moment.date(), QTime(t.hour(), t.minute()), Qt::UTC);
}

} // namespace

QList<MissedAlert> missedAlerts(const AlertDb &db, const QDateTime &now)
{
    const AnnouncementLedger ledger(const_cast<AlertDb &>(db));
    const QDateTime since = ledger.since();
    QList<MissedAlert> missed;
    if (!since.isValid())
        return missed; // a store that keeps no record of what was told
    // The start's own minute is the timer's: what falls due in it is due, not missed.
    const QDateTime to = minuteOf(now).addSecs(-60);
    // For now = 10:07:30, `to` is 10:06 and `from` is keptDays before 10:07, but never before the
    // ledger's start; a ledger begun at 10:06 gives a one-minute span, one begun at 10:07 none.
    const QDateTime from = std::max(since, minuteOf(now).addDays(-AnnouncementLedger::keptDays));
    if (from > to)
        return missed;
    // One read of the ledger for the whole span; each occurrence is then checked against this set
    // by its key.
    const QSet<QString> told = ledger.announcedBetween(from, to);
    for (AlertOccurrence &o : occurrencesBetween(db, from, to))
        if (!told.contains(o.occurrence.key()))
            missed.append({o, o.occurrence.due, false});
    // Snoozes are read in the order of their minute: the first past `to` ends the loop, and those
    // before `from` are passed over.
    for (const Snooze &s : ledger.snoozes()) {
        if (s.until > to)
            break;
        if (s.until < from)
            continue;
        // A snooze whose alert alertOfOccurrence no longer yields is left out.
        if (auto alert = alertOfOccurrence(db, s.occurrence))
            missed.append({{s.occurrence, std::move(alert)}, s.until, true});
    }
    // Stable, so at equal minutes the occurrences stay ahead of the snoozes, each in the order it
    // was found.
    std::stable_sort(missed.begin(), missed.end(),
                     [](const MissedAlert &a, const MissedAlert &b) { return a.at < b.at; });
    return missed;
}

QString missedSummaryText(const QList<MissedAlert> &missed)
{
    QStringList lines;
    // Eight missed give five lines, each the alert's Key, then "and 3 more"; five or fewer give
    // one line each.
    for (const MissedAlert &m : missed.first(std::min<qsizetype>(missed.size(), summaryLines)))
        lines << m.occurrence.alert->Key;
    if (missed.size() > summaryLines)
        lines << QStringLiteral("and %1 more").arg(missed.size() - summaryLines);
    return lines.join(QLatin1Char('\n'));
}

std::optional<Announcement> missedAnnouncement(const QList<MissedAlert> &missed)
{
    if (missed.isEmpty())
        return std::nullopt;
    // The list is sorted, so this is the oldest; the announcement's click opens its alert.
    const clsAlert &first = *missed.first().occurrence.alert;
    Announcement announcement{Announcement::Kind::Missed, {}, {}, {}};
    if (missed.size() == 1) {
        announcement.title = QStringLiteral("Missed: %1").arg(first.AlertTitle);
        announcement.content = first.Content;
    } else {
        announcement.title = QStringLiteral("%1 Alerts Were Missed").arg(missed.size());
        announcement.content = missedSummaryText(missed);
    }
    loadCurrentAlert(announcement.alert, first);
    // Every occurrence goes in, not only the first, so that told() keeps all of them as told.
    for (const MissedAlert &m : missed)
        announcement.occurrences.append(m.occurrence.occurrence);
    return announcement;
}
