#include "ReferenceFill.h"

#include "ReferenceWalk.h"
#include "calendar/AlertRows.h"
#include "store/AlertDb.h"
#include "store/Clock.h"
#include "store/DateText.h"
#include "store/Moment.h"
#include "store/SharedState.h"

#include <algorithm>
#include <memory>

namespace {

QString occurrenceKey(const clsAlert &alert)
{
    return DateText::dateText(alert.AlertDate) + QLatin1Char(' ') +
           DateText::format(alert.AlertTime, QStringLiteral("HH:NN AMPM")) + QLatin1Char(' ') +
           alert.AlertTitle;
}

} // namespace

CellLines referenceFill(SharedState &state)
{
    CellLines cells;
    const DisplayedMonth shown = state.DisplayedMonth;
    if (shown.Month == 0)
        return cells;
    const QDate today = state.clock.today();
    const QString todayText = DateText::format(moment(today), QStringLiteral("MM/DD/YYYY"));
    const bool anchoredOnToday = shown.AnchorDate == today;
    if (anchoredOnToday)
        state.TodaysAlerts.clear();
    state.MonthAlerts.clear();

    for (const OneTimeAlertRow &row : state.db.allOneTimeAlerts()) {
        if (row.AlertDate.month() != shown.Month || row.AlertDate.year() != shown.Year)
            continue;
        auto alert = oneTimeAlert(row);
        alert->Key = occurrenceKey(*alert);
        // Of two occurrences with the same key the first stays.
        if (anchoredOnToday && row.AlertDate == today)
            state.TodaysAlerts.add(alert->Key, alert);
        state.MonthAlerts.add(alert->Key, alert);
    }

    const QDate first(shown.Year, shown.Month, 1);
    const QDate last(shown.Year, shown.Month, first.daysInMonth());
    for (const RecurringAlertRow &row : state.db.allRecurringAlerts()) {
        const auto rule = recurrenceOf(row);
        if (!rule)
            continue;
        // Every step is looked at: is it in the month shown, and is its date text today's?
        referenceWalk(*rule, [&](const QDateTime &cur) {
            const QDate day = cur.date();
            if (day.month() == shown.Month && day.year() == shown.Year) {
                auto alert = recurringOccurrence(row, cur);
                state.MonthAlerts.add(occurrenceKey(*alert), alert);
            }
            if (anchoredOnToday &&
                DateText::format(cur, QStringLiteral("MM/DD/YYYY")) == todayText) {
                auto alert = recurringOccurrence(row, cur); // each dictionary holds its own
                state.TodaysAlerts.add(occurrenceKey(*alert), alert);
            }
        });
    }

    // Each day scans all of the month's occurrences and files its lines as a sorted list
    // box does: a new line goes after every line that does not sort after it.
    const int offset = first.dayOfWeek() % 7; // Sunday is column 0
    for (QDate day = first; day <= last; day = day.addDays(1)) {
        QStringList &lines = cells[size_t(offset + day.day() - 1)];
        for (const QString &key : state.MonthAlerts.keys()) {
            const auto alert = state.MonthAlerts.item(key);
            if (alert->AlertDate != day)
                continue;
            const QString line = DateText::format(alert->AlertTime, QStringLiteral("HH:NN")) +
                                 QLatin1Char(' ') + alert->AlertTitle;
            const auto at = std::upper_bound(lines.begin(), lines.end(), line,
                                             [](const QString &a, const QString &b) {
                                                 return a.compare(b, Qt::CaseInsensitive) < 0;
                                             });
            lines.insert(at, line);
        }
    }
    return cells;
}
