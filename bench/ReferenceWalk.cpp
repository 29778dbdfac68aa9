#include "ReferenceWalk.h"

#include "store/CalendarMath.h"
#include "store/IntervalUnit.h"

QList<QDateTime> referenceOccurrencesBetween(const RecurrenceRule &rule, QDate from, QDate to)
{
    QList<QDateTime> out;
    if (!rule.isWalkable())
        return out;
    const int startDay = rule.start.date().day();
    const QString unit = IntervalUnit(rule.unitCode);
    QDateTime cur = rule.start;
    while (cur.isValid() && CalendarMath::minuteDifference(cur, rule.end) >= 0) {
        if (cur.date() >= from && cur.date() <= to)
            out.append(cur);
        cur = CalendarMath::addUnits(cur, unit, rule.count);
        // A step that a short month cut back returns to the start day where it can.
        if (rule.unitCode == Months || rule.unitCode == Years) {
            while (cur.isValid() && cur.date().day() < startDay &&
                   cur.date().day() != cur.date().daysInMonth())
                cur = cur.addDays(1);
        }
    }
    return out;
}
