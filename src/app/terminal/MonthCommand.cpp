/*
 * Parses the month command's arguments into MonthOptions, then, with the store open, builds a
 * SharedState and MonthCalendar on the chosen clock. It points the displayed month at the month
 * asked for, loads and resolves that month's holidays, and refills the calendar model. The model
 * is then printed either as a text grid followed by each day's alerts and the holidays, or as one
 * JSON object. With --today, a FixedDateClock takes the place of the system clock, so every step
 * that asks for today sees that date.
 */
#include "MonthCommand.h"

#include "ArgumentReader.h"
#include "CommandStore.h"
#include "FixedDateClock.h"
#include "JsonStream.h"
#include "TerminalMessageBoxes.h"
#include "TerminalOutput.h"
#include "TerminalText.h"
#include "calendar/MonthCalendar.h"
#include "store/DateText.h"
#include "store/SharedState.h"

#include <QRegularExpression>

namespace {

// Turns "MM/YYYY" into the first day of that month, with a one- or two-digit month: "3/2024" gives
// 2024-03-01. Text that does not match gives a null QDate. "13/2024" matches, but the QDate
// constructor makes it invalid, so callers must test isValid and not only the match.
QDate parseMonth(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(R"(^(\d{1,2})/(\d{4})$)"));
    const auto m = re.match(text);
    return m.hasMatch() ? QDate(m.captured(2).toInt(), m.captured(1).toInt(), 1) : QDate();
}

// Same for "MM/DD/YYYY". "2/30/2024" passes the pattern, but the QDate comes out invalid, which
// parse then refuses.
QDate parseDay(const QString &text)
{
    static const QRegularExpression re(QStringLiteral(R"(^(\d{1,2})/(\d{1,2})/(\d{4})$)"));
    const auto m = re.match(text);
    return m.hasMatch() ? QDate(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt())
                        : QDate();
}

// The month as one JSON object, written a cell at a time.
void printJson(QTextStream &out, const MonthModel &model, const SharedState &state,
               const colNowHolidays &holidays)
{
    // The JsonStream calls chain, so each begin must be closed by the matching end further down
    // for the object to come out whole.
    JsonStream json(out);
    json.beginObject()
        .name(QStringLiteral("caption"))
        .value(model.caption)
        .name(QStringLiteral("cells"))
        .beginArray();
    // Each cell object carries its position as "index". A disabled cell, one outside the month,
    // gets an empty "date" instead of its tag.
    for (int i = 0; i < MonthModel::cellCount; ++i) {
        const DayCellModel &cell = model.cells[size_t(i)];
        json.beginObject()
            .name(QStringLiteral("date"))
            .value(cell.enabled ? cell.tag : QString())
            .name(QStringLiteral("holiday"))
            .value(cell.holiday)
            .name(QStringLiteral("hover"))
            .value(cell.hover)
            .name(QStringLiteral("index"))
            .value(i)
            .name(QStringLiteral("items"))
            .value(cell.lines)
            .name(QStringLiteral("label"))
            .value(cell.caption)
            .name(QStringLiteral("today"))
            .value(cell.today)
            .endObject();
    }
    // Closes the cells array and opens the holidays array in the same top-level object.
    json.endArray().name(QStringLiteral("holidays")).beginArray();
    for (const clsNowHolidays &h : holidays)
        json.beginObject()
            .name(QStringLiteral("date"))
            .value(DateText::dateText(h.HolidayDate))
            .name(QStringLiteral("name"))
            .value(h.HolidayName)
            .endObject();
    // "todays" lists the keys of state.TodaysAlerts, which the calendar's refill filled.
    json.endArray()
        .name(QStringLiteral("todays"))
        .value(state.TodaysAlerts.keys())
        .name(QStringLiteral("tooltip"))
        .value(model.tooltip)
        .endObject();
    // A line break after the closing brace, so the object ends like any other line of output.
    out << "\n";
}

