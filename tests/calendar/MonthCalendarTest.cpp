/*
 * Drives MonthCalendar against a test store and a fixed clock, and checks the month model it
 * builds. The checks cover which grid cells hold the month's days, their captions, colours and
 * alert lines, the MonthAlerts and TodaysAlerts dictionaries in the shared state, and the holidays
 * resolved for the month. The fixture's show() sets DisplayedMonth, loads the anchor year's
 * holiday rules, resolves the month and then fills; a fill does nothing before a month is set.
 * Other tests use GoToNow, showMonthOf and refill, which run these steps themselves. The last test
 * checks that a failing store leaves all of this state as it was.
 */
#include "support/StoreHolder.h"
#include "support/TestStore.h"

#include "calendar/MonthCalendar.h"
#include "store/DateText.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

// A store, a clock on 13 December 2026 (a Sunday) and the calendar showing a month.
class MonthFill : public ::testing::Test
{
protected:
    void show(QDate anchor)
    {
        store.state.DisplayedMonth.setFrom(anchor);
        calendar.holidays().LoadHolidays(qint16(anchor.year()));
        calendar.holidays().ResolveHolidays(qint16(anchor.month()));
        calendar.PopulateTheCalendar();
    }
    // Cells run row by row from the top left, Sunday first. A month starting on a Tuesday, such as
    // December 2026, puts day d in cell 2 + d - 1, so the 13th is cell 14.
    const DayCellModel &cell(int i) const { return calendar.model().cells[size_t(i)]; }
    // Returns the indices of the enabled cells in order; these are the shown month's days.
    QList<int> enabledCells() const
    {
        QList<int> out;
        for (int i = 0; i < MonthModel::cellCount; ++i)
            if (cell(i).enabled)
                out.append(i);
        return out;
    }

    TestStore store;
    MonthCalendar calendar{store.state};
    const QDate today{2026, 12, 13};
};

// Without the month's alerts (the calendar window is hidden) a fill gathers today's alerts
// as a full fill does, and the grid's days and holidays, and leaves the month's out.
TEST_F(MonthFill, WithoutTheMonthsAlertsGathersTodaysAlone)
{
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("08:05 PM"),
                     QStringLiteral("Dentist"));
    store.addOneTime(QStringLiteral("2026-12-20"), QStringLiteral("09:00 AM"),
                     QStringLiteral("Later"));
    store.addRecurring({.date = QStringLiteral("2026-11-01"),
                        .time = QStringLiteral("07:00 AM"),
                        .endDate = QStringLiteral("2027-01-31"),
                        .endTime = QStringLiteral("07:00 AM"),
                        .frequency = 1,
                        .interval = 3,
                        .title = QStringLiteral("Daily")});
    // A full fill first, for reference: today's alerts are Dentist at 08:05 PM and the 07:00 Daily
    // occurrence.
    show(today);
    const QStringList todays = store.state.TodaysAlerts.keys();
    ASSERT_EQ(todays.size(), 2);

    // With the month's alerts not wanted, the fill still builds TodaysAlerts and the grid's
    // captions. Cell 25 is 24 December, whose caption is the holiday's name rather than the day
    // number.
    calendar.setMonthAlertsWanted(false);
    show(today);
    EXPECT_EQ(store.state.TodaysAlerts.keys(), todays);
    EXPECT_EQ(store.state.MonthAlerts.count(), 0);
    EXPECT_EQ(calendar.model().tooltip, QLatin1String("You Have 2 Alerts Today"));
    EXPECT_EQ(cell(14).caption, QLatin1String("13"));
    EXPECT_TRUE(cell(14).lines.isEmpty());
    EXPECT_EQ(cell(25).caption, QLatin1String("Christmas Eve"));
    // Nothing counts as missing while the month's alerts are not wanted.
    EXPECT_FALSE(calendar.monthAlertsMissing());
    // Another month: today's alerts stay as they were.
    show(QDate(2027, 1, 10));
    EXPECT_EQ(store.state.TodaysAlerts.keys(), todays);
    EXPECT_EQ(store.state.MonthAlerts.count(), 0);

    // Wanted again, they are missing until the next fill brings them.
    calendar.setMonthAlertsWanted(true);
    // Turning them back on does not fill by itself; monthAlertsMissing tells the caller that a
    // fill is due.
    EXPECT_TRUE(calendar.monthAlertsMissing());
    show(today);
    EXPECT_FALSE(calendar.monthAlertsMissing());
    // The count is the two one-time alerts, on the 13th and the 20th, plus one Daily occurrence
    // for each of December's 31 days.
    EXPECT_EQ(store.state.MonthAlerts.count(), 2 + 31);
    EXPECT_EQ(cell(14).lines.toList(),
              (QStringList{QStringLiteral("07:00 Daily"), QStringLiteral("20:05 Dentist")}));
}

