#include "support/TestStore.h"

#include "calendar/MonthCalendar.h"
#include "calendar/StoreWatch.h"
#include "notify/AnnouncementQueue.h"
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

// The store outlives the program: each run is a new calendar, watch, timer and queue of
// announcements over it, started at a moment of the test's clock; a stop is the end of a
// run. What the queue brings to the screen is told; unless the test takes them in turn,
// each one makes way for the next at once.
struct Runs {
    struct Run {
        explicit Run(Runs &runs)
            : calendar(runs.store.state), watch(runs.store.state, calendar),
              timer(runs.store.state, [this] { return watch.refresh(); })
        {
            queue.setMinimumShowMs(24 * 3600 * 1000); // until the test makes way
            QObject::connect(&timer, &DueAlertTimer::announce, &queue, &AnnouncementQueue::add);
            QObject::connect(&queue, &AnnouncementQueue::due,
                             [this, &runs](const AnnouncementQueue::Entry &shown) {
                                 onScreen = shown.number;
                                 runs.told.append(shown.announcement);
                                 timer.told(shown.announcement);
                             });
        }
        // The one on the screen makes way for the next.
        void showNext() { queue.release(onScreen); }
        void showAll()
        {
            while (queue.waiting() > 0)
                showNext();
        }

        MonthCalendar calendar;
        StoreWatch watch;
        DueAlertTimer timer;
        AnnouncementQueue queue;
        quint64 onScreen = 0;
    };

