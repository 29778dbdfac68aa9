/*
 * Builds the month grid model from the store. readMonth gathers the rows a month needs. fill files
 * them into the shared MonthAlerts and TodaysAlerts under occurrence keys, then fillGrid lays out
 * the 42 cells with the holidays resolved beforehand. Each fill takes its month from
 * DisplayedMonth in SharedState, so refill moves it to today's month and back to rebuild both
 * dictionaries. Reads come before changes, and fill itself reads nothing.
 */
#include "MonthCalendar.h"

#include "AlertRows.h"
#include "store/Clock.h"
#include "store/DateText.h"
#include "store/SharedState.h"
#include "store/UserText.h"

#include <QLocale>
#include <QStringBuilder>
#include <memory>

namespace {

const CellColour white = CellColour::rgb(255, 255, 255);
const CellColour todayList = CellColour::rgb(255, 224, 192);
const CellColour todayText = CellColour::rgb(255, 0, 0);
const CellColour black = CellColour::rgb(0, 0, 0);
const CellColour holidayBackground = CellColour::rgb(192, 255, 192);
const CellColour holidayText = CellColour::rgb(0, 0, 192);
// Holiday names are cut to this many characters for the cell's label, while the full name goes to
// its hover text.
constexpr int holidayCaptionLength = 17;

// Only a count of 1 takes the singular, so 0 gives "You Have 0 Alerts Today".
QString tooltipFor(qsizetype todaysCount)
{
    return QStringLiteral("You Have ") + (todaysCount == 1
                                              ? QStringLiteral("1 Alert Today")
                                              : QStringLiteral("%1 Alerts Today").arg(todaysCount));
}

} // namespace

MonthCalendar::MonthCalendar(SharedState &state, QObject *parent)
    : QObject(parent), m_state(state), m_holidays(state.db, state.messageBoxes)
{
}

QString MonthCalendar::caption(int month, int year)
{
    return QLocale::c().standaloneMonthName(month) + QLatin1Char(' ') + QString::number(year);
}

void MonthCalendar::PopulateTheCalendar()
{
    // Month 0 names no month, so there is nothing to fill.
    if (m_state.DisplayedMonth.Month == 0)
        return;
    fill(readMonth(m_state.DisplayedMonth));
    emit populated();
}

void MonthCalendar::refill()
{
    const DisplayedMonth shown = m_state.DisplayedMonth;
    if (shown.Month == 0)
        return;
    const QDate today = m_state.clock.today();
    // When the month is anchored on today, one fill rebuilds both dictionaries.
    if (shown.AnchorDate == today) {
        PopulateTheCalendar();
        return;
    }
    // Today's alerts are gathered by a fill of today's month, which a fill of another month
    // keeps.
    DisplayedMonth todays;
    todays.setFrom(today);
    // Both months are read before DisplayedMonth moves, so a failing read leaves the shown month
    // in place.
    const MonthRows todaysRows = readMonth(todays);
    const MonthRows shownRows = readMonth(shown);
    // The second fill clears MonthAlerts but keeps TodaysAlerts, because the shown month is not
    // anchored on today.
    m_state.DisplayedMonth = todays;
    fill(todaysRows);
    m_state.DisplayedMonth = shown;
    fill(shownRows);
    emit populated();
}

MonthCalendar::MonthRows MonthCalendar::readMonth(const DisplayedMonth &month) const
{
    QDate first(month.Year, month.Month, 1);
    QDate last(month.Year, month.Month, first.daysInMonth());
    // Without the month's alerts, only today's rows matter: a month anchored on another day reads
    // nothing, and today's month reads that one day with no snoozed rows.
    if (!m_monthAlertsWanted) {
        if (month.AnchorDate != m_state.clock.today())
            return {};
        first = last = month.AnchorDate;
    }
    return {m_state.db.oneTimeAlertsBetween(first, last),
            m_state.db.recurringAlertsReaching(first, last),
            m_monthAlertsWanted ? snoozedAlertsBetween(m_state.db, first, last)
                                : QList<SnoozedAlert>()};
}

