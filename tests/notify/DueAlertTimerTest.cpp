#include "support/Files.h"
#include "support/StoreHolder.h"
#include "support/TestStore.h"

#include "calendar/MonthCalendar.h"
#include "calendar/StoreWatch.h"
#include "notify/DueAlertTimer.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The timer over a store of today's alerts, with a clock the test moves tick by tick.
struct TimerOverStore {
    TimerOverStore()
    {
        // Each is on the screen at once, and counts as told.
        QObject::connect(&timer, &DueAlertTimer::announce, [this](const Announcement &a) {
            announced.append(a.title + QLatin1Char('|') + a.content + QLatin1Char('|') +
                             a.alert.Key);
            lastAlert = a.alert;
            timer.told(a);
        });
    }
    // A tick at that time of today, and the boxes it told of.
    void at(int h, int m, int s)
    {
        store.clock.set(moment(store.clock.today(), QTime(h, m, s)));
        timer.tick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    void startAt(int h, int m, int s)
    {
        store.clock.set(moment(QDate(2026, 12, 13), QTime(h, m, s)));
        timer.start();
    }
    QStringList titlesAnnounced() const
    {
        QStringList titles;
        for (const QString &a : announced)
            titles.append(a.section(QLatin1Char('|'), 0, 0));
        return titles;
    }

    TestStore store;
    MonthCalendar calendar{store.state};
    StoreWatch watch{store.state, calendar};
    DueAlertTimer timer{store.state, [this] { return watch.refresh(); }};
    QStringList announced;
    AlertRecord lastAlert;
};

class DueAlerts : public ::testing::Test, protected TimerOverStore
{
};

// What the box of a spell of store failures adds to the store's own words.
const QString goesOn = QStringLiteral(
    "\n\nChimewell goes on announcing the alerts it has already read, and tries the store again "
    "every minute: alerts it could not read meanwhile are announced as soon as it can read them.");

// The start's own minute is due, not missed: its alert comes with the first tick, which
// loads today's alerts; the next minute's comes with the tick that aligns the timer.
TEST_F(DueAlerts, AlignsOnTheFirstFullMinuteAndAnnouncesInThatTick)
{
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("10:29 AM"),
                     QStringLiteral("Before the start"));
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("10:30 AM"),
                     QStringLiteral("In the start's minute"));
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("10:31 AM"),
                     QStringLiteral("Standup"), QStringLiteral("Room 4"));
    startAt(10, 30, 20);
    EXPECT_EQ(timer.nextTickDelayMs(), 1000);
    EXPECT_TRUE(announced.isEmpty());
    at(10, 30, 21);
    // The first tick brings the calendar to today and rebuilds today's alerts.
    EXPECT_EQ(store.state.LastNowDate, moment(QDate(2026, 12, 13), QTime(10, 30, 21)));
    EXPECT_EQ(store.state.TodaysAlerts.count(), 3);
    EXPECT_FALSE(timer.isRunning());
    EXPECT_EQ(timer.nextTickDelayMs(), 39000 + 20);
    EXPECT_EQ(announced, QStringList{"In the start's minute||12/13/2026 10:30 AM In the "
                                     "start's minute"});
    announced.clear();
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
    store.addRecurring({.date = QStringLiteral("2026-12-01"),
                        .time = QStringLiteral("02:00 PM"),
                        .endDate = QStringLiteral("2026-12-31"),
                        .endTime = QStringLiteral("11:59 PM"),
                        .frequency = 5,
                        .interval = 1,
                        .title = QStringLiteral("Every five")});
    startAt(14, 4, 30);
    at(14, 4, 31);
    at(14, 5, 0);
    EXPECT_EQ(announced, (QStringList{"First|a|12/13/2026 02:05 PM First",
                                      "Second|b|12/13/2026 02:05 PM Second",
                                      "Every five||12/13/2026 02:05 PM Every five"}));
    // Each carries its alert, as an existing row: the last one a recurring alert. The
    // record the editor reads is not touched.
    EXPECT_EQ(lastAlert.AlertTitle, QLatin1String("Every five"));
    EXPECT_TRUE(lastAlert.MultiAlert);
    EXPECT_EQ(lastAlert.ModifyMode, 1);
    EXPECT_EQ(lastAlert.AlertMonth, 12);
    EXPECT_TRUE(store.state.CurrentAlert.AlertTitle.isEmpty());
    announced.clear();
    at(14, 6, 0);
    EXPECT_TRUE(announced.isEmpty());
    at(14, 10, 0);
    EXPECT_EQ(announced, QStringList{"Every five||12/13/2026 02:10 PM Every five"});
}

