#include "support/TestStore.h"

#include "calendar/MonthCalendar.h"
#include "notify/DueAlertTimer.h"

#include <gtest/gtest.h>

namespace {

// The timer over a store of today's alerts, with a clock the test moves tick by tick.
class DueAlerts : public ::testing::Test
{
protected:
    DueAlerts()
    {
        QObject::connect(&timer, &DueAlertTimer::dayChanged, &calendar, &MonthCalendar::GoToNow);
        QObject::connect(&timer, &DueAlertTimer::announce,
                         [this](const QString &content, const QString &title) {
                             announced.append(title + QLatin1Char('|') + content +
                                              QLatin1Char('|') + store.state.CurrentAlert.Key);
                         });
    }
    void at(int h, int m, int s)
    {
        store.clock.set(moment(store.clock.today(), QTime(h, m, s)));
        timer.tick();
    }
    void startAt(int h, int m, int s)
    {
        store.clock.set(moment(QDate(2026, 12, 13), QTime(h, m, s)));
        timer.start();
    }

    TestStore store;
    MonthCalendar calendar{store.state};
    DueAlertTimer timer{store.state};
    QStringList announced;
};

TEST_F(DueAlerts, AlignsOnTheFirstFullMinuteAndAnnouncesInThatTick)
{
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("10:30 AM"),
                     QStringLiteral("Too early"));
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("10:31 AM"),
                     QStringLiteral("Standup"), QStringLiteral("Room 4"));
    startAt(10, 30, 20);
    EXPECT_EQ(timer.nextTickDelayMs(), 1000);
    at(10, 30, 21);
    // The first tick brings the calendar to today and rebuilds today's alerts.
    EXPECT_EQ(store.state.LastNowDate, moment(QDate(2026, 12, 13), QTime(10, 30, 21)));
    EXPECT_EQ(store.state.TodaysAlerts.count(), 2);
    EXPECT_FALSE(timer.isRunning());
    EXPECT_EQ(timer.nextTickDelayMs(), 39000 + 20);
    at(10, 30, 59);
    EXPECT_TRUE(announced.isEmpty());
    at(10, 31, 0);
    EXPECT_TRUE(timer.isRunning());
    EXPECT_EQ(announced, QStringList{"Standup|Room 4|12/13/2026 10:31 AM Standup"});
    // Every tick lands on the next minute, whatever second it came at.
    at(10, 32, 3);
    EXPECT_EQ(timer.nextTickDelayMs(), 57000 + 20);
}

TEST_F(DueAlerts, AnnouncesEachDueAlertInOrderAndSkipsIgnoredOnes)
{
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("02:05 PM"),
                     QStringLiteral("First"), QStringLiteral("a"));
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("02:05 PM"),
                     QStringLiteral("Quiet"), QStringLiteral("q"), true);
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("02:05 PM"),
                     QStringLiteral("Second"), QStringLiteral("b"));
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("garbled"),
                     QStringLiteral("Never"));
    store.addRecurring(QStringLiteral("2026-12-01"), QStringLiteral("02:00 PM"),
                       QStringLiteral("2026-12-31"), QStringLiteral("11:59 PM"), 5, 1,
                       QStringLiteral("Every five"));
    startAt(14, 4, 30);
    at(14, 4, 31);
    at(14, 5, 0);
    EXPECT_EQ(announced, (QStringList{"First|a|12/13/2026 02:05 PM First",
                                      "Second|b|12/13/2026 02:05 PM Second",
                                      "Every five||12/13/2026 02:05 PM Every five"}));
    // CurrentAlert holds the last one announced, as a recurring alert.
    EXPECT_EQ(store.state.CurrentAlert.AlertTitle, QLatin1String("Every five"));
    EXPECT_TRUE(store.state.CurrentAlert.MultiAlert);
    EXPECT_EQ(store.state.CurrentAlert.ModifyMode, 1);
    EXPECT_EQ(store.state.CurrentAlert.AlertMonth, 12);
    announced.clear();
    at(14, 6, 0);
    EXPECT_TRUE(announced.isEmpty());
    at(14, 10, 0);
    EXPECT_EQ(announced, QStringList{"Every five||12/13/2026 02:10 PM Every five"});
}

TEST_F(DueAlerts, CatchesUpSkippedMinutesOldestFirstAndNeverRepeats)
{
    store.addRecurring(QStringLiteral("2026-12-13"), QStringLiteral("08:00 AM"),
                       QStringLiteral("2026-12-13"), QStringLiteral("11:00 PM"), 15, 1,
                       QStringLiteral("Quarter"));
    startAt(9, 59, 50);
    at(9, 59, 51);
    at(10, 0, 0);
    EXPECT_EQ(announced.size(), 1);
    // One skipped minute, then a two-hour suspend.
    at(10, 16, 2);
    EXPECT_EQ(announced.size(), 2);
    at(12, 15, 40);
    EXPECT_EQ(announced.size(), 2 + 8);
    EXPECT_TRUE(announced[2].contains(QLatin1String("10:30 AM")));
    EXPECT_TRUE(announced.last().contains(QLatin1String("12:15 PM")));
    // The clock goes back an hour: nothing is announced twice, the next new one is.
    at(11, 15, 0);
    at(11, 30, 0);
    EXPECT_EQ(announced.size(), 10);
    at(12, 30, 0);
    EXPECT_EQ(announced.size(), 11);
}

TEST_F(DueAlerts, ANewDayBringsTheCalendarBackAndAnnouncesItsAlerts)
{
    store.addOneTime(QStringLiteral("2026-12-14"), QStringLiteral("12:00 AM"),
                     QStringLiteral("Midnight"));
    store.addOneTime(QStringLiteral("2026-12-14"), QStringLiteral("12:01 AM"),
                     QStringLiteral("Late"));
    startAt(23, 58, 10);
    at(23, 58, 11);
    store.state.DisplayedMonth.setFrom(QDate(2027, 3, 1)); // the user looks elsewhere
    at(23, 59, 0);
    store.clock.set(moment(QDate(2026, 12, 14), QTime(0, 0, 0)));
    timer.tick();
    EXPECT_EQ(store.state.DisplayedMonth.AnchorDate, QDate(2026, 12, 14));
    EXPECT_EQ(announced, QStringList{"Midnight||12/14/2026 12:00 AM Midnight"});
    at(0, 1, 0);
    EXPECT_EQ(announced.size(), 2);
}

} // namespace
