#include "support/TestStore.h"

#include "calendar/MonthCalendar.h"
#include "calendar/StoreWatch.h"
#include "notify/DueAlertTimer.h"
#include "notify/MissedAlerts.h"
#include "notify/SnoozeChoices.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

QDateTime at(QDate day, int h, int m, int s = 0)
{
    return moment(day, QTime(h, m, s));
}

const QDate sunday(2026, 12, 13);

// The store outlives the program: each run is a new calendar, watch and timer over it,
// started at a moment of the test's clock; a stop is the end of a run.
struct Runs {
    struct Run {
        explicit Run(Runs &runs)
            : calendar(runs.store.state), watch(runs.store.state, calendar),
              timer(runs.store.state, [this] { return watch.refresh(); })
        {
            QObject::connect(&timer, &DueAlertTimer::announce,
                             [&runs](const Announcement &a) { runs.told.append(a); });
        }
        MonthCalendar calendar;
        StoreWatch watch;
        DueAlertTimer timer;
    };

    // The store began to keep what it told at `since`.
    explicit Runs(const QDateTime &since)
    {
        store.exec(QStringLiteral("UPDATE Settings SET Value = ? WHERE Name = 'AnnouncedSince'"),
                   {AnnouncementLedger::minuteText(since)});
    }
    void start(const QDateTime &now)
    {
        run.reset();
        store.clock.set(now);
        run = std::make_unique<Run>(*this);
        run->timer.start();
    }
    void tickAt(const QDateTime &now)
    {
        store.clock.set(now);
        run->timer.tick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    }
    QStringList titles() const
    {
        QStringList list;
        for (const Announcement &a : told)
            list << a.title;
        return list;
    }
    void addOneTime(const char *date, const char *time, const char *title)
    {
        store.addOneTime(QString::fromLatin1(date), QString::fromLatin1(time),
                         QString::fromLatin1(title), QStringLiteral("text of %1").arg(title));
    }

    TestStore store;
    std::unique_ptr<Run> run;
    QList<Announcement> told;
};

} // namespace

// A stop over two alerts' minutes: the next start tells of both in one summary whose alert
// is the first; a second start in the same minute, and a crash after the start, tell
// nothing again. What fell due before the store began to keep its record is not missed.
TEST(MissedAlerts, AStopOverTwoAlertsIsToldOnceAtTheNextStart)
{
    Runs runs(at(sunday, 9, 0));
    runs.addOneTime("2026-12-13", "08:59 AM", "Before the record");
    runs.addOneTime("2026-12-13", "10:00 AM", "Dentist");
    runs.addOneTime("2026-12-13", "10:05 AM", "Call");
    runs.addOneTime("2026-12-13", "10:12 AM", "Later");
    runs.start(at(sunday, 9, 58, 30));
    runs.tickAt(at(sunday, 9, 58, 31));
    runs.tickAt(at(sunday, 9, 59, 0));
    EXPECT_TRUE(runs.told.isEmpty());

    runs.start(at(sunday, 10, 10, 20));
    ASSERT_EQ(runs.titles(), QStringList{"2 Alerts Were Missed"});
    const Announcement &summary = runs.told.first();
    EXPECT_EQ(summary.kind, Announcement::Kind::Missed);
    EXPECT_EQ(summary.content,
              QStringLiteral("12/13/2026 10:00 AM Dentist\n12/13/2026 10:05 AM Call"));
    EXPECT_EQ(summary.alert.AlertTitle, QStringLiteral("Dentist"));
    EXPECT_EQ(summary.alert.RecNo, 2);

    runs.start(at(sunday, 10, 10, 50));
    runs.tickAt(at(sunday, 10, 10, 51));
    runs.tickAt(at(sunday, 10, 12, 0));
    EXPECT_EQ(runs.titles(), (QStringList{"2 Alerts Were Missed", "Later"}));
    // Killed after telling Later: the next start has nothing to tell.
    runs.start(at(sunday, 10, 13, 5));
    EXPECT_EQ(runs.told.size(), 2);
}