TEST_F(DueAlerts, CatchesUpSkippedMinutesOldestFirstAndNeverRepeats)
{
    store.addRecurring({.date = QStringLiteral("2026-12-13"),
                        .time = QStringLiteral("08:00 AM"),
                        .endDate = QStringLiteral("2026-12-13"),
                        .endTime = QStringLiteral("11:00 PM"),
                        .frequency = 15,
                        .interval = 1,
                        .title = QStringLiteral("Quarter")});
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

// Another program holds the store from before midnight until 00:03. The ticks go on, the
// user is told once, the new day's alerts are read at the first tick that can read them
// (LastNowDate moves only then), and the minutes that passed are caught up, each alert once.
TEST_F(DueAlerts, AStoreHeldAcrossMidnightIsToldOnceAndItsMinutesAreCaughtUp)
{
    store.db->setBusyTimeout(50);
    store.addOneTime(QStringLiteral("2026-12-14"), QStringLiteral("12:01 AM"),
                     QStringLiteral("One"));
    store.addOneTime(QStringLiteral("2026-12-14"), QStringLiteral("12:02 AM"),
                     QStringLiteral("Two"));
    store.addOneTime(QStringLiteral("2026-12-14"), QStringLiteral("09:00 AM"),
                     QStringLiteral("Nine"));
    startAt(23, 58, 10);
    at(23, 58, 11);
    at(23, 59, 0);
    auto holder = std::make_unique<StoreHolder>(store.path);
    store.boxes.expect(QStringLiteral("Chimewell Store Error"));
    store.clock.set(moment(QDate(2026, 12, 14), QTime(0, 0)));
    for (int minute = 0; minute <= 2; ++minute) {
        at(0, minute, 0);
        EXPECT_EQ(timer.nextTickDelayMs(), 60000 + 20) << "the tick at 00:0" << minute;
    }
    EXPECT_TRUE(announced.isEmpty());
    EXPECT_EQ(store.state.LastNowDate.date(), QDate(2026, 12, 13));
    ASSERT_EQ(store.boxes.shown.size(), 1);
    EXPECT_EQ(store.boxes.shown[0].text,
              QStringLiteral("The alert store %1 is in use by another program, which has kept it "
                             "locked for more than 50 milliseconds. Close that program or let it "
                             "finish, then try again.")
                      .arg(store.path) +
                  goesOn);
    EXPECT_EQ(store.boxes.shown[0].icon, MessageBoxes::Icon::Warning);

    at(0, 2, 30);
    holder.reset();
    at(0, 3, 0);
    EXPECT_EQ(announced,
              (QStringList{"One||12/14/2026 12:01 AM One", "Two||12/14/2026 12:02 AM Two"}));
    EXPECT_EQ(store.state.LastNowDate, moment(QDate(2026, 12, 14), QTime(0, 3)));
    EXPECT_EQ(store.state.DisplayedMonth.AnchorDate, QDate(2026, 12, 14));
    at(8, 59, 0);
    EXPECT_EQ(announced.size(), 2);
    at(9, 0, 0);
    EXPECT_EQ(titlesAnnounced(), (QStringList{"One", "Two", "Nine"}));
    EXPECT_EQ(store.boxes.shown.size(), 1);
}

// Held by day: the alerts already read are announced in their minute all the same; one that
// the holder added for a minute of the hold is announced once it lets go, and none twice.
// A later hold is a new spell, told again.
TEST_F(DueAlerts, AStoreHeldByDayAnnouncesWhatWasReadAndCatchesUpWhatWasNot)
{
    store.db->setBusyTimeout(50);
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("10:32 AM"),
                     QStringLiteral("Known"));
    startAt(10, 30, 20);
    at(10, 30, 21);
    at(10, 31, 0);
    {
        StoreHolder holder(store.path);
        holder.exec(QStringLiteral("INSERT INTO Alerts(AlertDate, AlertTime, AlertTitle) "
                                   "VALUES(?, ?, ?)"),
                    {QStringLiteral("2026-12-13"), QStringLiteral("10:32 AM"),
                     QStringLiteral("Added meanwhile")});
        store.boxes.expect(QStringLiteral("Chimewell Store Error"));
        at(10, 32, 0);
        EXPECT_EQ(titlesAnnounced(), QStringList{"Known"});
        at(10, 33, 0);
    }
    at(10, 34, 0);
    EXPECT_EQ(titlesAnnounced(), (QStringList{"Known", "Added meanwhile"}));
    at(10, 35, 0);
    EXPECT_EQ(store.boxes.shown.size(), 1);

    {
        StoreHolder holder(store.path);
        store.boxes.expect(QStringLiteral("Chimewell Store Error"));
        at(10, 36, 0);
        at(10, 37, 0);
    }
    at(10, 38, 0);
    EXPECT_EQ(store.boxes.shown.size(), 2);
    EXPECT_EQ(announced.size(), 2);
}