    // The store began to keep what it told at `since`.
    explicit Runs(const QDateTime &since)
    {
        store.exec(QStringLiteral("UPDATE Settings SET Value = ? WHERE Name = 'AnnouncedSince'"),
                   {AnnouncementLedger::minuteText(since)});
    }
    // As the program starts: the first balloon, then the timer, whose first tick comes a
    // second later.
    void startInTurn(const QDateTime &now)
    {
        inTurn = true;
        run.reset();
        store.clock.set(now);
        run = std::make_unique<Run>(*this);
        run->queue.add({Announcement::Kind::Started,
                        QStringLiteral("Chimewell is Now Activated"),
                        QString(),
                        {}});
        run->timer.start();
        tickAt(now.addSecs(1));
    }
    void start(const QDateTime &now)
    {
        run.reset();
        store.clock.set(now);
        run = std::make_unique<Run>(*this);
        run->timer.start();
        if (!inTurn)
            run->showAll();
    }
    void tickAt(const QDateTime &now)
    {
        store.clock.set(now);
        run->timer.tick();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        if (!inTurn)
            run->showAll();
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
    bool inTurn = false;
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
    // exactly seven days back, up to the minute before the start's: that one is due.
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
    ASSERT_EQ(missed.size(), 7 * 24);
    EXPECT_EQ(missed.first().at, at(sunday.addDays(3), 9, 0));
    EXPECT_EQ(missed.last().at, at(sunday.addDays(10), 8, 0));
    EXPECT_TRUE(missedAnnouncement(missed)->content.endsWith(QLatin1String("\nand 163 more")));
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

// What the start has to tell waits its turn behind the first balloon: the missed alerts,
// then those due in the start's own minute. A stop at any point of that queue loses none of
// them (what was not on the screen is missed at the next start) and repeats none that was.
TEST(MissedAlerts, AStopAtAnyPointOfTheStartsQueueLosesNothingAndRepeatsNothing)
{
    for (const int missedCount : {1, 2, 6}) {
        // The first balloon, the missed alerts' announcement, the two alerts of the start's
        // minute.
        for (int shown = 1; shown <= 4; ++shown) {
            SCOPED_TRACE(QStringLiteral("%1 missed, stopped after %2 shown")
                             .arg(missedCount)
                             .arg(shown)
                             .toStdString());
            Runs runs(at(sunday, 9, 0));
            QStringList expected;
            for (int i = 1; i <= missedCount; ++i) {
                runs.store.addOneTime(QStringLiteral("2026-12-13"),
                                      QStringLiteral("10:%1 AM").arg(i, 2, 10, QLatin1Char('0')),
                                      QStringLiteral("Missed %1").arg(i));
                expected << Occurrence{false, i, at(sunday, 10, i)}.key();
            }
            runs.addOneTime("2026-12-13", "10:30 AM", "Due A");
            runs.addOneTime("2026-12-13", "10:30 AM", "Due B");
            expected << Occurrence{false, missedCount + 1, at(sunday, 10, 30)}.key()
                     << Occurrence{false, missedCount + 2, at(sunday, 10, 30)}.key();

            runs.startInTurn(at(sunday, 10, 30, 10));
            for (int i = 1; i < shown; ++i)
                runs.run->showNext();
            ASSERT_EQ(runs.told.size(), shown);
            ASSERT_EQ(runs.run->queue.waiting(), 4 - shown);

            runs.startInTurn(at(sunday, 10, 32, 5));
            runs.run->showAll();
            runs.startInTurn(at(sunday, 10, 40, 0));
            runs.run->showAll();
            QStringList toldKeys;
            for (const Announcement &a : runs.told)
                for (const Occurrence &o : a.occurrences)
                    toldKeys << o.key();
            toldKeys.sort();
            expected.sort();
            EXPECT_EQ(toldKeys, expected);
            // Three first balloons, and one announcement of what the first run left.
            EXPECT_EQ(runs.told.size(), shown + 2 + (shown < 4 ? 1 : 0))
                << runs.titles().join(QLatin1Char(',')).toStdString();
        }
    }
}

// Snoozes keep the alerts' bounds: one back in the start's own minute is due, told as
// snoozed at the first tick; one back before it is missed, for seven days back to the
// minute; an older one is neither missed nor told, nor kept.
TEST(Snooze, TheStartsMinuteIsDueAndSevenDaysBoundWhatIsMissed)
{
    Runs runs(at(sunday.addDays(-30), 0, 0));
    // Each alert is 20 days old: its own minute is long past, only its snooze counts.
    const QDate old = sunday.addDays(-20);
    struct Case {
        const char *title;
        QDateTime until;
    };
    const QList<Case> cases = {
        {"In the start's minute", at(sunday, 10, 30)},
        {"Just before", at(sunday, 10, 29)},
        {"Seven days back", at(sunday.addDays(-7), 10, 30)},
        {"A minute older", at(sunday.addDays(-7), 10, 29)},
        {"Ten days back", at(sunday.addDays(-10), 10, 30)},
    };
    AnnouncementLedger ledger(*runs.store.db);
    for (int i = 0; i < cases.size(); ++i) {
        runs.store.addOneTime(old.toString(Qt::ISODate), QStringLiteral("08:00 AM"),
                              QString::fromLatin1(cases[i].title));
        ASSERT_TRUE(ledger.snooze({false, i + 1, at(old, 8, 0)}, cases[i].until));
    }
    const QDateTime start = at(sunday, 10, 30, 20);
    QStringList missed;
    for (const MissedAlert &m : missedAlerts(*runs.store.db, start))
        missed << m.occurrence.alert->AlertTitle;
    EXPECT_EQ(missed, (QStringList{"Seven days back", "Just before"}));

    runs.start(start);
    runs.tickAt(at(sunday, 10, 30, 21));
    EXPECT_EQ(runs.titles(),
              (QStringList{"2 Alerts Were Missed", "Snoozed: In the start's minute"}));
    runs.tickAt(at(sunday, 10, 31, 0));
    EXPECT_EQ(runs.told.size(), 2);
    EXPECT_TRUE(ledger.snoozes().isEmpty());
    runs.start(at(sunday, 10, 35, 0));
    EXPECT_EQ(runs.told.size(), 2);
}

// A second snooze of an occurrence whose first is still to come holds, earlier or later:
// the alert comes back at the time last chosen, once.
TEST(Snooze, TheLastChoiceHolds)
{
    struct Case {
        int first, second; // minutes
    };
    for (const Case c : {Case{60, 10}, Case{5, 60}}) {
        SCOPED_TRACE(c.first);
        Runs runs(at(sunday, 9, 0));
        runs.addOneTime("2026-12-13", "10:30 AM", "Dentist");
        runs.start(at(sunday, 10, 29, 30));
        runs.tickAt(at(sunday, 10, 30, 0));
        ASSERT_EQ(runs.titles(), QStringList{"Dentist"});
        const Announcement due = runs.told.first();
        ASSERT_EQ(snoozeAnnouncement(*runs.store.db, due,
                                     snoozedUntil({QString(), c.first}, at(sunday, 10, 30, 5))),
                  1);
        runs.tickAt(at(sunday, 10, 31, 0));
        ASSERT_EQ(snoozeAnnouncement(*runs.store.db, due,
                                     snoozedUntil({QString(), c.second}, at(sunday, 10, 31, 5))),
                  1);
        const QDateTime last = at(sunday, 10, 31).addSecs(60 * c.second);
        for (QDateTime minute = at(sunday, 10, 32); minute <= at(sunday, 11, 45);
             minute = minute.addSecs(60)) {
            runs.tickAt(minute);
            EXPECT_EQ(runs.told.size(), minute < last ? 1 : 2) << minute.toString().toStdString();
        }
        EXPECT_EQ(runs.titles().last(), QStringLiteral("Snoozed: Dentist"));
    }
}

// The missed alerts' texts, letter for letter: one alert as "Missed: TITLE" with its own
// text; several as a summary of one line each, the date as the calendar writes it, the time
// as the editor does, then the title; past five lines, how many more.
TEST(MissedAlerts, TheirTextsLetterForLetter)
{
    const QDate march(2027, 3, 3);
    const QStringList times = {"10:30 AM", "02:05 PM", "11:59 PM"};
    const QStringList titles = {"Dentist", "Call Ann", "Bins"};
    struct Case {
        int alerts;
        QString title;
        QString content;
    };
    for (const Case &c : {
             Case{1, "Missed: Dentist", "text of Dentist"},
             Case{3, "3 Alerts Were Missed",
                  "3/3/2027 10:30 AM Dentist\n3/3/2027 02:05 PM Call Ann\n"
                  "3/3/2027 11:59 PM Bins"},
             Case{7, "7 Alerts Were Missed",
                  "3/3/2027 10:30 AM Dentist\n3/3/2027 02:05 PM Call Ann\n"
                  "3/3/2027 11:59 PM Bins\n3/4/2027 10:30 AM Dentist\n"
                  "3/4/2027 02:05 PM Call Ann\nand 2 more"},
         }) {
        SCOPED_TRACE(c.alerts);
        Runs runs(at(march, 0, 0));
        for (int i = 0; i < c.alerts; ++i)
            runs.store.addOneTime(march.addDays(i / 3).toString(Qt::ISODate), times[i % 3],
                                  titles[i % 3], QStringLiteral("text of %1").arg(titles[i % 3]));
        runs.start(at(march.addDays(3), 9, 0));
        ASSERT_EQ(runs.told.size(), 1);
        EXPECT_EQ(runs.told.first().title, c.title);
        EXPECT_EQ(runs.told.first().content, c.content);
    }
}
