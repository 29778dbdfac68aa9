#include "HolidayCalendar.h"

#include "store/AlertDb.h"
#include "store/MessageBoxes.h"

#include <cmath>

namespace {

const QString laborDay = QStringLiteral("Labor Day");

QString weekdayName(QDate date)
{
    static const QString names[] = {QStringLiteral("Monday"),    QStringLiteral("Tuesday"),
                                    QStringLiteral("Wednesday"), QStringLiteral("Thursday"),
                                    QStringLiteral("Friday"),    QStringLiteral("Saturday"),
                                    QStringLiteral("Sunday")};
    return names[date.dayOfWeek() - 1];
}

// HolidayEvery of a weekday rule: 1 to 5, or 10 for the last one. Anything else would wrap
// round to one of these when narrowed, and names no weekday.
bool isWeekdayCount(float every)
{
    const float rounded = std::round(every);
    return (rounded >= 1 && rounded <= 5) || rounded == 10;
}

} // namespace

void HolidayCalendar::LoadHolidays(qint16 HolidayYear)
{
    // Read first: a store that fails leaves the rules as they were.
    const QList<HolidayRow> rows = m_db.holidays();
    m_rules.clear();
    m_year = HolidayYear;
    if (rows.isEmpty()) {
        m_boxes.show(QStringLiteral("Holidays database is empty"),
                     QStringLiteral("Error Loading Holiday Information"),
                     MessageBoxes::Icon::Warning);
        return;
    }
    // A second rule whose name differs only in letter case is refused by the key.
    for (const HolidayRow &row : rows)
        m_rules.Add(row, HolidayYear, row.HolidayName);
}

void HolidayCalendar::useYear(qint16 HolidayYear)
{
    for (clsHolidays &rule : m_rules)
        rule.HolidayYear = HolidayYear;
    m_year = HolidayYear;
}

void HolidayCalendar::ResolveHolidays(qint16 month)
{
    m_now.clear();
    for (const clsHolidays &resolved : m_rules) {
        const HolidayRow &rule = resolved.rule;
        if (rule.HolidayMonth != float(month))
            continue;
        QDate date;
        if (rule.HolidayDay > 0) {
            // A day past the longest month names no day; it is not narrowed into one.
            const float day = rule.HolidayDay;
            if (day == std::floor(day) && day <= 31)
                date = QDate(resolved.HolidayYear, month, int(day));
        } else if (isWeekdayCount(rule.HolidayEvery)) {
            date = CalculateDate(month, resolved.HolidayYear,
                                 qint16(std::lround(rule.HolidayEvery)), rule.HolidayDayName);
            if (rule.HolidayName == QLatin1String("Election Day") && date.day() == 1)
                date = date.addDays(7);
            if (rule.HolidayName == QLatin1String("Administrative Assistants' Day"))
                date = date.addDays(-3);
        }
        // A rule that this year cannot resolve is passed over for this year.
        if (!date.isValid() || !m_now.Add(rule.HolidayName, date, rule.HolidayName))
            continue;
        if (rule.HolidayName == laborDay)
            m_now.Add(QStringLiteral("Grandparents' Day"), date.addDays(6), QString());
    }
    const QDate easter = Easter(m_year);
    if (easter.month() == month)
        m_now.Add(QStringLiteral("Easter Sunday"), easter, QString());
}

QDate HolidayCalendar::CalculateDate(qint16 DateMonth, qint16 DateYear, qint16 DateEvery,
                                     const QString &DateDayName)
{
    const QDate first(DateYear, DateMonth, 1);
    if (!first.isValid())
        return {};
    int count = 0;
    int last = 0;
    for (int j = 1; j <= first.daysInMonth(); ++j) {
        if (weekdayName(QDate(DateYear, DateMonth, j)) != DateDayName)
            continue;
        ++count;
        if (DateEvery == 10)
            last = j;
        else if (count == DateEvery)
            return QDate(DateYear, DateMonth, j);
    }
    return last ? QDate(DateYear, DateMonth, last) : QDate();
}

QDate HolidayCalendar::Easter(qint32 lYear)
{
    const qint32 G = lYear % 19;
    const qint32 C = lYear / 100;
    const qint32 c = lYear % 100;
    const qint32 d = C / 4;
    const qint32 e = C % 4;
    const qint32 f = (8 * C + 13) / 25;
    const qint32 h = (19 * G + C - d - f + 15) % 30;
    const qint32 i = c / 4;
    const qint32 k = c % 4;
    const qint32 m = (G + 11 * h) / 319;
    const qint32 r = (2 * e + 2 * i - k - h + m + 32) % 7;
    const qint32 month = (h - m + r + 90) / 25;
    const qint32 day = (h - m + r + month + 19) % 32;
    return QDate(lYear, month, day);
}