// A restart in the minute an alert was told, and a clock set back after it, tell it again
// never; one alert missed is told on its own, with its own text.
TEST(MissedAlerts, ARestartOrAClockSetBackNeverTellsAnAlertTwice)
{
    Runs runs(at(sunday, 9, 0));
    runs.addOneTime("2026-12-13", "10:31 AM", "Standup");
    runs.addOneTime("2026-12-13", "10:40 AM", "Missed once");
    runs.start(at(sunday, 10, 30, 20));
    runs.tickAt(at(sunday, 10, 30, 21));
    runs.tickAt(at(sunday, 10, 31, 0));
    runs.start(at(sunday, 10, 31, 30));
    runs.tickAt(at(sunday, 10, 31, 31));
    runs.tickAt(at(sunday, 10, 32, 0));
    EXPECT_EQ(runs.titles(), QStringList{"Standup"});
    runs.tickAt(at(sunday, 10, 30, 0)); // the clock goes back
    runs.tickAt(at(sunday, 10, 31, 0));
    runs.tickAt(at(sunday, 10, 32, 0));
    EXPECT_EQ(runs.titles(), QStringList{"Standup"});

    runs.start(at(sunday, 10, 45, 0));
    ASSERT_EQ(runs.titles(), (QStringList{"Standup", "Missed: Missed once"}));
    EXPECT_EQ(runs.told.last().content, QStringLiteral("text of Missed once"));
}

// The summary's text by how many were missed, oldest first: one line each, at most five,
// then how many more; a stop over midnight, and a stop of ten days bounded to the last
// seven.
TEST(MissedAlerts, TheSummaryListsTheOldestFirstAndBoundsItsLines)
{
    struct Case {
        int missed;
        QString title;
        QString lastLine;
    };
    for (const Case &c :
         {Case{1, "Missed: A1", ""}, Case{2, "2 Alerts Were Missed", "A2"},
          Case{5, "5 Alerts Were Missed", "A5"}, Case{6, "6 Alerts Were Missed", "and 1 more"}}) {
        SCOPED_TRACE(c.missed);
        Runs runs(at(sunday, 0, 0));
        // Half of them before midnight, the rest after it.
        for (int i = 1; i <= c.missed; ++i) {
            const bool beforeMidnight = i <= c.missed / 2;
            runs.store.addOneTime(
                (beforeMidnight ? sunday : sunday.addDays(1)).toString(Qt::ISODate),
                QStringLiteral("%1:%2 %3")
                    .arg(beforeMidnight ? "11" : "01")
                    .arg(i, 2, 10, QLatin1Char('0'))
                    .arg(beforeMidnight ? "PM" : "AM"),
                QStringLiteral("A%1").arg(i));
        }
        const auto missed = missedAlerts(*runs.store.db, at(sunday.addDays(1), 2, 0));
        ASSERT_EQ(missed.size(), c.missed);
        const auto announcement = missedAnnouncement(missed);
        ASSERT_TRUE(announcement);
        EXPECT_EQ(announcement->title, c.title);
        EXPECT_EQ(announcement->alert.AlertTitle, QStringLiteral("A1"));
        const QStringList lines = announcement->content.split(QLatin1Char('\n'));
        if (c.missed > 1) {
            EXPECT_EQ(lines.size(), std::min(c.missed, 6));
            EXPECT_TRUE(lines.last().endsWith(c.lastLine)) << lines.last().toStdString();
            EXPECT_TRUE(lines.first().endsWith(QLatin1String(" A1")));
        }
    }

    // Hourly for a month; a stop of ten days shows the last seven, from the hour of
    // exactly seven days back, and the minute of the start itself.
    Runs runs(at(sunday, 0, 0));
    runs.store.addRecurring({.date = QStringLiteral("2026-12-01"),
                             .time = QStringLiteral("12:00 AM"),
                             .endDate = QStringLiteral("2026-12-31"),
                             .endTime = QStringLiteral("11:00 PM"),
                             .frequency = 1,
                             .interval = 2,
                             .title = QStringLiteral("Hourly")});
    const QDateTime start = at(sunday.addDays(10), 9, 0, 30);
    const auto missed = missedAlerts(*runs.store.db, start);
    ASSERT_EQ(missed.size(), 7 * 24 + 1);
    EXPECT_EQ(missed.first().at, at(sunday.addDays(3), 9, 0));
    EXPECT_EQ(missed.last().at, at(sunday.addDays(10), 9, 0));
    EXPECT_TRUE(missedAnnouncement(missed)->content.endsWith(QLatin1String("\nand 164 more")));
}

