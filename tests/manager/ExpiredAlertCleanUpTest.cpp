/*
 * Tests for the clean-up of expired alerts: each test fills a TestStore with alerts, picks a kind
 * with opCleanUpAlertsMouseUp, queues answers for the message boxes, then calls cmdCleanupClick.
 * Each test then checks the outcome and the removed counts. It also checks which rows remain,
 * compared whole through StoredRows, the boxes shown in order, and how often the calendar and list
 * callbacks ran. Answers must be queued before the click that raises the boxes.
 */
#include "manager/StoredRows.h"
#include "support/TestStore.h"

#include "manager/AlertManagerModel.h"
#include "manager/ExpiredAlertCleanUp.h"

#include <gtest/gtest.h>

namespace {

using Answer = MessageBoxes::Answer;

// Titles by which the boxes expected next are queued with their answers.
const QString cleanUpTitle = QStringLiteral("Alert Clean Up");
const QString doneTitle = QStringLiteral("Maintenance Performed");

// Today is 12/13/2026, 10:30 in the morning (the FakeClock's default).
void addExpiring(TestStore &store)
{
    // Its 08:00 has passed, but it is today, not a whole day before today, so every clean-up keeps
    // it.
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("08:00 AM"),
                     QStringLiteral("today, an hour already past"));
    store.addOneTime(QStringLiteral("2026-12-12"), QStringLiteral("11:59 PM"),
                     QStringLiteral("yesterday"));
    store.addOneTime(QStringLiteral("2020-01-01"), QStringLiteral("08:00 AM"),
                     QStringLiteral("long ago"));
    // Ends today at 08:00, before the clock's 10:30; being today, it is kept like the one-time
    // alert above.
    store.addRecurring({.date = QStringLiteral("2020-01-01"),
                        .time = QStringLiteral("08:00 AM"),
                        .endDate = QStringLiteral("2026-12-13"),
                        .endTime = QStringLiteral("08:00 AM"),
                        .frequency = 1,
                        .interval = 3,
                        .title = QStringLiteral("ends today")});
    // Begun and ended on different days; only its end date decides that it is removed.
    store.addRecurring({.date = QStringLiteral("2020-01-01"),
                        .time = QStringLiteral("08:00 AM"),
                        .endDate = QStringLiteral("2026-12-12"),
                        .endTime = QStringLiteral("11:59 PM"),
                        .frequency = 1,
                        .interval = 3,
                        .title = QStringLiteral("ended yesterday, begun long ago")});
    // Begun and ended on the same day before today, so it is the second recurring alert removed.
    store.addRecurring({.date = QStringLiteral("2026-12-12"),
                        .time = QStringLiteral("08:00 AM"),
                        .endDate = QStringLiteral("2026-12-12"),
                        .endTime = QStringLiteral("08:00 PM"),
                        .frequency = 1,
                        .interval = 2,
                        .title = QStringLiteral("ended yesterday, begun yesterday")});
}

struct CleanUp {
    TestStore store;
    int calendarFills = 0;
    int listFills = 0;
    // Members initialize in declaration order, so store and both counters exist before cleanUp
    // takes store.state and the lambdas that capture this.
    ExpiredAlertCleanUp cleanUp{store.state, [this] { ++calendarFills; }, [this] { ++listFills; }};
};