TEST_F(MonthFill, PlacesTheDaysOfTheMonthInTheGrid)
{
    // The first cell is the weekday of the 1st, with Sunday as 0. The last cell is the first plus
    // the number of days minus 1. For example, January 2005 starts on a Saturday in cell 6 and
    // ends at 6 + 30 = 36, in the sixth row.
    const struct {
        QDate month;
        int firstCell, lastCell;
    } cases[] = {
        {QDate(2004, 2, 1), 0, 28}, // starts on a Sunday, 29 days
        {QDate(2005, 2, 1), 2, 29}, // 28 days
        {QDate(2005, 1, 1), 6, 36}, // 31 days from a Saturday: the sixth row
        {QDate(2026, 12, 1), 2, 32},
    };
    for (const auto &c : cases) {
        show(c.month);
        const QList<int> cells = enabledCells();
        ASSERT_FALSE(cells.isEmpty());
        EXPECT_EQ(cells.first(), c.firstCell);
        EXPECT_EQ(cells.last(), c.lastCell);
        EXPECT_EQ(cells.size(), c.lastCell - c.firstCell + 1);
        // A day's tag is its date text: month/day/year with no leading zeros.
        EXPECT_EQ(cell(c.firstCell).tag, DateText::dateText(c.month));
    }
    // Outside the month: empty label, empty disabled list in the window colour. The tag
    // that an earlier month left there stays.
    EXPECT_EQ(cell(0).caption, QString());
    EXPECT_TRUE(cell(0).lines.isEmpty());
    EXPECT_EQ(cell(0).listBackground, CellColour::system(CellColour::WindowBackground));
    EXPECT_EQ(cell(0).labelBackground, CellColour::system(CellColour::ButtonFace));
    // Only February 2004 started in cell 0. The later months start in cells 2 and 6 and never
    // rewrite it, so cell 0 still holds 2/1/2004 from the first case.
    EXPECT_EQ(cell(0).tag, QLatin1String("2/1/2004"));
    EXPECT_EQ(cell(3).caption, QLatin1String("2"));
    // The caption follows the last show, December 2026.
    EXPECT_EQ(calendar.model().caption, QLatin1String("December 2026"));
}

TEST_F(MonthFill, TodayAndHolidaysHaveTheirLooks)
{
    // The clock is moved so that Christmas Day is today; 25 December 2026 is cell 2 + 24.
    store.clock.set(moment(QDate(2026, 12, 25), QTime(9, 0)));
    show(QDate(2026, 12, 25));
    const DayCellModel &christmas = cell(2 + 24);
    EXPECT_TRUE(christmas.today);
    EXPECT_TRUE(christmas.holiday);
    EXPECT_EQ(christmas.caption, QLatin1String("Christmas Day"));
    EXPECT_EQ(christmas.hover, QLatin1String("Christmas Day"));
    // When today is a holiday, the label takes the holiday's colours and a 10 point font, while
    // the list keeps today's background.
    EXPECT_EQ(christmas.fontPointSize, 10);
    EXPECT_EQ(christmas.labelBackground, CellColour::rgb(192, 255, 192));
    EXPECT_EQ(christmas.labelText, CellColour::rgb(0, 0, 192));
    EXPECT_EQ(christmas.listBackground, CellColour::rgb(255, 224, 192)); // keeps today's list

    store.clock.set(moment(today, QTime(9, 0)));
    show(today);
    const DayCellModel &sunday = cell(2 + 12);
    EXPECT_TRUE(sunday.today);
    // The 13th is both today and a Sunday, with red label text and 14 point. Monday the 14th is
    // neither, so it has black text, 12 point and a white list.
    EXPECT_EQ(sunday.labelText, CellColour::rgb(255, 0, 0));
    EXPECT_EQ(sunday.fontPointSize, 14);
    EXPECT_EQ(cell(2 + 13).labelText, CellColour::rgb(0, 0, 0));
    EXPECT_EQ(cell(2 + 13).fontPointSize, 12);
    EXPECT_EQ(cell(2 + 13).listBackground, CellColour::rgb(255, 255, 255));

    show(QDate(2004, 4, 1));
    // April 2004 starts on a Thursday in cell 4, so the 21st is cell 24. Its caption keeps the
    // first 17 characters of the name, and the hover keeps the name whole.
    const DayCellModel &assistants = cell(4 + 20);
    EXPECT_EQ(assistants.caption, QLatin1String("Administrative As"));
    EXPECT_EQ(assistants.hover, QLatin1String("Administrative Assistants' Day"));
}

