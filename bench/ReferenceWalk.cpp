/*
 * Walks a recurrence rule one step at a time, each step computed from the one before, and hands
 * each step to a visitor; the range helper collects only the steps whose day falls in a date
 * range.
 */
#include "ReferenceWalk.h"

#include "store/CalendarMath.h"
#include "store/IntervalUnit.h"

void referenceWalk(const RecurrenceRule &rule, const std::function<void(const QDateTime &)> &visit)
{
    if (!rule.isWalkable())
        return;
    const int startDay = rule.start.date().day();
    const QString unit = IntervalUnit(rule.unitCode);
    QDateTime cur = rule.start;
    // The walk ends at the first step past the end, measured in minutes, or at the first invalid
    // step.
    while (cur.isValid() && CalendarMath::minuteDifference(cur, rule.end) >= 0) {
        visit(cur);
        cur = CalendarMath::addUnits(cur, unit, rule.count);
        // A step that a short month cut back returns to the start day where it can.
        if (rule.unitCode == Months || rule.unitCode == Years) {
            // Example: with a start on the 31st, a step that lands on the 28th of a 31-day month
            // is moved day by day to the 31st, while the 28th of February stays because it is that
            // month's last day.
            while (cur.isValid() && cur.date().day() < startDay &&
                   cur.date().day() != cur.date().daysInMonth())
                cur = cur.addDays(1);
        }
    }
}

QList<QDateTime> referenceOccurrencesBetween(const RecurrenceRule &rule, QDate from, QDate to)
{
    QList<QDateTime> out;
    referenceWalk(rule, [&](const QDateTime &cur) {
        // Only the date is compared, so the time of day plays no part, and a range with from after
        // to collects nothing.
        if (cur.date() >= from && cur.date() <= to)
            out.append(cur);
    });
    return out;
}
