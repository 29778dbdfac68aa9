/*
 * Collects the alert occurrences due between two minutes, both ends included. It takes the store's
 * one-time rows and every occurrence of the recurring rows, skipping ignored rows and times
 * outside the range. Each occurrence gets a key and the list is sorted by due time.
 * alertOfOccurrence finds one occurrence again by running the same search over the single minute
 * it is due.
 */
#include "AlertOccurrences.h"

#include "AlertRows.h"

#include "store/AlertDb.h"
#include "store/DateText.h"

#include <algorithm>

namespace {

// Reads the time text into a UTC QDateTime at that minute. Unreadable text gives an invalid
// QDateTime, which within() then rejects.
QDateTime minuteOf(QDate date, const QString &time)
{
    const auto read = DateText::readTime(time);
    return read ? QDateTime(date, QTime(read->hour(), read->minute()), Qt::UTC) : QDateTime();
}

void giveKey(clsAlert &alert)
{
    // The key joins the date text, time and title with spaces.
    alert.Key = DateText::dateText(alert.AlertDate) + QLatin1Char(' ') + alert.AlertTime +
                QLatin1Char(' ') + alert.AlertTitle;
}

} // namespace

QList<AlertOccurrence> occurrencesBetween(const AlertDb &db, const QDateTime &from,
                                          const QDateTime &to)
{
    QList<AlertOccurrence> found;
    // Both ends are inclusive, and invalid times never count.
    const auto within = [&](const QDateTime &at) { return at.isValid() && at >= from && at <= to; };
    // The store narrows the rows by date only, so each row's exact minute is checked here.
    for (const OneTimeAlertRow &row : db.oneTimeAlertsBetween(from.date(), to.date())) {
        const QDateTime at = minuteOf(row.AlertDate, row.AlertTime);
        if (row.Ignore || !within(at))
            continue;
        auto alert = oneTimeAlert(row);
        giveKey(*alert);
        found.append({{false, row.RecNo, at}, std::move(alert)});
    }
    // Ignored rows are skipped, and so are rows whose recurrence rule cannot be built.
    for (const RecurringAlertRow &row : db.recurringAlertsReaching(from.date(), to.date())) {
        const auto rule = recurrenceOf(row);
        if (row.Ignore || !rule)
            continue;
        // The leading :: calls the rule-based occurrencesBetween overload, not this function.
        for (const QDateTime &at : ::occurrencesBetween(*rule, from.date(), to.date())) {
            // The occurrence's time goes through its AM/PM text, which keeps only the hour and
            // minute, so it matches how one-time alerts are compared.
            const QDateTime minute = minuteOf(at.date(), DateText::hourMinuteAmPm(at.time()));
            if (!within(minute))
                continue;
            auto alert = recurringOccurrence(row, at);
            giveKey(*alert);
            found.append({{true, row.RecNo, minute}, std::move(alert)});
        }
    }
    // A stable sort, so occurrences due at the same minute keep their order: one-time ones before
    // recurring ones, each in the order the store gave.
    std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) {
        return a.occurrence.due < b.occurrence.due;
    });
    return found;
}

std::shared_ptr<clsAlert> alertOfOccurrence(const AlertDb &db, const Occurrence &occurrence)
{
    // from and to are the same minute, so only occurrences due exactly then are searched; the
    // first equal one is returned, and nullptr if none matches.
    const QDateTime minute = occurrence.due;
    for (const AlertOccurrence &o : occurrencesBetween(db, minute, minute))
        if (o.occurrence == occurrence)
            return o.alert;
    return nullptr;
}