TEST_F(MonthFill, ListsEachDaysAlertsByTimeThenTitle)
{
    store.addOneTime(QStringLiteral("2026-12-05"), QStringLiteral("08:05 PM"),
                     QStringLiteral("Dentist"));
    store.addOneTime(QStringLiteral("2026-12-05"), QStringLiteral("09:30 AM"),
                     QStringLiteral("b lunch"));
    store.addOneTime(QStringLiteral("2026-12-05"), QStringLiteral("09:30 AM"),
                     QStringLiteral("A call"), {}, true);
    store.addOneTime(QStringLiteral("2026-11-30"), QStringLiteral("09:30 AM"),
                     QStringLiteral("Other month"));
    show(QDate(2026, 12, 1));
    // Lines show 24-hour times, so 08:05 PM appears as 20:05. They sort by time, then by title.
    // The 30 November alert is in no December cell.
    EXPECT_EQ(cell(2 + 4).lines.toList(),
              (QStringList{"09:30 A call", "09:30 b lunch", "20:05 Dentist"}));
    // Keys keep the 12-hour time: month/day/year, then the time with AM or PM, then the title.
    ASSERT_TRUE(store.state.MonthAlerts.contains(QStringLiteral("12/5/2026 08:05 PM Dentist")));
    const auto dentist = store.state.MonthAlerts.item(QStringLiteral("12/5/2026 08:05 PM Dentist"));
    EXPECT_EQ(dentist->Key, QLatin1String("12/5/2026 08:05 PM Dentist"));
    EXPECT_EQ(dentist->AlertTime, QLatin1String("08:05 PM"));
    EXPECT_FALSE(dentist->MultiAlert);
    EXPECT_EQ(store.state.MonthAlerts.count(), 3);
}

TEST_F(MonthFill, TodaysAlertsAreRebuiltOnlyWhenAnchoredOnToday)
{
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("08:05 PM"),
                     QStringLiteral("Dentist"));
    // The expected keys show this rule giving four occurrences, 15 minutes apart, between 10:00
    // and 10:59.
    store.addRecurring({.date = QStringLiteral("2026-12-13"),
                        .time = QStringLiteral("10:00 AM"),
                        .endDate = QStringLiteral("2026-12-13"),
                        .endTime = QStringLiteral("10:59 AM"),
                        .frequency = 15,
                        .interval = 1,
                        .title = QStringLiteral("Standup")});
    show(today);
    EXPECT_EQ(store.state.TodaysAlerts.keys(),
              (QStringList{"12/13/2026 08:05 PM Dentist", "12/13/2026 10:00 AM Standup",
                           "12/13/2026 10:15 AM Standup", "12/13/2026 10:30 AM Standup",
                           "12/13/2026 10:45 AM Standup"}));
    EXPECT_EQ(calendar.model().tooltip, QLatin1String("You Have 5 Alerts Today"));
    // A one-time alert is one object in both dictionaries; an occurrence gets one each.
    const QString dentist = QStringLiteral("12/13/2026 08:05 PM Dentist");
    EXPECT_EQ(store.state.TodaysAlerts.item(dentist), store.state.MonthAlerts.item(dentist));
    const QString standup = QStringLiteral("12/13/2026 10:00 AM Standup");
    EXPECT_NE(store.state.TodaysAlerts.item(standup), store.state.MonthAlerts.item(standup));
    // Today's copy of an occurrence is marked MultiAlert and has an empty Key.
    EXPECT_TRUE(store.state.TodaysAlerts.item(standup)->MultiAlert);
    EXPECT_EQ(store.state.TodaysAlerts.item(standup)->Key, QString());

    // Another month keeps today's alerts and their count.
    show(QDate(2027, 1, 13));
    // January 2027 has no alerts, so MonthAlerts empties, while TodaysAlerts and the tooltip stay
    // as they were.
    EXPECT_EQ(store.state.TodaysAlerts.count(), 5);
    EXPECT_EQ(store.state.MonthAlerts.count(), 0);
    EXPECT_EQ(calendar.model().tooltip, QLatin1String("You Have 5 Alerts Today"));

    // Today's month anchored on another day does not rebuild them either.
    store.exec(QStringLiteral("DELETE FROM MultiAlerts"));
    // With the recurring rows gone, showing the 14th of today's month still keeps five. Only a
    // show anchored on today itself rebuilds them, down to the one Dentist alert. The tooltip says
    // Alert for one and Alerts for zero.
    show(QDate(2026, 12, 14));
    EXPECT_EQ(store.state.TodaysAlerts.count(), 5);
    show(today);
    EXPECT_EQ(calendar.model().tooltip, QLatin1String("You Have 1 Alert Today"));
    store.exec(QStringLiteral("DELETE FROM Alerts"));
    show(today);
    EXPECT_EQ(calendar.model().tooltip, QLatin1String("You Have 0 Alerts Today"));
}