void MonthCalendar::fill(const MonthRows &rows)
{
    const DisplayedMonth shown = m_state.DisplayedMonth;
    m_model.caption = caption(shown.Month, shown.Year);

    const QDate today = m_state.clock.today();
    // Only a fill anchored on today rebuilds today's alerts.
    const QDate todayToGather = shown.AnchorDate == today ? today : QDate();
    if (todayToGather.isValid())
        m_state.TodaysAlerts.clear();
    m_state.MonthAlerts.clear();
    // This records whether the fill skipped the month's alerts, which monthAlertsMissing reports.
    m_monthAlertsLeftOut = !m_monthAlertsWanted;

    const QDate first(shown.Year, shown.Month, 1);
    const QDate last(shown.Year, shown.Month, first.daysInMonth());
    // This anchors dayOfMonth: if the 1st is Julian day J, then J+9 is day 10, which indexes
    // m_dayTexts (slot 0 stays unused).
    m_firstDay = first.toJulianDay();
    for (int day = 1; day <= last.day(); ++day)
        m_dayTexts[size_t(day)] = DateText::dateText(QDate(shown.Year, shown.Month, day));
    for (const OneTimeAlertRow &row : rows.oneTime)
        addOneTimeAlert(row, todayToGather);
    // Without the month's alerts, today is the only day to walk.
    const QDate from = m_monthAlertsWanted ? first : todayToGather;
    const QDate to = m_monthAlertsWanted ? last : todayToGather;
    if (from.isValid()) {
        for (const RecurringAlertRow &row : rows.recurring)
            addRecurringAlert(row, from, to, todayToGather);
    }

    fillGrid();
    // Qt numbers Monday 1 to Sunday 7, and % 7 turns Sunday into 0: a month starting on a
    // Wednesday starts at cell 3.
    addSnoozedLines(m_model, first.dayOfWeek() % 7, first, rows.snoozed);
    m_model.tooltip = tooltipFor(m_state.TodaysAlerts.count());
}

void MonthCalendar::addOneTimeAlert(const OneTimeAlertRow &row, QDate todayToGather)
{
    // A row without a valid date has no day to file under.
    if (!row.AlertDate.isValid())
        return;
    auto alert = oneTimeAlert(row);
    alert->Key =
        occurrenceKey(row.AlertDate, DateText::format(row.AlertTime, QStringLiteral("HH:NN AMPM")),
                      row.AlertTitle);
    // Of two occurrences with the same key the first stays.
    if (row.AlertDate == todayToGather)
        m_state.TodaysAlerts.add(alert->Key, alert);
    if (m_monthAlertsWanted)
        m_state.MonthAlerts.add(alert->Key, alert);
}

void MonthCalendar::addRecurringAlert(const RecurringAlertRow &row, QDate from, QDate to,
                                      QDate todayToGather)
{
    const auto rule = recurrenceOf(row);
    if (!rule)
        return;
    // Two walkers are made, one over the fill's days and one over today alone, so TodaysAlerts
    // never holds the occurrences of other days.
    if (m_monthAlertsWanted)
        m_state.MonthAlerts.addRecurring(
            std::make_shared<RecurringRowOccurrences>(row, *rule, from, to));
    if (todayToGather.isValid())
        m_state.TodaysAlerts.addRecurring(
            std::make_shared<RecurringRowOccurrences>(row, *rule, todayToGather, todayToGather));
}

// Every alert of the fill lies in the displayed month, whose day texts are made once.
QString MonthCalendar::occurrenceKey(QDate date, const QString &timeAmPm,
                                     const QString &title) const
{
    // This is the same shape that dayCellItemKey rebuilds from a cell's line: the day's date text,
    // the time and the title, each separated by one space.
    return m_dayTexts[size_t(dayOfMonth(date))] % QLatin1Char(' ') % timeAmPm % QLatin1Char(' ') %
           title;
}

