/*
 * Lists a repeating alert's occurrences within a date range, and the minutes one day holds, by
 * arithmetic instead of stepping from the start. Minute, hour, day and week repeats are counted in
 * whole minutes, on the scale of a Julian day times 1440. Month and year repeats are counted in
 * months since year zero, a year being twelve of them. Each walk first finds, by rounded-up
 * division, the first occurrence that can reach the range.
 */
#include "RecurrenceWalk.h"

#include "store/CalendarMath.h"
#include "store/IntervalUnit.h"
#include "store/RecurringOccurrences.h"

#include <algorithm>
#include <limits>

namespace {

using CalendarMath::minuteValue;

// A step this long puts every occurrence after the first beyond any calendar date.
constexpr qint64 longestMonthStep = qint64(12) * 1'000'000;

// A nonzero length only for the four fixed units; 0 sends months and years to the month walk.
qint64 fixedSpanMinutes(qint64 unitCode)
{
    switch (unitCode) {
    case Minutes: return 1;
    case Hours: return 60;
    case Days: return 1440;
    case Weeks: return 10080;
    default: return 0;
    }
}

qint64 fixedStep(const RecurrenceRule &rule, qint64 spanMinutes)
{
    qint64 step = 0;
    // An overflowing product is replaced by half the largest qint64, so the step stays positive
    // and lies past any range.
    if (__builtin_mul_overflow(rule.count, spanMinutes, &step))
        step = std::numeric_limits<qint64>::max() / 2;
    return step;
}

// Spans of whole minutes keep the start's seconds on every occurrence.
QList<QDateTime> fixedSpanOccurrences(const RecurrenceRule &rule, qint64 spanMinutes, QDate from,
                                      QDate to)
{
    QList<QDateTime> out;
    const qint64 step = fixedStep(rule, spanMinutes);
    const qint64 first = minuteValue(rule.start);
    const qint64 lowest = from.toJulianDay() * 1440;
    const qint64 highest = std::min(to.toJulianDay() * 1440 + 1439, minuteValue(rule.end));
    // The first occurrence at or after the range's first minute, by rounded-up division. Example:
    // first 100, lowest 1440 and step 60 give (1340+59)/60 = 23, which lands on minute 1480.
    const qint64 k0 = first >= lowest ? 0 : (lowest - first + step - 1) / step;
    const int seconds = rule.start.time().second();
    for (qint64 minute = first + k0 * step; minute <= highest; minute += step) {
        const QDate day = QDate::fromJulianDay(minute / 1440);
        const int ofDay = int(minute % 1440);
        out.append(QDateTime(day, QTime(ofDay / 60, ofDay % 60, seconds), Qt::UTC));
        // Stops before minute += step could pass highest, so the addition cannot overflow with a
        // huge step.
        if (step > highest - minute)
            break;
    }
    return out;
}

// Occurrence k lies `k * stepMonths` months after the start, on the start's day of the
// month or the month's last day when it is shorter.
QList<QDateTime> monthSpanOccurrences(const RecurrenceRule &rule, qint64 stepMonths, QDate from,
                                      QDate to)
{
    QList<QDateTime> out;
    const QDate start = rule.start.date();
    const int startDay = start.day();
    const qint64 firstIndex = qint64(start.year()) * 12 + start.month() - 1;
    const qint64 fromIndex = qint64(from.year()) * 12 + from.month() - 1;
    const qint64 endMinute = minuteValue(rule.end);
    // The first repeat whose month is not before from's month. That month's occurrence may still
    // fall before from's day, which the check below skips.
    const qint64 k0 =
        firstIndex >= fromIndex ? 0 : (fromIndex - firstIndex + stepMonths - 1) / stepMonths;
    for (qint64 index = firstIndex + k0 * stepMonths;; index += stepMonths) {
        const int year = int(index / 12);
        const int month = int(index % 12) + 1;
        // Clamps the start's day to the month's length: a start on the 31st falls on 30 April and
        // on 28 or 29 February.
        const QDate day(year, month, std::min(startDay, QDate(year, month, 1).daysInMonth()));
        const QDateTime occurrence(day, rule.start.time(), Qt::UTC);
        if (day > to || minuteValue(occurrence) > endMinute)
            break;
        if (day >= from)
            out.append(occurrence);
    }
    return out;
}

} // namespace

QList<QDateTime> occurrencesBetween(const RecurrenceRule &rule, QDate from, QDate to)
{
    if (!rule.isWalkable())
        return {};
    if (const qint64 span = fixedSpanMinutes(rule.unitCode))
        return fixedSpanOccurrences(rule, span, from, to);
    switch (rule.unitCode) {
    case Months:
        return monthSpanOccurrences(rule, std::min(rule.count, longestMonthStep), from, to);
    default:
        // Years walk as months, count times twelve. The count is capped first so that the product
        // cannot overflow.
        return monthSpanOccurrences(rule, std::min(rule.count, longestMonthStep / 12) * 12, from,
                                    to);
    }
}

MinuteRun minutesOn(const RecurrenceRule &rule, QDate day)
{
    if (!rule.isWalkable())
        return {};
    const qint64 span = fixedSpanMinutes(rule.unitCode);
    if (!span) {
        // At most one a day: the walk for the day alone.
        const QList<QDateTime> on = occurrencesBetween(rule, day, day);
        // The occurrence's minute of the day, with a step of 1 and a count of 1.
        return on.isEmpty() ? MinuteRun{}
                            : MinuteRun{on.first().time().msecsSinceStartOfDay() / 60000, 1, 1};
    }
    const qint64 step = fixedStep(rule, span);
    const qint64 first = minuteValue(rule.start);
    const qint64 lowest = day.toJulianDay() * 1440;
    const qint64 highest = std::min(lowest + 1439, minuteValue(rule.end));
    const qint64 k0 = first >= lowest ? 0 : (lowest - first + step - 1) / step;
    // Computed apart so that a huge step cannot overflow past the day.
    if (first > highest || k0 > (highest - first) / step)
        return {};
    const qint64 at = first + k0 * step;
    // Counts the occurrences from at to highest, both included. Example: at = lowest+30, step 60
    // and highest = lowest+1439 give 1409/60+1 = 24.
    const int count = int((highest - at) / step + 1);
    // The offset from the day's start, the step capped at one day, and the count.
    return {int(at - lowest), int(std::min<qint64>(step, 1440)), count};
}