// Both ends of the month: its first and last day, the days just outside it, midnight and
// noon. A fill that let the next month's first day in, or dropped the last day, shows here.
TEST_F(MonthFill, TakesBothEndsOfTheMonthAndNothingPast)
{
    const char *oneTimes[][3] = {
        {"2026-11-30", "11:59 PM", "Last of November"},
        {"2026-12-01", "12:00 AM", "First midnight"},
        {"2026-12-15", "12:00 PM", "Noon"},
        {"2026-12-31", "11:59 PM", "Last minute"},
        {"2027-01-01", "12:00 AM", "First of January"},
    };
    for (const auto &row : oneTimes)
        store.addOneTime(QString::fromLatin1(row[0]), QString::fromLatin1(row[1]),
                         QString::fromLatin1(row[2]));
    // Every day at 11:59 PM from before the month to after it.
    store.addRecurring({.date = QStringLiteral("2026-11-29"),
                        .time = QStringLiteral("11:59 PM"),
                        .endDate = QStringLiteral("2027-01-02"),
                        .endTime = QStringLiteral("11:59 PM"),
                        .frequency = 1,
                        .interval = 3,
                        .title = QStringLiteral("Nightly")});
    // Ends at the month's first midnight: one occurrence, at it.
    store.addRecurring({.date = QStringLiteral("2026-11-01"),
                        .time = QStringLiteral("12:00 AM"),
                        .endDate = QStringLiteral("2026-12-01"),
                        .endTime = QStringLiteral("12:00 AM"),
                        .frequency = 1,
                        .interval = 3,
                        .title = QStringLiteral("Ends at the start")});
    // Starts at the next month's first midnight: nothing in this one.
    store.addRecurring({.date = QStringLiteral("2027-01-01"),
                        .time = QStringLiteral("12:00 AM"),
                        .endDate = QStringLiteral("2027-02-01"),
                        .endTime = QStringLiteral("12:00 AM"),
                        .frequency = 1,
                        .interval = 3,
                        .title = QStringLiteral("Starts after")});
    show(QDate(2026, 12, 1));

    const int first = 2, last = 2 + 30; // December 2026 begins on a Tuesday
    // Alerts at the same time sort by title. The month's first midnight holds both the rule that
    // ends there and the one-time alert.
    EXPECT_EQ(cell(first).lines.toList(),
              (QStringList{"00:00 Ends at the start", "00:00 First midnight", "23:59 Nightly"}));
    EXPECT_EQ(cell(2 + 14).lines.toList(), (QStringList{"12:00 Noon", "23:59 Nightly"}));
    EXPECT_EQ(cell(last).lines.toList(), (QStringList{"23:59 Last minute", "23:59 Nightly"}));
    // The cells just outside the month stay empty, so the 30 November and 1 January alerts are
    // left out.
    EXPECT_TRUE(cell(last + 1).lines.isEmpty());
    EXPECT_TRUE(cell(first - 1).lines.isEmpty());
    // The count is three one-time alerts in December, one Nightly for each of its 31 days, and the
    // single occurrence of the rule that ends on its first midnight.
    EXPECT_EQ(store.state.MonthAlerts.count(), 3 + 31 + 1);
    for (const QString &key : store.state.MonthAlerts.keys())
        EXPECT_TRUE(key.startsWith(QLatin1String("12/"))) << key.toStdString();
}

