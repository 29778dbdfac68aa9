#include "RecurrenceWalk.h"

#include "store/CalendarMath.h"
#include "store/IntervalUnit.h"

#include <algorithm>
#include <limits>

namespace {

using CalendarMath::minuteValue;

// A step this long puts every occurrence after the first beyond any calendar date.
constexpr qint64 longestMonthStep = qint64(12) * 1'000'000;

// Spans of whole minutes keep the start's seconds on every occurrence.
QList<QDateTime> fixedSpanOccurrences(const RecurrenceRule &rule, qint64 spanMinutes, QDate from,
                                      QDate to)
{
    QList<QDateTime> out;
    qint64 step = 0;
    if (__builtin_mul_overflow(rule.count, spanMinutes, &step))
        step = std::numeric_limits<qint64>::max() / 2;
    const qint64 first = minuteValue(rule.start);
    const qint64 lowest = from.toJulianDay() * 1440;
    const qint64 highest = std::min(to.toJulianDay() * 1440 + 1439, minuteValue(rule.end));
    const qint64 k0 = first >= lowest ? 0 : (lowest - first + step - 1) / step;
    const int seconds = rule.start.time().second();
    for (qint64 minute = first + k0 * step; minute <= highest; minute += step) {
        const QDate day = QDate::fromJulianDay(minute / 1440);
        const int ofDay = int(minute % 1440);
        out.append(QDateTime(day, QTime(ofDay / 60, ofDay % 60, seconds), Qt::UTC));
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
    const qint64 k0 =
        firstIndex >= fromIndex ? 0 : (fromIndex - firstIndex + stepMonths - 1) / stepMonths;
    for (qint64 index = firstIndex + k0 * stepMonths;; index += stepMonths) {
        const int year = int(index / 12);
        const int month = int(index % 12) + 1;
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
    switch (rule.unitCode) {
    case Minutes: return fixedSpanOccurrences(rule, 1, from, to);
    case Hours: return fixedSpanOccurrences(rule, 60, from, to);
    case Days: return fixedSpanOccurrences(rule, 1440, from, to);
    case Weeks: return fixedSpanOccurrences(rule, 10080, from, to);
    case Months:
        return monthSpanOccurrences(rule, std::min(rule.count, longestMonthStep), from, to);
    default:
        return monthSpanOccurrences(rule, std::min(rule.count, longestMonthStep / 12) * 12, from,
                                    to);
    }
}