TEST(ExpiredAlertCleanUp, RemovesWholeDaysBeforeTodayOfTheKindReleased)
{
    // One row per kind: the last in-range release picks it, with 0 for recurring, 1 for both and 2
    // for one-time. For example {1, 2} ends on 2, so the question names One Time alerts.
    struct Case {
        QList<int> releases; // mouse releases on OpCleanUpAlerts, in order
        QString question;
        // Indexes refer to the snapshots taken before the clean-up.
        QList<int> oneTimeKept, recurringKept; // indexes into the rows as stored
        int oneTimeRemoved, recurringRemoved;
    };
    const Case cases[] = {
        {{1, 2}, "Delete One Time Alerts That Have Expired?", {0}, {0, 1, 2}, 2, 0},
        {{0}, "Delete Recurring Alerts That Have Expired?", {0, 1, 2}, {0}, 0, 2},
        {{2, 1}, "Delete Both Alerts That Have Expired?", {0}, {0}, 2, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.question.toStdString());
        // A fresh store per case, so no case sees another's deletions.
        CleanUp t;
        addExpiring(t.store);
        // Snapshots of every column, so the rows kept must match the originals whole, not just by
        // count.
        const QStringList oneTime = storedOneTimeAlerts(*t.store.db);
        const QStringList recurring = storedRecurringAlerts(*t.store.db);
        for (int index : c.releases)
            t.cleanUp.opCleanUpAlertsMouseUp(index);
        t.store.boxes.expect(cleanUpTitle, Answer::Yes);
        t.store.boxes.expect(doneTitle);

        // Each kind removes two rows: the yesterday and long-ago one-time alerts, or the two
        // recurring alerts that ended yesterday.
        const auto result = t.cleanUp.cmdCleanupClick();
        EXPECT_EQ(result.outcome, ExpiredAlertCleanUp::Outcome::Done);
        EXPECT_EQ(result.removed.oneTime, c.oneTimeRemoved);
        EXPECT_EQ(result.removed.recurring, c.recurringRemoved);
        QStringList oneTimeKept, recurringKept;
        for (int i : c.oneTimeKept)
            oneTimeKept << oneTime.at(i);
        for (int i : c.recurringKept)
            recurringKept << recurring.at(i);
        EXPECT_EQ(storedOneTimeAlerts(*t.store.db), oneTimeKept);
        EXPECT_EQ(storedRecurringAlerts(*t.store.db), recurringKept);

        // One question and one completion message, then the grid and the list refill.
        const auto &shown = t.store.boxes.shown;
        // ASSERT rather than EXPECT, so that shown[1] is never read out of range.
        ASSERT_EQ(shown.size(), 2);
        EXPECT_EQ(shown[0].text, c.question);
        EXPECT_EQ(shown[0].title, QLatin1String("Alert Clean Up"));
        EXPECT_EQ(shown[0].icon, MessageBoxes::Icon::Question);
        EXPECT_EQ(shown[0].buttons, MessageBoxes::Buttons::YesNo);
        EXPECT_EQ(shown[1].text, QLatin1String("The Specified Expired Alerts Have Been Removed"));
        EXPECT_EQ(shown[1].title, QLatin1String("Maintenance Performed"));
        EXPECT_EQ(shown[1].icon, MessageBoxes::Icon::Information);
        EXPECT_EQ(shown[1].buttons, MessageBoxes::Buttons::Ok);
        // Each callback runs exactly once after a successful clean-up.
        EXPECT_EQ(t.calendarFills, 1);
        EXPECT_EQ(t.listFills, 1);
    }
}

// Both tables change together or not at all: a clean-up the store refuses is told in a
// box of its own, every time; nothing is removed, and neither the calendar nor the list is
// refilled.
TEST(ExpiredAlertCleanUp, BothTablesChangeTogetherOrNotAtAllAndEveryFailureIsTold)
{
    CleanUp t;
    addExpiring(t.store);
    // The trigger aborts any delete on MultiAlerts, so with Both chosen the statement that removes
    // expired rows from that table fails partway through the clean-up.
    t.store.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON MultiAlerts "
                                "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
    const QStringList oneTime = storedOneTimeAlerts(*t.store.db);
    // Release 1 chooses Both, so the one-time deletion could happen before the refused one.
    t.cleanUp.opCleanUpAlertsMouseUp(1);
    // Two attempts show that a second failure is still reported in its own box, not suppressed
    // after the first.
    for (int attempt = 0; attempt < 2; ++attempt) {
        t.store.boxes.expect(cleanUpTitle, Answer::Yes);
        t.store.boxes.expect(QStringLiteral("Expired Alerts Not Removed"));
        EXPECT_EQ(t.cleanUp.cmdCleanupClick().outcome, ExpiredAlertCleanUp::Outcome::Failed);
        EXPECT_TRUE(t.store.boxes.shown.last().text.startsWith(
            QStringLiteral("The expired alerts were not removed: the alert store %1 ")
                .arg(t.store.path)));
    }
    // The one-time rows are unchanged, so the one-time deletion was undone along with the refused
    // one.
    EXPECT_EQ(storedOneTimeAlerts(*t.store.db), oneTime); // Both: the one-time ones stay too
    EXPECT_EQ(t.calendarFills, 0);
    EXPECT_EQ(t.listFills, 0);
}