// The refill after the program's own write is not shown by the data version: when it
// fails, the next tick that reads the store does it.
TEST_F(DueAlerts, ARefillThatFailedAfterAWriteIsDoneAtTheNextTick)
{
    store.db->setBusyTimeout(50);
    startAt(10, 30, 20);
    at(10, 30, 21);
    // A write of the program's own, on its own connection, whose refill meets a held store.
    QSqlDatabase own;
    for (const QString &name : QSqlDatabase::connectionNames()) {
        if (name.startsWith(QLatin1String("chimewell-")) &&
            QSqlDatabase::database(name, false).databaseName().contains(store.path))
            own = QSqlDatabase::database(name, false);
    }
    ASSERT_TRUE(
        QSqlQuery(own).exec(QStringLiteral("INSERT INTO Alerts(AlertDate, AlertTime, AlertTitle) "
                                           "VALUES('2026-12-13', '10:32 AM', 'Saved here')")));
    {
        StoreHolder holder(store.path);
        store.boxes.expect(QStringLiteral("Chimewell Store Error"));
        watch.refill();
        at(10, 31, 0);
    }
    at(10, 32, 0);
    EXPECT_EQ(titlesAnnounced(), QStringList{"Saved here"});
}

// However long the program's other statements wait for a held store, a tick waits briefly,
// then the program's wait is as it was. Here the first tick after start meets the hold.
TEST_F(DueAlerts, ATickWaitsForAHeldStoreOnlyBriefly)
{
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("10:31 AM"),
                     QStringLiteral("Standup"));
    startAt(10, 30, 20);
    {
        StoreHolder holder(store.path);
        store.boxes.expect(QStringLiteral("Chimewell Store Error"));
        QElapsedTimer waited;
        waited.start();
        at(10, 30, 21);
        EXPECT_GE(waited.elapsed(), StoreWatch::tickBusyWaitMs - 100);
        EXPECT_LT(waited.elapsed(), AlertDb::busyTimeoutMs - 2000);
        EXPECT_EQ(timer.nextTickDelayMs(), 39000 + 20);
    }
    EXPECT_EQ(store.db->busyTimeout(), AlertDb::busyTimeoutMs);
    ASSERT_EQ(store.boxes.shown.size(), 1);
    EXPECT_TRUE(store.boxes.shown[0].text.contains(QLatin1String("more than 1 second.")));
    at(10, 31, 0);
    EXPECT_EQ(titlesAnnounced(), QStringList{"Standup"});
}

// Another program (the command line, sqlite3) adds an alert for the next minute and deletes
// one, while the user looks at another month.
TEST_F(DueAlerts, AnotherProgramsChangesAreSeenAtTheNextTick)
{
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("10:31 AM"),
                     QStringLiteral("Kept"));
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("10:33 AM"),
                     QStringLiteral("Deleted elsewhere"));
    startAt(10, 30, 20);
    at(10, 30, 21);
    at(10, 31, 0);
    store.state.DisplayedMonth.setFrom(QDate(2027, 3, 1));
    calendar.PopulateTheCalendar();
    at(10, 31, 30);
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("10:32 AM"),
                     QStringLiteral("Added elsewhere"));
    store.exec(QStringLiteral("DELETE FROM Alerts WHERE AlertTitle = ?"),
               {QStringLiteral("Deleted elsewhere")});
    at(10, 32, 0);
    at(10, 33, 0);
    at(10, 34, 0);
    EXPECT_EQ(titlesAnnounced(), (QStringList{"Kept", "Added elsewhere"}));
    EXPECT_EQ(store.state.TodaysAlerts.keys(),
              (QStringList{"12/13/2026 10:31 AM Kept", "12/13/2026 10:32 AM Added elsewhere"}));
    // The month shown stays the one the user chose.
    EXPECT_EQ(calendar.model().caption, QLatin1String("March 2027"));
    EXPECT_EQ(store.state.DisplayedMonth.AnchorDate, QDate(2027, 3, 1));
}