TEST_F(MonthFill, TheLastMonthThereIsListsItsAlerts)
{
    store.addOneTime(QStringLiteral("9999-12-01"), QStringLiteral("12:00 AM"),
                     QStringLiteral("First"));
    store.addOneTime(QStringLiteral("9999-12-31"), QStringLiteral("11:59 PM"),
                     QStringLiteral("Last"));
    store.addRecurring({.date = QStringLiteral("9999-10-31"),
                        .time = QStringLiteral("09:00 AM"),
                        .endDate = QStringLiteral("9999-12-31"),
                        .endTime = QStringLiteral("11:59 PM"),
                        .frequency = 1,
                        .interval = 5,
                        .title = QStringLiteral("Monthly")});
    // The month ends on the last day of year 9999. Its 31 days and both edge alerts must still
    // appear, and the Monthly rule begun on 31 October shows on the 31st.
    show(QDate(9999, 12, 1));
    const QList<int> cells = enabledCells();
    ASSERT_EQ(cells.size(), 31);
    EXPECT_EQ(cell(cells.first()).lines.toList(), QStringList{"00:00 First"});
    EXPECT_EQ(cell(cells.last()).lines.toList(), (QStringList{"09:00 Monthly", "23:59 Last"}));
    EXPECT_EQ(calendar.model().caption, QLatin1String("December 9999"));
}

// A caption is cut after 17 characters as a reader counts them: a character made of a
// surrogate pair, or of a letter and its accent, is kept whole.
TEST_F(MonthFill, AHolidayCaptionIsCutBetweenCharacters)
{
    // The prefix has sixteen characters, so the 17th is what the cut must keep whole. The last
    // case has fewer than 17 characters and is not cut.
    const QString sixteen = QStringLiteral("Sixteen letters ");
    const struct {
        QString name, caption;
    } cases[] = {
        {sixteen + QStringLiteral("\U0001F389 party"), sixteen + QStringLiteral("\U0001F389")},
        {sixteen + QStringLiteral("e\u0301tude"), sixteen + QStringLiteral("e\u0301")},
        {QStringLiteral("\U0001F384\U0001F384 Tree"), QStringLiteral("\U0001F384\U0001F384 Tree")},
    };
    for (const auto &c : cases) {
        store.exec(QStringLiteral("DELETE FROM Holidays"));
        // A fixed-day rule on 5 December, which falls in cell 2 + 4.
        store.exec(QStringLiteral("INSERT INTO Holidays VALUES(?, 12, 0, 5, NULL)"), {c.name});
        show(QDate(2026, 12, 1));
        const DayCellModel &fifth = cell(2 + 4);
        EXPECT_EQ(fifth.caption, c.caption);
        // A cut inside a surrogate pair would leave invalid UTF-16.
        EXPECT_TRUE(fifth.caption.isValidUtf16());
        EXPECT_EQ(fifth.hover, c.name);
    }
}

TEST_F(MonthFill, OddRowsArePassedOverAndTheFirstOfTwoKeysStays)
{
    // This one-time alert and the recurring rule below share the key 12/13/2026 08:00 AM Twice.
    // The one-time alert is kept, as its MultiAlert is false, and the 13th shows only one line.
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("08:00 AM"),
                     QStringLiteral("Twice"));
    store.addRecurring({.date = QStringLiteral("2026-12-12"),
                        .time = QStringLiteral("08:00 AM"),
                        .endDate = QStringLiteral("2026-12-14"),
                        .endTime = QStringLiteral("08:00 AM"),
                        .frequency = 1,
                        .interval = 3,
                        .title = QStringLiteral("Twice")});
    // This row and the next two are left out of the month: one has a frequency of 0, one an
    // interval of 9, and one a start time of soon. Only the three Twice alerts, on the 12th, 13th
    // and 14th, remain.
    store.addRecurring({.date = QStringLiteral("2026-12-01"),
                        .time = QStringLiteral("08:00 AM"),
                        .endDate = QStringLiteral("2026-12-31"),
                        .endTime = QStringLiteral("08:00 AM"),
                        .frequency = 0,
                        .interval = 3,
                        .title = QStringLiteral("No count")});
    store.addRecurring({.date = QStringLiteral("2026-12-01"),
                        .time = QStringLiteral("08:00 AM"),
                        .endDate = QStringLiteral("2026-12-31"),
                        .endTime = QStringLiteral("08:00 AM"),
                        .frequency = 1,
                        .interval = 9,
                        .title = QStringLiteral("No unit")});
    store.addRecurring({.date = QStringLiteral("2026-12-01"),
                        .time = QStringLiteral("soon"),
                        .endDate = QStringLiteral("2026-12-31"),
                        .endTime = QStringLiteral("08:00 AM"),
                        .frequency = 1,
                        .interval = 3,
                        .title = QStringLiteral("No time")});
    show(today);
    EXPECT_EQ(store.state.MonthAlerts.count(), 3);
    EXPECT_FALSE(
        store.state.MonthAlerts.item(QStringLiteral("12/13/2026 08:00 AM Twice"))->MultiAlert);
    EXPECT_EQ(cell(2 + 12).lines.toList(), (QStringList{"08:00 Twice"}));
    EXPECT_EQ(cell(2 + 11).lines.toList(), (QStringList{"08:00 Twice"}));
}

