/*
 * Checks how stepping the shown month, by month or by year, moves the anchor date, redraws the
 * caption and cells, and rereads holiday rules and today's alerts. The Stepping fixture builds one
 * store, a calendar over its state and a navigation over both. show must run before a step, since
 * a step with no month shown moves nothing. A holiday reload is detected by storing a freshly
 * named rule before the step and looking for it afterwards.
 */
#include "support/TestStore.h"

#include "calendar/MonthCalendar.h"
#include "calendar/MonthNavigation.h"
#include "calendar/NewAlertDay.h"
#include "store/DateText.h"

#include <gtest/gtest.h>

namespace {

// Step directions passed to stepCalendar.
constexpr int Prev = -1;
constexpr int Next = +1;

// The calendar showing a month, and Prev and Next on it.
class Stepping : public ::testing::Test
{
protected:
    // The displayed month is set first, then the anchor year's holiday rules are loaded and
    // resolved for its month, and only then are the cells filled, so each step starts from a fully
    // drawn month.
    void show(QDate anchor)
    {
        store.state.DisplayedMonth.setFrom(anchor);
        calendar.holidays().LoadHolidays(qint16(anchor.year()));
        calendar.holidays().ResolveHolidays(qint16(anchor.month()));
        calendar.PopulateTheCalendar();
    }
    // Steps once and tells whether the holiday rules were read again: a rule stored just
    // before the step is among the loaded rules only after a new read.
    bool stepReloads(int ScrollMode, int step)
    {
        // The counter gives each marker a unique title, so a rule stored before an earlier step
        // can never count as a reload for this one.
        const QString marker = QStringLiteral("Marker %1").arg(++m_markers);
        store.exec(QStringLiteral("INSERT INTO Holidays VALUES(?, 8, 0, 1, NULL)"), {marker});
        navigation.stepCalendar(ScrollMode, step);
        return calendar.holidays().HolidayRules().Item(marker) != nullptr;
    }
    const DayCellModel &cell(int i) const { return calendar.model().cells[size_t(i)]; }