// Each choice puts the announcement off from the minute it was chosen in, across midnight
// and noon.
TEST(Snooze, EachChoicePutsOffToItsMinute)
{
    const QDateTime late = at(sunday, 23, 55, 40);
    QStringList got;
    for (const SnoozeChoice &choice : snoozeChoices())
        got << choice.caption + QLatin1Char('=') +
                   snoozedUntil(choice, late).toString(QStringLiteral("MM-dd HH:mm"));
    EXPECT_EQ(got, (QStringList{"5 Minutes=12-14 00:00", "10 Minutes=12-14 00:05",
                                "15 Minutes=12-14 00:10", "30 Minutes=12-14 00:25",
                                "1 Hour=12-14 00:55", "Same Time Tomorrow=12-14 23:55"}));
    EXPECT_EQ(snoozedUntil(quickSnooze(), at(sunday, 11, 50, 59)), at(sunday, 12, 0));
}

// A snooze comes back at its minute, marked, across midnight and a restart; one that fell
// due while the program was stopped is missed; that of an alert changed or deleted
// meanwhile is dropped.
TEST(Snooze, ASnoozedAlertComesBackAtItsMinuteAcrossMidnightAndARestart)
{
    Runs runs(at(sunday, 9, 0));
    runs.addOneTime("2026-12-13", "11:55 PM", "Night");
    runs.addOneTime("2026-12-13", "11:56 PM", "Stopped over");
    runs.addOneTime("2026-12-13", "11:57 PM", "Changed");
    runs.addOneTime("2026-12-13", "11:58 PM", "Deleted");
    runs.start(at(sunday, 23, 54, 30));
    runs.tickAt(at(sunday, 23, 54, 31));
    runs.tickAt(at(sunday, 23, 58, 0));
    ASSERT_EQ(runs.told.size(), 4);
    const auto snooze = [&](int i, int minutes) {
        const SnoozeChoice choice{QString(), minutes};
        EXPECT_EQ(snoozeAnnouncement(*runs.store.db, runs.told.at(i),
                                     snoozedUntil(choice, runs.store.clock.now())),
                  1);
    };
    snooze(0, 10); // 00:08
    snooze(1, 5);  // 00:03, while stopped
    snooze(2, 15); // 00:13
    snooze(3, 15); // 00:13
    runs.store.exec(QStringLiteral("UPDATE Alerts SET AlertContent = 'new' WHERE RecNo = 3"));
    runs.store.exec(QStringLiteral("DELETE FROM Alerts WHERE RecNo = 4"));
    runs.told.clear();

    runs.start(at(sunday.addDays(1), 0, 5, 10)); // stopped from 23:58 to 00:05
    ASSERT_EQ(runs.titles(), QStringList{"Missed: Stopped over"});
    runs.tickAt(at(sunday.addDays(1), 0, 5, 11));
    runs.tickAt(at(sunday.addDays(1), 0, 7, 0));
    EXPECT_EQ(runs.told.size(), 1);
    runs.tickAt(at(sunday.addDays(1), 0, 8, 0));
    ASSERT_EQ(runs.titles(), (QStringList{"Missed: Stopped over", "Snoozed: Night"}));
    EXPECT_EQ(runs.told.last().kind, Announcement::Kind::Snoozed);
    EXPECT_EQ(runs.told.last().alert.AlertDate, sunday);
    runs.tickAt(at(sunday.addDays(1), 0, 20, 0));
    EXPECT_EQ(runs.told.size(), 2);
    EXPECT_TRUE(AnnouncementLedger(*runs.store.db).snoozes().isEmpty());

    runs.start(at(sunday.addDays(1), 0, 30, 0));
    EXPECT_EQ(runs.told.size(), 2);
}