TEST_F(MonthFill, GoToNowShowsTodaysMonth)
{
    // GoToNow takes today from the clock and sets DisplayedMonth to it. It keeps the full moment,
    // seconds included, in LastNowDate, then resolves December's holidays and fills.
    store.clock.set(moment(today, QTime(10, 30, 20)));
    store.state.DisplayedMonth.setFrom(QDate(2030, 5, 5));
    calendar.GoToNow();
    EXPECT_EQ(store.state.DisplayedMonth.AnchorDate, today);
    EXPECT_EQ(store.state.DisplayedMonth.Month, 12);
    EXPECT_EQ(store.state.DisplayedMonth.Year, 2026);
    EXPECT_EQ(store.state.LastNowDate, moment(today, QTime(10, 30, 20)));
    EXPECT_EQ(calendar.model().caption, QLatin1String("December 2026"));
    EXPECT_EQ(calendar.holidays().NowHolidays().Count(), 3);
}

TEST_F(MonthFill, ShowMonthOfMovesToTheMonthWithItsHolidaysAndAlerts)
{
    // This show loads the rules of 2026; the Founders Day row is inserted after it.
    show(today);
    store.addOneTime(QStringLiteral("2026-11-20"), QStringLiteral("09:00 AM"),
                     QStringLiteral("Dentist"));
    store.addOneTime(QStringLiteral("2027-11-20"), QStringLiteral("09:00 AM"),
                     QStringLiteral("Dentist"));
    // A rule added after the year's rules were read shows only once they are read again.
    store.exec(QStringLiteral("INSERT INTO Holidays VALUES('Founders Day', 11, 0, 9, NULL)"));
    const auto holidayDates = [this] {
        QMap<QString, QDate> dates;
        for (const clsNowHolidays &h : calendar.holidays().NowHolidays())
            dates.insert(h.HolidayName, h.HolidayDate);
        return dates;
    };
    const struct {
        QDate anchor;
        const char *caption;
        QDate thanksgiving;
        bool foundersDay;
    } cases[] = {
        {QDate(2026, 11, 20), "November 2026", QDate(2026, 11, 26), false}, // same year
        {QDate(2027, 11, 20), "November 2027", QDate(2027, 11, 25), true},  // another year
    };
    for (const auto &c : cases) {
        // A move within 2026 resolves November from the rules already loaded, so Founders Day is
        // missing. A move to 2027 reads the table again and finds it. Thanksgiving Day moves from
        // 26 to 25 November. Only the anchor month's Dentist alert is listed.
        calendar.showMonthOf(c.anchor);
        EXPECT_EQ(store.state.DisplayedMonth.AnchorDate, c.anchor);
        EXPECT_EQ(store.state.DisplayedMonth.Month, 11);
        EXPECT_EQ(store.state.DisplayedMonth.Year, c.anchor.year());
        EXPECT_EQ(calendar.model().caption, QLatin1String(c.caption));
        EXPECT_EQ(holidayDates().value(QStringLiteral("Thanksgiving Day")), c.thanksgiving);
        EXPECT_EQ(holidayDates().contains(QStringLiteral("Founders Day")), c.foundersDay);
        ASSERT_EQ(store.state.MonthAlerts.count(), 1);
        EXPECT_EQ(store.state.MonthAlerts.items().front()->AlertDate, c.anchor);
    }
}

