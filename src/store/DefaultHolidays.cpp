/*
 * Builds the holiday list a new store starts with, as one brace list of HolidayRow values. Each
 * row gives, in order, a title, a month 1..12, which weekday of the month, a day of the month, and
 * a weekday name, and exactly one of the two middle numbers is set.
 */
#include "AlertDb.h"

// The holiday rules a new store starts with: a fixed day (HolidayDay > 0), or the N-th
// weekday of a month (HolidayEvery 1..5, 10 for the last one).
QList<HolidayRow> AlertDb::defaultHolidays()
{
    // Fixed-day rows name no weekday, so this one empty string fills that place in each of them.
    const QString none;
    // The rows follow the year month by month. For example, {11, 4, 0, Thursday} is the fourth
    // Thursday of November, {5, 10, 0, Monday} is the last Monday of May, and {10, 0, 31} is 31
    // October.
    return {
        {QStringLiteral("New Year's Day"), 1, 0, 1, none},
        {QStringLiteral("Martin Luther King Day"), 1, 3, 0, QStringLiteral("Monday")},
        {QStringLiteral("Groundhog Day"), 2, 0, 2, none},
        {QStringLiteral("Valentine's Day"), 2, 0, 14, none},
        {QStringLiteral("Presidents' Day"), 2, 3, 0, QStringLiteral("Monday")},
        {QStringLiteral("St. Patrick's Day"), 3, 0, 17, none},
        {QStringLiteral("April Fools' Day"), 4, 0, 1, none},
        {QStringLiteral("Earth Day"), 4, 0, 22, none},
        {QStringLiteral("Administrative Assistants' Day"), 4, 10, 0, QStringLiteral("Saturday")},
        {QStringLiteral("Mother's Day"), 5, 2, 0, QStringLiteral("Sunday")},
        {QStringLiteral("Memorial Day"), 5, 10, 0, QStringLiteral("Monday")},
        {QStringLiteral("Flag Day"), 6, 0, 14, none},
        {QStringLiteral("Father's Day"), 6, 3, 0, QStringLiteral("Sunday")},
        {QStringLiteral("Independence Day"), 7, 0, 4, none},
        {QStringLiteral("Labor Day"), 9, 1, 0, QStringLiteral("Monday")},
        {QStringLiteral("Columbus Day"), 10, 2, 0, QStringLiteral("Monday")},
        {QStringLiteral("Halloween"), 10, 0, 31, none},
        {QStringLiteral("Election Day"), 11, 1, 0, QStringLiteral("Tuesday")},
        {QStringLiteral("Veterans Day"), 11, 0, 11, none},
        {QStringLiteral("Thanksgiving Day"), 11, 4, 0, QStringLiteral("Thursday")},
        {QStringLiteral("Christmas Eve"), 12, 0, 24, none},
        {QStringLiteral("Christmas Day"), 12, 0, 25, none},
        {QStringLiteral("New Year's Eve"), 12, 0, 31, none},
    };
}