// The store's file deleted, replaced or its folder removed while the program runs: told once
// at the next tick, with what became of it; the alerts already read are still announced.
TEST(DueAlertsOnAStoreThatVanishes, IsToldOnceAndTheAlertsReadAreStillAnnounced)
{
    const struct {
        const char *what;
        void (*make)(const QString &path);
        const char *says; // %1 the store, %2 its folder
    } cases[] = {
        {"deleted", [](const QString &path) { QFile::remove(path); },
         "The alert store %1 was deleted while Chimewell was running."},
        {"replaced by a file that is no store",
         [](const QString &path) {
             writeFile(path + QStringLiteral(".other"), "not a store");
             QFile::remove(path);
             QFile::rename(path + QStringLiteral(".other"), path);
         },
         "The alert store %1 was replaced by another file while Chimewell was running. The "
         "alert store %1 cannot be used: it is not an SQLite database but another program's "
         "file. It was left as it is."},
        {"folder removed",
         [](const QString &path) { QDir(QFileInfo(path).absolutePath()).removeRecursively(); },
         "The data folder %2 was removed while Chimewell was running, and the alert store %1 "
         "with it."},
    };
    for (const auto &c : cases) {
        TimerOverStore t;
        t.store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("10:32 AM"),
                           QStringLiteral("Standup"));
        t.startAt(10, 30, 20);
        t.at(10, 30, 21);
        c.make(t.store.path);
        t.store.boxes.expect(QStringLiteral("Chimewell Store Gone"));
        t.at(10, 31, 0);
        t.at(10, 32, 0);
        ASSERT_EQ(t.store.boxes.shown.size(), 1) << c.what;
        EXPECT_EQ(t.store.boxes.shown[0].text,
                  QString::fromLatin1(c.says)
                          .replace(QLatin1String("%1"), t.store.path)
                          .replace(QLatin1String("%2"), QFileInfo(t.store.path).absolutePath()) +
                      QStringLiteral(
                          "\n\nChimewell still announces the alerts it had already read, and "
                          "saves nothing until a store is at that place again: it opens one put "
                          "back there by itself. To start with a new, empty store instead, exit "
                          "Chimewell from its tray menu and start it again."))
            << c.what;
        EXPECT_EQ(t.titlesAnnounced(), QStringList{"Standup"}) << c.what;
    }
}

// A box that a tick's own work shows (the holiday warning, with an empty holiday table)
// waits for the user with the next tick already scheduled. A tick that comes while it waits
// leaves the work to the one that showed it, and the minute is announced after all.
TEST(DueAlertsBehindABox, TheNextTickIsScheduledBeforeTheBoxWaits)
{
    struct WaitingBoxes final : MessageBoxes {
        Answer show(const QString &, const QString &title, Icon, Buttons) override
        {
            titles.append(title);
            if (titles.size() == 1)
                whileShown();
            return Answer::Ok;
        }
        QStringList titles;
        std::function<void()> whileShown;
    } boxes;
    TestStore store;
    store.exec(QStringLiteral("DELETE FROM Holidays"));
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("10:31 AM"),
                     QStringLiteral("Standup"));
    SharedState state(*store.db, store.clock, boxes);
    MonthCalendar calendar(state);
    StoreWatch watch(state, calendar);
    DueAlertTimer timer(state, [&] { return watch.refresh(); });
    QStringList announced;
    QObject::connect(&timer, &DueAlertTimer::announce,
                     [&](const Announcement &a) { announced.append(a.title); });

    store.clock.set(moment(QDate(2026, 12, 13), QTime(10, 30, 20)));
    timer.start();
    boxes.whileShown = [&] {
        EXPECT_EQ(timer.nextTickDelayMs(), 39000 + 20);
        store.clock.set(moment(QDate(2026, 12, 13), QTime(10, 31, 0)));
        timer.tick();
        EXPECT_TRUE(announced.isEmpty());
    };
    store.clock.set(moment(QDate(2026, 12, 13), QTime(10, 30, 21)));
    timer.tick();
    EXPECT_EQ(boxes.titles, QStringList{"Error Loading Holiday Information"});
    store.clock.set(moment(QDate(2026, 12, 13), QTime(10, 31, 40)));
    timer.tick();
    EXPECT_EQ(announced, QStringList{"Standup"});
}

} // namespace