void MonthCalendar::fillGrid()
{
    const QDate first(m_state.DisplayedMonth.Year, m_state.DisplayedMonth.Month, 1);
    const int offset = first.dayOfWeek() % 7; // Sunday is column 0
    const QDate today = m_state.clock.today();

    // Every cell is reset first, so cells outside the month end blank and disabled; tag is left as
    // it was.
    for (DayCellModel &cell : m_model.cells) {
        cell.lines = {};
        cell.snoozed.clear();
        cell.enabled = false;
        cell.listBackground = CellColour::system(CellColour::WindowBackground);
        cell.caption.clear();
        cell.hover.clear();
        cell.labelBackground = CellColour::system(CellColour::ButtonFace);
        cell.today = false;
        cell.holiday = false;
    }

    const int days = first.daysInMonth();
    for (int d = 1; d <= days; ++d) {
        const QDate date = first.addDays(d - 1);
        // With offset 3, day 1 goes to cell 3 and day 31 to cell 33; the largest index, 6 + 30,
        // stays within the 42 cells.
        DayCellModel &cell = m_model.cells[size_t(offset + d - 1)];
        cell.caption = QString::number(d);
        cell.tag = DateText::dateText(date);
        cell.listBackground = white;
        if (date == today) {
            cell.today = true;
            cell.labelText = todayText;
            cell.fontPointSize = 14;
            cell.listBackground = todayList;
        } else {
            cell.labelText = black;
            cell.labelBackground = CellColour::system(CellColour::ButtonFace);
            cell.fontPointSize = 12;
        }
        cell.enabled = true;
        // A sorted list box, in alphabetical order: by time of day, then by title.
        cell.lines = DayLines(m_state.MonthAlerts.day(date));
        // When a date has several holidays, the label shows the last one listed.
        for (const clsNowHolidays &holiday : m_holidays.NowHolidays()) {
            if (holiday.HolidayDate != date)
                continue;
            cell.holiday = true;
            cell.fontPointSize = 10;
            cell.labelBackground = holidayBackground;
            cell.labelText = holidayText;
            cell.caption = UserText::firstCharacters(holiday.HolidayName, holidayCaptionLength);
            cell.hover = holiday.HolidayName;
        }
    }
}

void MonthCalendar::GoToNow()
{
    const QDateTime now = m_state.clock.now();
    DisplayedMonth todays;
    todays.setFrom(now.date());
    // The rows are read before the rules load and DisplayedMonth moves, so a failing read changes
    // nothing.
    const MonthRows rows = readMonth(todays);
    m_holidays.LoadHolidays(qint16(now.date().year()));
    m_state.DisplayedMonth = todays;
    // ResolveHolidays uses the year just loaded.
    m_holidays.ResolveHolidays(qint16(now.date().month()));
    fill(rows);
    // The due-alert timer takes today's alerts as loaded once this has moved.
    m_state.LastNowDate = now;
    emit populated();
}

void MonthCalendar::showMonthOf(QDate anchor)
{
    const DisplayedMonth before = m_state.DisplayedMonth;
    // The stored rules carry no year, so in the catch, useYear(rulesYear) restores rules loaded
    // for the new year without reading the store again.
    const qint16 rulesYear = m_holidays.loadedYear();
    try {
        m_state.DisplayedMonth.setFrom(anchor);
        // The rules are read again only when the year changes; loadedYear is 0 before any load, so
        // the first call always loads.
        if (rulesYear != anchor.year())
            m_holidays.LoadHolidays(qint16(anchor.year()));
        m_holidays.ResolveHolidays(qint16(anchor.month()));
        PopulateTheCalendar();
    } catch (...) {
        // The store failed on the way: the month shown stays the one the grid shows.
        m_state.DisplayedMonth = before;
        m_holidays.useYear(rulesYear);
        m_holidays.ResolveHolidays(before.Month);
        throw;
    }
}
