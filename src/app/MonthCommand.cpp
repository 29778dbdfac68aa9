/*
 * Fills one month the way the calendar window does and prints it, as a grid for the terminal or as
 * one compact JSON object. runMonthCommand opens the store, builds a SharedState over it with a
 * clock that is fixed when --today was given, and sets the displayed month. It then loads and
 * resolves that month's holidays and lets MonthCalendar populate its model. toJson and
 * printCalendar only read that model and the resolved holidays. A StoreError on that path ends the
 * command with exit code 1 and its message on the error stream.
 */
#include "MonthCommand.h"

#include "CommandLine.h"
#include "FixedDateClock.h"
#include "ProgramPaths.h"
#include "TerminalMessageBoxes.h"
#include "calendar/MonthCalendar.h"
#include "store/AlertDb.h"
#include "store/DateText.h"
#include "store/SharedState.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

// Each of the model's cells becomes one object keyed by its grid index; a disabled cell, outside
// the month, keeps its label and flags but gets an empty date. The holidays follow with their
// dates as DateText writes them, and "todays" lists the keys of today's alerts whatever month is
// shown.
QJsonObject toJson(const MonthModel &model, const SharedState &state,
                   const colNowHolidays &holidays)
{
    QJsonArray cells;
    for (int i = 0; i < MonthModel::cellCount; ++i) {
        const DayCellModel &cell = model.cells[size_t(i)];
        cells.append(
            QJsonObject{{QStringLiteral("index"), i},
                        {QStringLiteral("date"), cell.enabled ? cell.tag : QString()},
                        {QStringLiteral("label"), cell.caption},
                        {QStringLiteral("hover"), cell.hover},
                        {QStringLiteral("today"), cell.today},
                        {QStringLiteral("holiday"), cell.holiday},
                        {QStringLiteral("items"), QJsonArray::fromStringList(cell.lines)}});
    }
    QJsonArray holidayList;
    for (const clsNowHolidays &h : holidays)
        holidayList.append(
            QJsonObject{{QStringLiteral("name"), h.HolidayName},
                        {QStringLiteral("date"), DateText::dateText(h.HolidayDate)}});
    return {{QStringLiteral("caption"), model.caption},
            {QStringLiteral("tooltip"), model.tooltip},
            {QStringLiteral("cells"), cells},
            {QStringLiteral("holidays"), holidayList},
            {QStringLiteral("todays"), QJsonArray::fromStringList(state.TodaysAlerts.keys())}};
}

// A calendar that reads well on a terminal: the grid with today in brackets and a mark
// on days that have alerts (*) or a holiday (+), then each day's alerts and the holidays.
void printCalendar(QTextStream &out, const MonthModel &model, const colNowHolidays &holidays)
{
    constexpr int cellWidth = 6;
    // Centres the caption over seven 6-wide columns: a 10-character caption is padded to (42 + 10)
    // / 2 = 26, so it starts at column 16.
    out << model.caption.rightJustified((7 * cellWidth + model.caption.size()) / 2) << "\n";
    out << " Sun   Mon   Tue   Wed   Thu   Fri   Sat\n";
    for (int row = 0; row < 6; ++row) {
        QString line;
        for (int col = 0; col < 7; ++col) {
            const DayCellModel &cell = model.cells[size_t(row * 7 + col)];
            if (!cell.enabled) {
                line += QString(cellWidth, QLatin1Char(' '));
                continue;
            }
            // The day is the tag's second '/'-separated field. Every cell is 6 wide: the day
            // right-justified to 4, as "   5", or "[12]" for today, then '*' for alerts and '+'
            // for a holiday.
            const QString day = cell.tag.section(QLatin1Char('/'), 1, 1);
            line +=
                (cell.today ? QLatin1Char('[') + day + QLatin1Char(']') : day).rightJustified(4);
            line += cell.lines.isEmpty() ? QLatin1Char(' ') : QLatin1Char('*');
            line += cell.holiday ? QLatin1Char('+') : QLatin1Char(' ');
        }
        // Trailing blanks are cut, so a row with no day of the month is not printed at all.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        if (!line.isEmpty())
            out << line << "\n";
    }
    out << "\n" << model.tooltip << "\n";
    for (const DayCellModel &cell : model.cells) {
        if (!cell.enabled || cell.lines.isEmpty())
            continue;
        out << "\n" << cell.tag << (cell.today ? " (today)" : "") << "\n";
        for (const QString &item : cell.lines)
            out << "  " << item << "\n";
    }
    if (holidays.Count() > 0) {
        out << "\nHolidays\n";
        for (const clsNowHolidays &h : holidays)
            out << "  " << DateText::dateText(h.HolidayDate).leftJustified(11) << h.HolidayName
                << "\n";
    }
}

} // namespace

int runMonthCommand(const CommandLine &line, QTextStream &out, QTextStream &err)
{
    TerminalMessageBoxes boxes(err);
    const SystemClock systemClock;
    const FixedDateClock fixedClock(line.today);
    // The cast gives both branches the common type Clock, which the conditional needs.
    const Clock &clock =
        line.today.isValid() ? static_cast<const Clock &>(fixedClock) : systemClock;
    try {
        AlertDb db(ProgramPaths::storePath(ProgramPaths::dataDir(line.dataDir)));
        SharedState state(db, clock, boxes);
        const QDate today = clock.today();
        const QDate first =
            line.month.isValid() ? line.month : QDate(today.year(), today.month(), 1);
        // In today's month the displayed month is set from today itself, otherwise from the
        // month's first day.
        const bool todaysMonth = first.year() == today.year() && first.month() == today.month();
        state.DisplayedMonth.setFrom(todaysMonth ? today : first);

        MonthCalendar calendar(state);
        // Holidays are loaded for the year and resolved for the month before the fill.
        calendar.holidays().LoadHolidays(qint16(first.year()));
        calendar.holidays().ResolveHolidays(qint16(first.month()));
        calendar.PopulateTheCalendar();

        const colNowHolidays &holidays = calendar.holidays().NowHolidays();
        if (line.json)
            out << QJsonDocument(toJson(calendar.model(), state, holidays))
                       .toJson(QJsonDocument::Compact)
                << "\n";
        else
            printCalendar(out, calendar.model(), holidays);
        out.flush();
        return 0;
    } catch (const StoreError &e) {
        err << "chimewell: " << e.what() << Qt::endl;
        return 1;
    }
}