TEST(ExpiredAlertCleanUp, NoRemovesNothingAndStillRefillsTheList)
{
    CleanUp t;
    addExpiring(t.store);
    const QStringList oneTime = storedOneTimeAlerts(*t.store.db);
    // Before any release the kind defaults to One Time.
    EXPECT_EQ(t.cleanUp.Tag(), QLatin1String("One Time"));
    // Out of range, so the kind stays One Time, as the question below confirms.
    t.cleanUp.opCleanUpAlertsMouseUp(7); // not an option: the kind stays
    t.store.boxes.expect(cleanUpTitle, Answer::No);
    EXPECT_EQ(t.cleanUp.cmdCleanupClick().outcome, ExpiredAlertCleanUp::Outcome::Declined);
    // Only the question appears on No; no completion box follows.
    EXPECT_EQ(t.store.boxes.shown.size(), 1);
    EXPECT_EQ(t.store.boxes.shown[0].text,
              QLatin1String("Delete One Time Alerts That Have Expired?"));
    EXPECT_EQ(storedOneTimeAlerts(*t.store.db), oneTime);
    EXPECT_EQ(t.calendarFills, 0);
    // Declining still refills the list once but leaves the calendar alone.
    EXPECT_EQ(t.listFills, 1);
}

TEST(ExpiredAlertCleanUp, TellsItIsDoneWhenNothingHadExpired)
{
    CleanUp t;
    // Only an alert from today exists, so there is nothing to remove.
    t.store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("08:00 AM"),
                       QStringLiteral("today"));
    t.cleanUp.opCleanUpAlertsMouseUp(1);
    t.store.boxes.expect(cleanUpTitle, Answer::Yes);
    t.store.boxes.expect(doneTitle);
    const auto result = t.cleanUp.cmdCleanupClick();
    // An empty clean-up still counts as Done and still shows the completion box.
    EXPECT_EQ(result.outcome, ExpiredAlertCleanUp::Outcome::Done);
    EXPECT_EQ(result.removed.oneTime + result.removed.recurring, 0);
    ASSERT_EQ(t.store.boxes.shown.size(), 2);
    EXPECT_EQ(t.store.boxes.shown[1].title, QLatin1String("Maintenance Performed"));
}

TEST(ExpiredAlertCleanUp, TheManagerRefillsTheListItShows)
{
    TestStore store;
    addExpiring(store);
    int calendarFills = 0;
    // The model is given no list callback of its own, so the list refill it shows must come
    // through its own cleanUp().
    AlertManagerModel model(store.state, {}, [&] { ++calendarFills; });
    model.opAlertTypeMouseUp(1);
    // Type 1 lists three rows, as many as the recurring alerts addExpiring stores.
    ASSERT_EQ(model.rows().size(), 3);
    // Release 0 chooses the recurring kind.
    model.cleanUp().opCleanUpAlertsMouseUp(0);
    store.boxes.expect(cleanUpTitle, Answer::Yes);
    store.boxes.expect(doneTitle);
    model.cleanUp().cmdCleanupClick();
    // The chosen type survives the refill, and the list now holds only the recurring alert that
    // ends today.
    EXPECT_EQ(model.OpAlertType(), 1);
    ASSERT_EQ(model.rows().size(), 1);
    EXPECT_EQ(model.rows().first().subItems.at(1), QLatin1String("ends today"));
    EXPECT_EQ(calendarFills, 1);
}

} // namespace