TEST_F(MonthFill, NothingIsFilledBeforeAMonthIsSet)
{
    // DisplayedMonth has never been set, so PopulateTheCalendar neither builds a caption nor emits
    // populated.
    int fills = 0;
    QObject::connect(&calendar, &MonthCalendar::populated, [&] { ++fills; });
    calendar.PopulateTheCalendar();
    EXPECT_EQ(fills, 0);
    EXPECT_EQ(calendar.model().caption, QString());
}

// After the store changed, the month shown is read again and so are today's alerts,
// whichever month is shown.
TEST_F(MonthFill, ARefillRebuildsTodaysAlertsAndKeepsTheMonthShown)
{
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("08:05 PM"),
                     QStringLiteral("Dentist"));
    // The show of March 2027 leaves TodaysAlerts as the show of today built them. refill below
    // reads the store again for both, keeps March 2027 shown, and emits populated once.
    show(today);
    show(QDate(2027, 3, 10));
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("09:00 PM"),
                     QStringLiteral("Late"));
    store.addOneTime(QStringLiteral("2027-03-10"), QStringLiteral("09:00 AM"),
                     QStringLiteral("March"));
    int fills = 0;
    QObject::connect(&calendar, &MonthCalendar::populated, [&] { ++fills; });
    calendar.refill();
    EXPECT_EQ(fills, 1);
    EXPECT_EQ(store.state.TodaysAlerts.keys(),
              (QStringList{"12/13/2026 08:05 PM Dentist", "12/13/2026 09:00 PM Late"}));
    EXPECT_EQ(store.state.MonthAlerts.keys(), QStringList{"3/10/2027 09:00 AM March"});
    EXPECT_EQ(store.state.DisplayedMonth.AnchorDate, QDate(2027, 3, 10));
    EXPECT_EQ(calendar.model().caption, QLatin1String("March 2027"));
    EXPECT_EQ(calendar.model().tooltip, QLatin1String("You Have 2 Alerts Today"));
}

// A store that another program holds makes each step fail with StoreError and leave
// everything as it was: the alerts of the month and of today, the grid, the month shown,
// LastNowDate and the holidays, also for a move to another month that failed half-way.
TEST_F(MonthFill, AStepOnAHeldStoreFailsAndChangesNothing)
{
    // A short busy timeout makes each blocked read fail quickly instead of waiting on the held
    // store.
    store.db->setBusyTimeout(50);
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("08:05 PM"),
                     QStringLiteral("Dentist"));
    // Set to an earlier moment, so that any change GoToNow makes to it would be seen.
    store.state.LastNowDate = moment(QDate(2026, 12, 12), QTime(23, 0));
    const QDate shown(2026, 11, 13);
    show(today);
    // Today's alerts come from the show of today. November 2026 is then shown; it has no alerts,
    // and its holidays include Thanksgiving Day.
    show(shown);
    const struct {
        const char *step;
        std::function<void()> run;
    } steps[] = {
        {"PopulateTheCalendar", [&] { calendar.PopulateTheCalendar(); }},
        {"refill", [&] { calendar.refill(); }},
        {"GoToNow", [&] { calendar.GoToNow(); }},
        // A move in the same year resolves the new month's holidays before the fill fails.
        {"showMonthOf, same year", [&] { calendar.showMonthOf(QDate(2026, 3, 10)); }},
        {"showMonthOf, another year", [&] { calendar.showMonthOf(QDate(2027, 3, 10)); }},
    };
    // Holds the store for the rest of the test, so every step below meets a held store.
    StoreHolder holder(store.path);
    for (const auto &s : steps) {
        EXPECT_THROW(s.run(), StoreError) << s.step;
        EXPECT_EQ(store.state.TodaysAlerts.keys(), QStringList{"12/13/2026 08:05 PM Dentist"})
            << s.step;
        EXPECT_EQ(store.state.MonthAlerts.count(), 0) << s.step;
        EXPECT_EQ(calendar.model().caption, QLatin1String("November 2026")) << s.step;
        EXPECT_EQ(store.state.DisplayedMonth.AnchorDate, shown) << s.step;
        EXPECT_EQ(store.state.LastNowDate, moment(QDate(2026, 12, 12), QTime(23, 0))) << s.step;
        // Thanksgiving Day still resolving shows that the same-year move, which resolved March
        // before failing, left November's holidays in place.
        ASSERT_NE(calendar.holidays().NowHolidays().Item(QStringLiteral("Thanksgiving Day")),
                  nullptr)
            << s.step;
    }
}

} // namespace