    TestStore store;
    MonthCalendar calendar{store.state};
    MonthNavigation navigation{store.state, calendar};

private:
    int m_markers = 0;
};

TEST_F(Stepping, MovesTheAnchorAndReloadsTheHolidaysOnlyForANewYear)
{
    struct Step {
        int step;
        QDate anchor;
        bool reloads;
    };
    // From 31 January the anchor clamps to 28 February, and the next step keeps the 28th for March
    // because it starts from the clamped anchor. Only steps that change the year reread the rules,
    // which is why December to January and back both reload.
    const struct {
        const char *name;
        QDate from;
        int ScrollMode;
        std::vector<Step> steps;
    } cases[] = {
        {"by month from 31 January: the end of February, then March",
         QDate(2005, 1, 31),
         MonthNavigation::ByMonth,
         {{Next, QDate(2005, 2, 28), false}, {Next, QDate(2005, 3, 28), false}}},
        {"by month across the turn of the year, both ways",
         QDate(2004, 12, 15),
         MonthNavigation::ByMonth,
         {{Next, QDate(2005, 1, 15), true}, {Prev, QDate(2004, 12, 15), true}}},
        {"by month within a year, back",
         QDate(2004, 3, 31),
         MonthNavigation::ByMonth,
         {{Prev, QDate(2004, 2, 29), false}}},
        {"by year keeps the month and always reloads",
         QDate(2005, 6, 10),
         MonthNavigation::ByYear,
         {{Prev, QDate(2004, 6, 10), true}, {Next, QDate(2005, 6, 10), true}}},
        {"by year from 29 February",
         QDate(2004, 2, 29),
         MonthNavigation::ByYear,
         {{Next, QDate(2005, 2, 28), true}}},
        {"By Year chosen, then Next from March 2004",
         QDate(2004, 3, 1),
         MonthNavigation::scrollModeFor(QStringLiteral("By Year")),
         {{Next, QDate(2005, 3, 1), true}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        show(c.from);
        for (const Step &s : c.steps) {
            SCOPED_TRACE(s.anchor.toString(Qt::ISODate).toStdString());
            EXPECT_EQ(stepReloads(c.ScrollMode, s.step), s.reloads);
            const DisplayedMonth &shown = store.state.DisplayedMonth;
            EXPECT_EQ(shown.AnchorDate, s.anchor);
            EXPECT_EQ(shown.Month, s.anchor.month());
            EXPECT_EQ(shown.Year, s.anchor.year());
            EXPECT_EQ(calendar.model().caption,
                      MonthCalendar::caption(s.anchor.month(), s.anchor.year()));
            // The holidays shown are those of the new month in its own year.
            const colNowHolidays &holidays = calendar.holidays().NowHolidays();
            // Requiring at least one holiday keeps the loop below from passing on an empty list.
            EXPECT_GT(holidays.Count(), 0);
            for (const clsNowHolidays &h : holidays) {
                EXPECT_EQ(h.HolidayDate.month(), s.anchor.month());
                EXPECT_EQ(h.HolidayDate.year(), s.anchor.year());
            }
        }
    }
}

TEST_F(Stepping, TheScrollEntriesChooseTheMode)
{
    // The last case of the first test passes the "By Year" result straight to stepCalendar as its
    // mode.
    EXPECT_EQ(MonthNavigation::scrollModeFor(QStringLiteral("By Month")), 5);
    EXPECT_EQ(MonthNavigation::scrollModeFor(QStringLiteral("By Year")), 6);
}

TEST_F(Stepping, NothingMovesBeforeAMonthIsShown)
{
    // No month has been shown, so the anchor is still invalid.
    navigation.stepCalendar(MonthNavigation::ByMonth, Next);
    EXPECT_FALSE(store.state.DisplayedMonth.AnchorDate.isValid());
    EXPECT_EQ(store.state.DisplayedMonth.Month, 0);
    EXPECT_EQ(calendar.model().caption, QString());
}

// Today's alerts are gathered again only when a step lands exactly on today.
TEST_F(Stepping, TodaysAlertsAreRebuiltOnlyWhenTheAnchorComesBackToToday)
{
    const struct {
        QDate today;
        int countAfterReturn;
    } cases[] = {
        {QDate(2026, 3, 10), 2}, // Next and Prev come back to 10 March
        {QDate(2026, 1, 31), 1}, // Next ends on 28 February, Prev on 28 January
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.today.toString(Qt::ISODate).toStdString());
        TestStore day;
        MonthCalendar cal{day.state};
        MonthNavigation nav{day.state, cal};
        day.clock.set(moment(c.today, QTime(9, 0)));
        const QString iso = c.today.toString(Qt::ISODate);
        day.addOneTime(iso, QStringLiteral("08:00 PM"), QStringLiteral("First"));
        cal.GoToNow();
        ASSERT_EQ(day.state.TodaysAlerts.count(), 1);
        // Second is stored after today's alerts were gathered, so it reaches the count only if a
        // later step gathers them again.
        day.addOneTime(iso, QStringLiteral("09:00 PM"), QStringLiteral("Second"));

        nav.stepCalendar(MonthNavigation::ByMonth, Next);
        // Leaving today's month keeps the list as it was, and the tooltip still counts one alert.
        EXPECT_EQ(day.state.TodaysAlerts.count(), 1);
        EXPECT_EQ(cal.model().tooltip, QLatin1String("You Have 1 Alert Today"));
        nav.stepCalendar(MonthNavigation::ByMonth, Prev);
        EXPECT_EQ(day.state.TodaysAlerts.count(), c.countAfterReturn);
    }
}

// January 2005 fills cells 6..36, February 2005 cells 2..29.
TEST_F(Stepping, TheNewButtonOffersTheDateTheCellHoldsNow)
{
    EXPECT_EQ(newAlertDayTag(calendar.model(), 0), QString()); // before the first fill
    show(QDate(2005, 1, 15));
    // Cell 0 lies before January's first filled cell, 6, so the tag falls back to the first tagged
    // cell, the 1st. Cell 10 is four cells past cell 6, so it holds the 5th.
    EXPECT_EQ(newAlertDayTag(calendar.model(), 0), QLatin1String("1/1/2005"));
    EXPECT_EQ(newAlertDayTag(calendar.model(), 10), QLatin1String("1/5/2005"));

    navigation.stepCalendar(MonthNavigation::ByMonth, Next);
    const struct {
        int ClickedDay;
        const char *tag;
    } february[] = {
        {10, "2/9/2005"},  // the cell's day in the new month
        {35, "1/30/2005"}, // outside February: the date it held in January
        {0, "2/1/2005"},   // no cell pressed: the first tagged cell
    };
    // Cell 10 is eight cells past February's first cell, 2, so it holds the 9th. Cell 35 lies past
    // February's last filled cell, 29, and keeps its January date: 35 minus 5 gives the 30th.
    for (const auto &c : february)
        EXPECT_EQ(newAlertDayTag(calendar.model(), c.ClickedDay), QLatin1String(c.tag))
            << c.ClickedDay;

    // Back in January the cells before the 1st still hold February's dates.
    navigation.stepCalendar(MonthNavigation::ByMonth, Prev);
    // Cells 2..5 keep their February tags, so cell 0 falls back to cell 2 and gives 2/1/2005,
    // while cell 36 is rewritten with the 31st.
    EXPECT_EQ(newAlertDayTag(calendar.model(), 0), QLatin1String("2/1/2005"));
    EXPECT_EQ(newAlertDayTag(calendar.model(), 2), QLatin1String("2/1/2005"));
    EXPECT_EQ(newAlertDayTag(calendar.model(), 36), QLatin1String("1/31/2005"));
}

TEST_F(Stepping, ANewAlertStartsFromDefaultsOnTheCellsDay)
{
    AlertRecord &current = store.state.CurrentAlert;
    current.ModifyMode = 1;
    current.MultiAlert = true;
    current.RecNo = 12;
    current.AlertTitle = QStringLiteral("Dentist");
    current.Key = QStringLiteral("1/5/2005 08:05 PM Dentist");
    current.AlertTime = QStringLiteral("08:05 PM");

    // The tag is read as month/day/year, so "2/9/2005" becomes 9 February 2005. The time returns
    // to that of a freshly built AlertRecord.
    resetForNewAlert(current, QStringLiteral("2/9/2005"));
    EXPECT_EQ(current.ModifyMode, 0);
    EXPECT_EQ(current.AlertDate, QDate(2005, 2, 9));
    EXPECT_FALSE(current.MultiAlert);
    EXPECT_EQ(current.RecNo, 0);
    EXPECT_EQ(current.AlertTitle, QString());
    EXPECT_EQ(current.Key, QString());
    EXPECT_EQ(current.AlertTime, AlertRecord().AlertTime);
}

} // namespace
