/*
 * Wall-clock calendar arithmetic for recurring alerts. Minute-to-week units become exact second
 * spans, month and year units step through QDate::addMonths, and moments reduce to a whole-minute
 * count so they can be subtracted.
 */
#include "CalendarMath.h"

#include <limits>

namespace CalendarMath {

QDateTime addUnits(const QDateTime &moment, const QString &unitLetter, qint64 count)
{
    // Limits month steps so the int passed to addMonths cannot overflow once years are multiplied
    // by 12.
    constexpr qint64 maxMonths = std::numeric_limits<int>::max() / 12;
    qint64 minutes = 0;
    if (unitLetter == QLatin1String("n"))
        minutes = 1;
    else if (unitLetter == QLatin1String("h"))
        minutes = 60;
    else if (unitLetter == QLatin1String("d"))
        minutes = 1440;
    else if (unitLetter == QLatin1String("ww"))
        minutes = 10080;
    else if (unitLetter == QLatin1String("m") || unitLetter == QLatin1String("yyyy")) {
        const qint64 months = unitLetter == QLatin1String("m") ? count : count * 12;
        if (count > maxMonths || count < -maxMonths || months > maxMonths || months < -maxMonths)
            return {};
        // Month steps rebuild the moment as UTC with the same wall time, so no zone shift applies.
        return QDateTime(moment.date().addMonths(int(months)), moment.time(), Qt::UTC);
    } else
        return {};

    qint64 seconds = 0;
    // If count times the unit's seconds overflows qint64, the result is an invalid moment rather
    // than a wrapped one.
    if (__builtin_mul_overflow(count, minutes * 60, &seconds))
        return {};
    return moment.addSecs(seconds);
}

qint64 minuteValue(const QDateTime &moment)
{
    const QTime time = moment.time();
    // For example, 2000-01-01 00:05 is Julian day 2451545, which gives 2451545*1440+5 =
    // 3530224805.
    return moment.date().toJulianDay() * 1440 + time.hour() * 60 + time.minute();
}

} // namespace CalendarMath
