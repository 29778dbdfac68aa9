#pragma once

#include "colHolidays.h"
#include "colNowHolidays.h"

#include <QDate>

class AlertDb;
class MessageBoxes;

// Holidays are kept as rules; this loads the rules for one year and resolves one month
// of them to dates, adding Easter Sunday and the holidays derived from others.
class HolidayCalendar
{
public:
    HolidayCalendar(const AlertDb &db, MessageBoxes &boxes) : m_db(db), m_boxes(boxes) {}

    // Replaces the rules with the stored ones, tagged with this year.
    void LoadHolidays(qint16 HolidayYear);
    // Replaces the month's holidays with those of `month` in the year of the loaded rules.
    void ResolveHolidays(qint16 month);
    // Tags the loaded rules with another year without reading them again (the stored rules
    // carry no year): how a move to another month that failed half-way is undone.
    void useYear(qint16 HolidayYear);

    const colHolidays &HolidayRules() const { return m_rules; }
    // The year of the last load (0 before the first), also when no rule was found.
    qint16 loadedYear() const { return m_year; }
    const colNowHolidays &NowHolidays() const { return m_now; }

    // The DateEvery-th weekday named DateDayName of the month (10: the last one);
    // an invalid date when the month has no such day.
    static QDate CalculateDate(qint16 DateMonth, qint16 DateYear, qint16 DateEvery,
                               const QString &DateDayName);
    // Easter Sunday of a Gregorian year.
    static QDate Easter(qint32 lYear);

private:
    const AlertDb &m_db;
    MessageBoxes &m_boxes;
    colHolidays m_rules;
    colNowHolidays m_now;
    qint16 m_year = 0; // the year of the last load, also when no rule was found
};