// A calendar that reads well on a terminal: the grid with today in brackets and a mark
// on days that have alerts (*) or a holiday (+), then each day's alerts and the holidays.
void printCalendar(QTextStream &out, const MonthModel &model, const colNowHolidays &holidays)
{
    // Six columns per day: four for the right-justified day (or "[DD]" for today), one for the
    // alert mark, one for the holiday mark.
    constexpr int cellWidth = 6;
    // Centres the caption over the 42 columns of the grid. For a 10-character caption, (42 + 10) /
    // 2 = 26, so it is padded to 26 characters with 16 leading spaces.
    out << model.caption.rightJustified((7 * cellWidth + model.caption.size()) / 2) << "\n";
    out << " Sun   Mon   Tue   Wed   Thu   Fri   Sat\n";
    // Cells are read row by row, seven to a row, at index row * 7 + col.
    for (int row = 0; row < 6; ++row) {
        QString line;
        for (int col = 0; col < 7; ++col) {
            const DayCellModel &cell = model.cells[size_t(row * 7 + col)];
            // A disabled cell still takes its six blank columns, so the days after it stay under
            // their weekday headings.
            if (!cell.enabled) {
                line += QString(cellWidth, QLatin1Char(' '));
                continue;
            }
            // The second '/'-separated field of the tag: for the tag "03/05/2024" that is "05".
            const QString day = cell.tag.section(QLatin1Char('/'), 1, 1);
            // Today becomes "[05]", exactly the four columns; any other day becomes "  05".
            line +=
                (cell.today ? QLatin1Char('[') + day + QLatin1Char(']') : day).rightJustified(4);
            line += cell.lines.isEmpty() ? QLatin1Char(' ') : QLatin1Char('*');
            line += cell.holiday ? QLatin1Char('+') : QLatin1Char(' ');
        }
        // Trailing blanks are trimmed. A row made only of disabled cells ends up empty and is not
        // printed, so a month that fits in five rows prints five.
        while (line.endsWith(QLatin1Char(' ')))
            line.chop(1);
        if (!line.isEmpty())
            out << line << "\n";
    }
    // The tooltip comes after a blank line, then each enabled day that has alerts, with its lines
    // escaped because they are user text.
    out << "\n" << model.tooltip << "\n";
    for (const DayCellModel &cell : model.cells) {
        if (!cell.enabled || cell.lines.isEmpty())
            continue;
        out << "\n" << cell.tag << (cell.today ? " (today)" : "") << "\n";
        for (const QString &item : cell.lines)
            out << "  " << escapedForTerminal(item) << "\n";
    }
    // The Holidays section appears only when at least one holiday was resolved.
    if (holidays.Count() > 0) {
        out << "\nHolidays\n";
        for (const clsNowHolidays &h : holidays)
            out << "  " << DateText::dateText(h.HolidayDate).leftJustified(11)
                << escapedForTerminal(h.HolidayName) << "\n";
    }
}

} // namespace

// Reads --json and --today. Any other word goes through takeWord into month, which is parsed only
// after the loop, so it may come before or after the options.
MonthOptions MonthOptions::parse(const QStringList &arguments)
{
    MonthOptions options;
    ArgumentReader reader(arguments);
    std::optional<QString> month;
    while (reader.next()) {
        const QString &name = reader.name();
        if (name == QLatin1String("--json")) {
            options.json = reader.flag();
        } else if (name == QLatin1String("--today")) {
            const QString day = reader.value(QStringLiteral("a date as MM/DD/YYYY"));
            options.today = parseDay(day);
            // An empty --today value is not refused here; only non-empty text that fails parseDay
            // is.
            if (!day.isEmpty() && !options.today.isValid())
                reader.refuse(QStringLiteral("--today: not a date as MM/DD/YYYY: %1").arg(day));
        } else {
            reader.takeWord(month);
        }
    }
    if (month) {
        options.month = parseMonth(*month);
        if (!options.month.isValid())
            reader.refuse(QStringLiteral("not a month as MM/YYYY: %1").arg(*month));
    }
    // An empty error means the options can be used; refusals recorded on the reader end up here.
    options.error = reader.error();
    return options;
}

int runMonthCommand(const QStringList &argsAfterCommand, const QString &storePath,
                    const Clock &systemClock, QTextStream &out, QTextStream &err)
{
    // Messages on err are prefixed "chimewell month".
    const TerminalOutput terminal(out, err, QStringLiteral("month"));
    const MonthOptions options = MonthOptions::parse(argsAfterCommand);
    // Bad arguments return ExitCode::Usage before the store is opened.
    if (!options.error.isEmpty())
        return terminal.refuse(options.error);
    // Built without --yes, so any question a box asks is answered No.
    TerminalMessageBoxes boxes(terminal);
    const FixedDateClock fixedClock(options.today, systemClock);
    // Both branches of the conditional need the common type Clock, hence the cast. The fixed clock
    // is always built but used only when --today gave a valid date.
    const Clock &clock =
        options.today.isValid() ? static_cast<const Clock &>(fixedClock) : systemClock;
    // The lambda runs with the opened store, and its return value becomes the command's exit code.
    return onCommandStore(storePath, StoreUse::ShowMonth, terminal, [&](AlertDb &db) {
        SharedState state(db, clock, boxes);
        MonthCalendar calendar(state);
        const QDate today = clock.today();
        // The month asked for, or else the first day of today's month.
        const QDate first =
            options.month.isValid() ? options.month : QDate(today.year(), today.month(), 1);
        const bool todaysMonth = first.year() == today.year() && first.month() == today.month();
        // For today's own month the displayed date is today itself; for any other month it is that
        // month's first day.
        state.DisplayedMonth.setFrom(todaysMonth ? today : first);
        // Holidays are loaded for the whole year first, then resolved for the month being shown.
        calendar.holidays().LoadHolidays(qint16(first.year()));
        calendar.holidays().ResolveHolidays(qint16(first.month()));
        // Today's alerts as the window has them after start-up, whichever month is asked for.
        calendar.refill();

        const colNowHolidays &holidays = calendar.holidays().NowHolidays();
        if (options.json)
            printJson(out, calendar.model(), state, holidays);
        else
            printCalendar(out, calendar.model(), holidays);
        // Pushes the printed calendar out before reporting success.
        out.flush();
        return ExitCode::Done;
    });
}
