/*
 * Drives AlertManagerModel, the list behind the alert manager, over a test store with a real
 * MonthCalendar and DueAlertTimer sharing one SharedState. The Manager fixture records what the
 * editor callback is opened on and counts calendar refills and listFilled signals. It can also
 * make the timer announce an alert of today. HookedMessageBoxes lets a test run that tick, or any
 * other step, while a Yes/No question is open. Tests cover sort order and direction, the columns
 * of each list, how a row loads into the chosen alert, what Modify selects afterwards, and each
 * outcome of Delete.
 */
#include "manager/StoredRows.h"
#include "support/TestStore.h"

#include "calendar/MonthCalendar.h"
#include "manager/AlertDeletion.h"
#include "manager/AlertManagerModel.h"
#include "notify/DueAlertTimer.h"
#include "store/CurrentAlertRoutines.h"

#include <gtest/gtest.h>

namespace {

using Outcome = AlertManagerModel::DeleteOutcome;

// FakeMessageBoxes, as strict, that also runs a step while a question waits: the due-alert
// timer fires then too.
class HookedMessageBoxes final : public MessageBoxes
{
public:
    // The fake answers and records the box first, then the hook runs, so a test sees the question
    // shown before whatever the step changes.
    Answer show(const QString &text, const QString &title, Icon icon, Buttons buttons) override
    {
        const Answer answer = m_boxes.show(text, title, icon, buttons);
        // Only Yes/No questions run the hook; warnings and error boxes do not.
        if (buttons == Buttons::YesNo && whileAsking)
            whileAsking();
        return answer;
    }

    void expect(const QString &title, Answer answer = Answer::Ok) { m_boxes.expect(title, answer); }
    const QList<FakeMessageBoxes::Box> &shown() const { return m_boxes.shown; }

    // Left empty, a question runs no step.
    std::function<void()> whileAsking;

private:
    FakeMessageBoxes m_boxes;
};

const QString confirmDelete = QStringLiteral("Confirm Delete");

// A manager over a fresh store; the editor does what a test gives it.
struct Manager {
    // Members initialize in declaration order: state needs the store's db and boxes, and the
    // model, calendar and timer need state, so this order must stay.
    TestStore store;
    HookedMessageBoxes boxes;
    SharedState state{*store.db, store.clock, boxes};
    // The editor's part: gets the alert it is opened on, gives the one it stored.
    std::function<std::optional<AlertRecord>(const AlertRecord &)> editor;
    QList<AlertRecord> editorOpenedOn;
    int calendarFills = 0;
    int listFills = 0;
    // The second callback is the model's way to refill the calendar; here it only counts the
    // calls.
    AlertManagerModel model{state,
                            [this](const AlertRecord &alert) -> std::optional<AlertRecord> {
                                editorOpenedOn.append(alert);
                                return editor ? editor(alert) : std::nullopt;
                            },
                            [this] { ++calendarFills; }};
    // The calendar and its due-alert timer, running under the manager as in the program.
    MonthCalendar calendar{state};
    // The timer's callback returns true on every call.
    DueAlertTimer timer{state, [] { return true; }};

    Manager()
    {
        QObject::connect(&model, &AlertManagerModel::listFilled, [this] { ++listFills; });
    }

    // subItems index 1 is the Title column, after the time, for example {"08:05 PM", "Dentist"}.
    QStringList titles() const
    {
        QStringList out;
        for (const ManagerRow &row : model.rows())
            out << row.subItems.at(1);
        return out;
    }
    // Empty when no row is selected, that is when selectedRow() is -1.
    QString selectedTag() const
    {
        return model.selectedRow() < 0 ? QString() : model.rows().at(model.selectedRow()).Tag;
    }
    // Searches one-time alerts before recurring ones and returns the first title match; both
    // tables number from 1 on their own, and 0 means no match.
    int recNoOf(const QString &title) const
    {
        for (const OneTimeAlertRow &r : store.db->allOneTimeAlerts())
            if (r.AlertTitle == title)
                return r.RecNo;
        for (const RecurringAlertRow &r : store.db->allRecurringAlerts())
            if (r.AlertTitle == title)
                return r.RecNo;
        return 0;
    }
    // The due-alert timer's tick in the minute of an alert of today (the calendar brought
    // to today first, as the program's start-up does): it announces the alert. Returns
    // the titles announced.
    QStringList tickAt(QTime minute)
    {
        // The calendar goes to today only on the first tick, when LastNowDate is still unset.
        if (!state.LastNowDate.isValid())
            calendar.GoToNow();
        timer.start(); // in the minute before, once
        store.clock.set(moment(store.clock.today(), minute));
        QStringList announced;
        // Connected for this one tick and disconnected after it, so announcements from later ticks
        // are not added to this list.
        const QMetaObject::Connection heard = QObject::connect(
            &timer, &DueAlertTimer::announce, [&](const Announcement &a) { announced << a.title; });
        timer.tick();
        QObject::disconnect(heard);
        return announced;
    }
    void timerAnnounces(const QString &title, QTime minute)
    {
        EXPECT_EQ(tickAt(minute), QStringList{title});
    }
};

// Two one-time alerts share 10 December to test a tie, and titles mix upper and lower case to test
// the title sort.
void addSortable(TestStore &store)
{
    store.addOneTime(QStringLiteral("2026-12-10"), QStringLiteral("09:00 AM"),
                     QStringLiteral("banana"));
    store.addOneTime(QStringLiteral("2026-12-12"), QStringLiteral("08:00 AM"),
                     QStringLiteral("Cherry"));
    store.addOneTime(QStringLiteral("2026-12-10"), QStringLiteral("07:00 PM"),
                     QStringLiteral("apple"));
    store.addOneTime(QStringLiteral("2026-11-30"), QStringLiteral("10:00 AM"),
                     QStringLiteral("Date"));
    store.addRecurring({.date = QStringLiteral("2026-12-01"),
                        .time = QStringLiteral("08:00 PM"),
                        .endDate = QStringLiteral("2027-01-31"),
                        .endTime = QStringLiteral("08:00 PM"),
                        .frequency = 2,
                        .interval = 3,
                        .title = QStringLiteral("Water")});
    store.addRecurring({.date = QStringLiteral("2026-11-01"),
                        .time = QStringLiteral("09:00 AM"),
                        .endDate = QStringLiteral("2027-06-30"),
                        .endTime = QStringLiteral("09:00 AM"),
                        .frequency = 1,
                        .interval = 5,
                        .title = QStringLiteral("Rent")});
}

TEST(AlertManagerModel, SortSequences)
{
    Manager m;
    addSortable(m.store);
    const QStringList byDateDesc{"Cherry", "apple", "banana", "Date"}; // ties: later RecNo first
    const QStringList byDateAsc{"Date", "banana", "apple", "Cherry"};
    // fills says whether the step emits listFilled exactly once, and titles is the list order
    // expected after it.
    struct Step {
        const char *what;
        std::function<void(AlertManagerModel &)> act;
        QStringList titles;
        QString sortColumn;
        bool descending;
        bool fills;
    };
    // Descending by title gives Date, Cherry, banana, apple, so case is ignored. Every and Time
    // Period neither sort nor refill, but each flips the direction, which the next fill then uses
    // on AlertDate.
    const Step steps[] = {
        {"the window opens", [](auto &w) { w.Activate(); }, byDateDesc, "AlertDate", true, true},
        {"Set Date", [](auto &w) { w.columnClick(0); }, byDateAsc, "AlertDate", false, true},
        {"Set Date again", [](auto &w) { w.columnClick(0); }, byDateDesc, "AlertDate", true, true},
        {"Title keeps the direction", [](auto &w) { w.columnClick(2); },
         QStringList{"Date", "Cherry", "banana", "apple"}, "AlertTitle", true, true},
        {"Recurring Alerts", [](auto &w) { w.opAlertTypeMouseUp(1); }, QStringList{"Water", "Rent"},
         "AlertTitle", true, true},
        {"Alert End Date", [](auto &w) { w.columnClick(3); }, QStringList{"Rent", "Water"},
         "AlertEndDate", true, true},
        {"One Time Alerts sorts by AlertDate for the end date",
         [](auto &w) { w.opAlertTypeMouseUp(0); }, byDateDesc, "AlertEndDate", true, true},
        {"Recurring Alerts keep the end date", [](auto &w) { w.opAlertTypeMouseUp(1); },
         QStringList{"Rent", "Water"}, "AlertEndDate", true, true},
        {"Every sorts nothing", [](auto &w) { w.columnClick(5); }, QStringList{"Rent", "Water"}, "",
         true, false},
        {"Time Period as well, and flips", [](auto &w) { w.columnClick(6); },
         QStringList{"Rent", "Water"}, "", false, false},
        {"the next fill sorts by AlertDate, flipped", [](auto &w) { w.opAlertTypeMouseUp(0); },
         byDateAsc, "AlertDate", false, true},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        const int fillsBefore = m.listFills;
        step.act(m.model);
        EXPECT_EQ(m.titles(), step.titles);
        EXPECT_EQ(m.model.SortColumn(), step.sortColumn);
        EXPECT_EQ(m.model.SortDescending(), step.descending);
        // Compares the change in fills, since each Activate or list switch may fill the list.
        EXPECT_EQ(m.listFills - fillsBefore, step.fills ? 1 : 0);
    }
}

TEST(AlertManagerModel, ASortKeepsTheChosenAlertChosen)
{
    Manager m;
    addSortable(m.store);
    m.model.Activate();
    // Descending by date, the rows are Cherry, apple, banana and Date, so row 2 is banana.
    m.model.rowClick(2);
    ASSERT_EQ(m.model.chosenAlert().AlertTitle, QLatin1String("banana"));
    const QString text = m.model.txtContent();
    // Date, Title, Time and Title again, the second Title click flipping the direction; the chosen
    // alert and its text must follow banana each time.
    for (int column : {0, 2, 1, 2}) {
        SCOPED_TRACE(column);
        m.model.columnClick(column);
        ASSERT_GE(m.model.selectedRow(), 0);
        EXPECT_EQ(m.titles().at(m.model.selectedRow()), QLatin1String("banana"));
        EXPECT_EQ(m.model.chosenAlert().AlertTitle, QLatin1String("banana"));
        EXPECT_EQ(m.model.txtContent(), text);
    }
    // Another list chooses its first row.
    m.model.opAlertTypeMouseUp(1);
    ASSERT_EQ(m.model.selectedRow(), 0);
    const QString first = m.titles().at(0);
    // Clicking End Date twice flips the direction, and the first row's alert must stay selected
    // both times.
    for (int column : {3, 3}) {
        m.model.columnClick(column);
        EXPECT_EQ(m.titles().at(m.model.selectedRow()), first);
    }
}

TEST(AlertManagerModel, ColumnsComeAndGoWithTheRecurringList)
{
    Manager m;
    m.store.addOneTime(QStringLiteral("2026-12-20"), QStringLiteral("09:00 AM"),
                       QStringLiteral("Alpha"), QStringLiteral("a"));
    m.model.Activate();
    EXPECT_EQ(m.model.columns(), ManagerColumns::common());
    const int alpha = m.recNoOf(QStringLiteral("Alpha"));

    // No recurring alerts: the list is empty, keeps three columns, and the alert and its
    // text stay loaded.
    m.model.opAlertTypeMouseUp(1);
    EXPECT_EQ(m.model.OpAlertType(), 1);
    EXPECT_TRUE(m.model.rows().isEmpty());
    EXPECT_EQ(m.model.columns().size(), 3);
    EXPECT_EQ(m.model.selectedRow(), -1);
    // The chosen alert stays Alpha even though the list it came from is not shown.
    EXPECT_EQ(m.model.chosenAlert().RecNo, alpha);
    // A column click on the empty recurring list still leaves the three one-time columns.
    m.model.columnClick(1);
    EXPECT_EQ(m.model.columns().size(), 3);

    m.store.addRecurring({.date = QStringLiteral("2026-12-01"),
                          .time = QStringLiteral("08:00 PM"),
                          .endDate = QStringLiteral("2027-01-31"),
                          .endTime = QStringLiteral("08:00 PM"),
                          .frequency = 2,
                          .interval = 3,
                          .title = QStringLiteral("Water")});
    m.model.opAlertTypeMouseUp(1);
    QStringList keys, headers;
    QList<int> widths;
    for (const ManagerColumn &c : m.model.columns()) {
        keys << c.key;
        headers << c.header;
        widths << c.widthTwips;
    }
    EXPECT_EQ(keys, (QStringList{"AlertDate", "AlertTime", "AlertTitle", "AlertEndDate",
                                 "AlertEndTime", "", "", ""}));
    EXPECT_EQ(headers, (QStringList{"Set Date", "Set Time", "Title", "Alert End Date",
                                    "Alert End Time", "Every", "Time Period", ""}));
    // Set Date, Set Time and Title have fixed widths in twips, the next four the default width,
    // and the last has zero width.
    const int d = ManagerColumn::defaultWidth;
    EXPECT_EQ(widths, (QList<int>{1035, 945, 3795, d, d, d, d, 0}));

    m.model.opAlertTypeMouseUp(0);
    EXPECT_EQ(m.model.columns(), ManagerColumns::common());
    EXPECT_EQ(m.model.OpAlertType(), 0);
}

TEST(AlertManagerModel, RowsShowTheirAlertAndAClickLoadsIt)
{
    Manager m;
    m.store.addOneTime(QStringLiteral("2026-12-05"), QStringLiteral("08:05 PM"),
                       QStringLiteral("Dentist"), QStringLiteral("Bring the card"));
    m.store.addRecurring({.date = QStringLiteral("2027-01-05"),
                          .time = QStringLiteral("08:00 PM"),
                          .endDate = QStringLiteral("2027-01-20"),
                          .endTime = QStringLiteral("08:00:00 PM"),
                          .frequency = 2,
                          .interval = 3,
                          .title = QStringLiteral("Water plants")});
    m.store.exec(QStringLiteral("UPDATE MultiAlerts SET AlertContent=?"),
                 {QStringLiteral("Fill the can")});

    m.model.Activate();
    ASSERT_EQ(m.model.rows().size(), 1);
    const ManagerRow &once = m.model.rows().first();
    // The row key and Tag write the date unpadded as M/D/YYYY, while the shown text pads it as
    // MM/DD/YYYY.
    EXPECT_EQ(once.key, QLatin1String("12/5/2026 08:05 PM Dentist"));
    EXPECT_EQ(once.Tag, once.key);
    EXPECT_EQ(once.text, QLatin1String("12/05/2026"));
    EXPECT_EQ(once.subItems, (QStringList{"08:05 PM", "Dentist"}));
    const AlertRecord &c = m.model.chosenAlert();
    EXPECT_EQ(c.ModifyMode, 1);
    EXPECT_EQ(c.AlertMonth, 12);
    EXPECT_EQ(c.AlertYear, 2026);
    EXPECT_EQ(c.AlertDate, QDate(2026, 12, 5));
    EXPECT_EQ(c.AlertEndDate, zeroDate());
    // The loaded alert holds its time in 24-hour form, "20:05", and the key uses that form, unlike
    // the row's Tag.
    EXPECT_EQ(c.AlertTime, QLatin1String("20:05"));
    // A one-time alert loads with the zero date as its end and an end time of "12:00:00 AM".
    EXPECT_EQ(c.AlertEndTime, QLatin1String("12:00:00 AM"));
    EXPECT_EQ(c.AlertContent, QLatin1String("Bring the card"));
    EXPECT_EQ(c.RecNo, m.recNoOf(QStringLiteral("Dentist")));
    EXPECT_FALSE(c.MultiAlert);
    EXPECT_EQ(c.Key, QLatin1String("12/5/2026 20:05 Dentist"));
    EXPECT_EQ(m.model.txtContent(), QLatin1String("Bring the card"));

    m.model.opAlertTypeMouseUp(1);
    ASSERT_EQ(m.model.rows().size(), 1);
    const ManagerRow &repeat = m.model.rows().first();
    // The key of a recurring row leaves out the time, but its Tag includes it.
    EXPECT_EQ(repeat.key, QLatin1String("1/5/2027 Water plants"));
    EXPECT_EQ(repeat.Tag, QLatin1String("1/5/2027 08:00 PM Water plants"));
    EXPECT_EQ(repeat.text, QLatin1String("01/05/2027"));
    // After the end date and time come the frequency 2, the unit 3 shown as "Day(s)", and the
    // value 3.
    EXPECT_EQ(repeat.subItems, (QStringList{"08:00 PM", "Water plants", "1/20/2027", "08:00:00 PM",
                                            "2", "Day(s)", "3"}));
    // Filling the recurring list files that row in MonthAlerts under its Tag, with frequency and
    // interval kept as floats.
    EXPECT_EQ(m.state.MonthAlerts.keys(), QStringList{repeat.Tag});
    const clsAlert &filed = *m.state.MonthAlerts.item(repeat.Tag);
    EXPECT_EQ(filed.Key, repeat.Tag);
    EXPECT_EQ(filed.AlertEndDate, QDate(2027, 1, 20));
    EXPECT_EQ(filed.AlertFrequency, 2.0f);
    EXPECT_EQ(filed.AlertInterval, 3.0f);
    EXPECT_TRUE(filed.MultiAlert);

    // The calendar may refill MonthAlerts under the manager: a click still loads the row.
    m.state.MonthAlerts.clear();
    m.model.rowClick(0);
    // These read c, taken from chosenAlert() before the click, so they rely on it giving the
    // model's chosen alert that the click reloads.
    EXPECT_EQ(c.AlertMonth, 1);
    EXPECT_EQ(c.AlertYear, 2027);
    EXPECT_EQ(c.AlertDate, QDate(2027, 1, 5));
    EXPECT_EQ(c.AlertEndDate, QDate(2027, 1, 20));
    EXPECT_EQ(c.AlertTime, QLatin1String("20:00"));
    // The stored end time "08:00:00 PM" loads as "20:00", seconds dropped.
    EXPECT_EQ(c.AlertEndTime, QLatin1String("20:00"));
    EXPECT_EQ(c.AlertInterval, 3);
    EXPECT_EQ(c.AlertFrequency, 2);
    EXPECT_TRUE(c.MultiAlert);
    EXPECT_EQ(c.Key, QLatin1String("1/5/2027 20:00 Water plants"));
    EXPECT_EQ(m.model.txtContent(), QLatin1String("Fill the can"));
}

// Whatever the editor does, the manager shows the list again with the alert Modify opened
// chosen; after a save, the stored alert in the list of its kind.
TEST(AlertManagerModel, ModifyShowsTheAlertItOpenedOrTheOneStored)
{
    // As the save stores an alert and hands it back.
    const auto save = [](Manager &m, AlertRecord alert, const CurrentAlertValues &v) {
        // Fills the alert from the editor's values, then stores it as a recurring or one-time
        // alert by its MultiAlert flag.
        SetCurrentAlert(alert, false, v);
        if (alert.MultiAlert)
            SaveRecurringAlert(m.state.db, alert);
        else
            SaveOneTimeAlert(m.state.db, alert);
        return alert;
    };
    struct Case {
        const char *what;
        std::function<std::optional<AlertRecord>(Manager &, const AlertRecord &)> editor;
        int kind;
        QString selectedTag;
        QString content;
    };
    const QString dentist = QStringLiteral("12/15/2026 08:05 PM Dentist");
    const Case cases[] = {
        {"saved with a new day, time and title",
         [&](Manager &m, const AlertRecord &opened) {
             CurrentAlertValues v;
             v.AlertDate = QDate(2026, 12, 16);
             v.AlertTime = QStringLiteral("09:15 AM");
             v.AlertTitle = QStringLiteral("Dentist moved");
             v.AlertContent = QStringLiteral("d2");
             return save(m, opened, v);
         },
         0, "12/16/2026 09:15 AM Dentist moved", "d2"},
        {"turned into a recurring alert",
         [&](Manager &m, const AlertRecord &opened) {
             // Removes the one-time row and stores a new recurring alert, with ModifyMode 0 making
             // the save insert rather than update.
             m.store.db->deleteAlert(false, opened.RecNo);
             CurrentAlertValues v;
             v.ModifyMode = qint64(0);
             v.MultiAlert = true;
             v.AlertDate = QDate(2026, 12, 15);
             v.AlertEndDate = QDate(2027, 3, 15);
             v.AlertTime = QStringLiteral("08:05 PM");
             v.AlertEndTime = QStringLiteral("08:05 PM");
             v.AlertTitle = QStringLiteral("Dentist");
             v.AlertInterval = qint64(4);
             v.AlertFrequency = qint64(1);
             return save(m, opened, v);
         },
         1, dentist, "d"},
        {"cancelled", [](Manager &, const AlertRecord &) { return std::nullopt; }, 0, dentist, "d"},
        // Made Every 15 Minutes, the question "Are You Sure?" answered No, then Cancel: the
        // editor had filled CurrentAlert with the recurring alert it was about to store.
        {"declined, then cancelled",
         [](Manager &m, const AlertRecord &opened) -> std::optional<AlertRecord> {
             // The editor leaves CurrentAlert as the recurring alert it was about to store; the
             // manager must still go back to the one-time list and Dentist.
             m.state.CurrentAlert = opened;
             m.state.CurrentAlert.MultiAlert = true;
             m.state.CurrentAlert.ModifyMode = 0;
             m.state.CurrentAlert.AlertInterval = 1;
             m.state.CurrentAlert.AlertFrequency = 15;
             return std::nullopt;
         },
         0, dentist, "d"},
        // An alert of today is announced while the editor is open.
        {"cancelled after a tick",
         [](Manager &m, const AlertRecord &) -> std::optional<AlertRecord> {
             // The timer announces Standup while the editor is open; the manager must still
             // reselect Dentist afterwards.
             m.timerAnnounces(QStringLiteral("Standup"), QTime(10, 31));
             return std::nullopt;
         },
         0, dentist, "d"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Manager m;
        m.store.addOneTime(QStringLiteral("2026-12-20"), QStringLiteral("09:00 AM"),
                           QStringLiteral("Alpha"), QStringLiteral("a"));
        m.store.addOneTime(QStringLiteral("2026-12-15"), QStringLiteral("08:05 PM"),
                           QStringLiteral("Dentist"), QStringLiteral("d"));
        m.store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("10:31 AM"),
                           QStringLiteral("Standup"), QStringLiteral("s"));
        // Listed before the changed alert, so that only its key can select that one.
        m.store.addRecurring({.date = QStringLiteral("2026-12-25"),
                              .time = QStringLiteral("07:00 AM"),
                              .endDate = QStringLiteral("2027-12-01"),
                              .endTime = QStringLiteral("07:00 AM"),
                              .frequency = 1,
                              .interval = 5,
                              .title = QStringLiteral("Rent")});
        // Captures m by reference, so each case acts on that loop pass's fresh manager.
        m.editor = [&](const AlertRecord &opened) { return c.editor(m, opened); };
        m.model.Activate();
        // Descending by date, the rows are Alpha, Dentist and Standup, so row 1 is Dentist.
        m.model.rowClick(1);
        ASSERT_EQ(m.selectedTag(), dentist);
        m.model.modifyAlert();
        ASSERT_EQ(m.editorOpenedOn.size(), 1);
        EXPECT_EQ(m.editorOpenedOn.first().AlertTitle, QLatin1String("Dentist"));
        EXPECT_EQ(m.editorOpenedOn.first().ModifyMode, 1);
        EXPECT_EQ(m.model.OpAlertType(), c.kind);
        // Eight columns for the recurring list and three for the one-time list.
        EXPECT_EQ(m.model.columns().size(), c.kind == 1 ? 8 : 3);
        EXPECT_EQ(m.selectedTag(), c.selectedTag);
        EXPECT_EQ(m.model.txtContent(), c.content);
        // The chosen alert's RecNo matches the MonthAlerts entry filed under the selected tag, so
        // the list and the loaded alert agree.
        EXPECT_EQ(m.model.chosenAlert().RecNo, m.state.MonthAlerts.item(c.selectedTag)->RecNo);
    }
}

// Dentist is chosen; a tick announces Standup before Modify is pressed: the editor opens on
// Dentist.
TEST(AlertManagerModel, ATickBetweenChoosingAndModifyChangesNothing)
{
    Manager m;
    m.store.addOneTime(QStringLiteral("2026-12-15"), QStringLiteral("08:05 PM"),
                       QStringLiteral("Dentist"), QStringLiteral("d"));
    m.store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("10:31 AM"),
                       QStringLiteral("Standup"), QStringLiteral("s"));
    m.model.Activate();
    // Dentist on 15 December sorts above Standup on 13 December when descending.
    ASSERT_EQ(m.titles().first(), QLatin1String("Dentist"));
    m.model.rowClick(0);
    m.timerAnnounces(QStringLiteral("Standup"), QTime(10, 31));
    m.model.modifyAlert();
    ASSERT_EQ(m.editorOpenedOn.size(), 1);
    EXPECT_EQ(m.editorOpenedOn.first().AlertTitle, QLatin1String("Dentist"));
    EXPECT_EQ(m.editorOpenedOn.first().RecNo, m.recNoOf(QStringLiteral("Dentist")));
    EXPECT_EQ(m.selectedTag(), QLatin1String("12/15/2026 08:05 PM Dentist"));
}

TEST(AlertManagerModel, DeletingTheLastRowEmptiesTheListAndTheText)
{
    for (const int kind : {0, 1}) {
        SCOPED_TRACE(kind);
        Manager m;
        m.store.addOneTime(QStringLiteral("2026-12-15"), QStringLiteral("08:05 PM"),
                           QStringLiteral("Dentist"), QStringLiteral("d"));
        m.store.addRecurring({.date = QStringLiteral("2026-12-01"),
                              .time = QStringLiteral("07:00 AM"),
                              .endDate = QStringLiteral("2027-12-01"),
                              .endTime = QStringLiteral("07:00 AM"),
                              .frequency = 1,
                              .interval = 5,
                              .title = QStringLiteral("Rent")});
        m.store.exec(QStringLiteral("UPDATE MultiAlerts SET AlertContent='r'"));
        // Chooses the list kind; its first and only row is selected.
        m.model.opAlertTypeMouseUp(kind);
        ASSERT_EQ(m.model.selectedRow(), 0);
        // Rows of the other kind are kept to check that the delete leaves them alone.
        const QStringList otherKind =
            kind == 0 ? storedRecurringAlerts(*m.store.db) : storedOneTimeAlerts(*m.store.db);

        // Answering No leaves the row, its text and the calendar as they were.
        m.boxes.expect(confirmDelete, MessageBoxes::Answer::No);
        EXPECT_EQ(m.model.deleteAlert(), Outcome::Declined);
        EXPECT_EQ(m.model.rows().size(), 1);
        EXPECT_FALSE(m.model.txtContent().isEmpty());
        EXPECT_EQ(m.calendarFills, 0);

        m.boxes.expect(confirmDelete, MessageBoxes::Answer::Yes);
        EXPECT_EQ(m.model.deleteAlert(), Outcome::Deleted);
        // Both questions were recorded, and the last one is the one answered Yes.
        ASSERT_EQ(m.boxes.shown().size(), 2);
        const auto &question = m.boxes.shown().last();
        EXPECT_EQ(question.text, kind == 0 ? QLatin1String("Delete the 08:05 PM Dentist Alert?")
                                           : QLatin1String("Delete the 07:00 AM Rent Alert?"));
        EXPECT_EQ(question.title, QLatin1String("Confirm Delete"));
        EXPECT_EQ(question.icon, MessageBoxes::Icon::Question);
        EXPECT_EQ(question.buttons, MessageBoxes::Buttons::YesNo);
        EXPECT_TRUE(m.model.rows().isEmpty());
        EXPECT_EQ(m.model.selectedRow(), -1);
        EXPECT_EQ(m.model.txtContent(), QString());
        // The emptied list keeps the columns of its kind.
        EXPECT_EQ(m.model.columns().size(), kind == 1 ? 8 : 3);
        EXPECT_EQ(m.calendarFills, 1);
        EXPECT_EQ(kind == 0 ? storedOneTimeAlerts(*m.store.db) : storedRecurringAlerts(*m.store.db),
                  QStringList());
        EXPECT_EQ(kind == 0 ? storedRecurringAlerts(*m.store.db) : storedOneTimeAlerts(*m.store.db),
                  otherKind);
        // Nothing left to act on.
        EXPECT_EQ(m.model.deleteAlert(), Outcome::NothingSelected);
        // With nothing selected, Modify does not open the editor.
        m.model.modifyAlert();
        EXPECT_TRUE(m.editorOpenedOn.isEmpty());
    }
}

// Today's occurrences are filed with "HH:NN AMPM" times; the manager's key has "HH:NN".
TEST(AlertManagerModel, ADeletedAlertLeavesTodaysAlerts)
{
    Manager m;
    m.store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("12:00 PM"),
                       QStringLiteral("Lunch"));
    m.store.addRecurring({.date = QStringLiteral("2026-12-13"),
                          .time = QStringLiteral("08:00 AM"),
                          .endDate = QStringLiteral("2026-12-13"),
                          .endTime = QStringLiteral("04:00 PM"),
                          .frequency = 2,
                          .interval = 2,
                          .title = QStringLiteral("Stretch")});
    // Each is the first row of its own table, so both share a RecNo, and a delete must tell them
    // apart by kind.
    ASSERT_EQ(m.recNoOf(QStringLiteral("Lunch")), m.recNoOf(QStringLiteral("Stretch")));
    m.state.DisplayedMonth.setFrom(m.store.clock.today());
    MonthCalendar(m.state).PopulateTheCalendar();
    // Lunch plus Stretch every 2 hours from 08:00 AM to 04:00 PM gives 08:00, 10:00, 12:00, 02:00
    // and 04:00, which makes 6 in all.
    ASSERT_EQ(m.state.TodaysAlerts.count(), 6);

    m.model.opAlertTypeMouseUp(1);
    m.boxes.expect(confirmDelete, MessageBoxes::Answer::Yes);
    EXPECT_EQ(m.model.deleteAlert(), Outcome::Deleted);
    // Removing Stretch removes all five of its occurrences from today's alerts and leaves Lunch
    // under its "HH:NN AMPM" key.
    EXPECT_EQ(m.state.TodaysAlerts.keys(), QStringList{"12/13/2026 12:00 PM Lunch"});

    m.model.opAlertTypeMouseUp(0);
    m.boxes.expect(confirmDelete, MessageBoxes::Answer::Yes);
    EXPECT_EQ(m.model.deleteAlert(), Outcome::Deleted);
    EXPECT_EQ(m.state.TodaysAlerts.count(), 0);
}

TEST(AlertManagerModel, DeletesTheAlertTheQuestionNamed)
{
    struct Case {
        const char *what;
        bool timerBefore;
        bool timerWhileAsking;
    };
    for (const Case c :
         {Case{"timer while asking", false, true}, Case{"timer before the button", true, false}}) {
        SCOPED_TRACE(c.what);
        Manager m;
        m.store.addOneTime(QStringLiteral("2026-12-15"), QStringLiteral("08:05 PM"),
                           QStringLiteral("Dentist"));
        m.store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("10:31 AM"),
                           QStringLiteral("Standup"));
        // mid(1) keeps the stored rows after the first, Dentist, which was added first; only these
        // must remain.
        const QStringList standup = storedOneTimeAlerts(*m.store.db).mid(1);
        m.model.Activate();
        ASSERT_EQ(m.model.rows().first().subItems.at(1), QLatin1String("Dentist"));
        // A tick either before Delete or while the question is open refills what the timer
        // touches, and the delete must still remove the Dentist it asked about.
        if (c.timerBefore)
            m.timerAnnounces(QStringLiteral("Standup"), QTime(10, 31));
        if (c.timerWhileAsking)
            m.boxes.whileAsking = [&] {
                m.timerAnnounces(QStringLiteral("Standup"), QTime(10, 31));
            };
        m.boxes.expect(confirmDelete, MessageBoxes::Answer::Yes);
        EXPECT_EQ(m.model.deleteAlert(), Outcome::Deleted);
        EXPECT_EQ(m.boxes.shown().first().text,
                  QLatin1String("Delete the 08:05 PM Dentist Alert?"));
        EXPECT_EQ(storedOneTimeAlerts(*m.store.db), standup);
        EXPECT_EQ(m.titles(), QStringList{"Standup"});
    }
}

TEST(AlertManagerModel, ADeleteThatFindsItsRowGoneSaysSo)
{
    Manager m;
    m.store.addOneTime(QStringLiteral("2026-12-15"), QStringLiteral("08:05 PM"),
                       QStringLiteral("Dentist"));
    m.store.addOneTime(QStringLiteral("2026-12-14"), QStringLiteral("09:00 AM"),
                       QStringLiteral("Keep"));
    m.model.Activate();
    const int dentist = m.recNoOf(QStringLiteral("Dentist"));
    // While the question is open, the row is deleted from the store behind the manager's back.
    m.boxes.whileAsking = [&] {
        m.store.exec(QStringLiteral("DELETE FROM Alerts WHERE RecNo=?"), {dentist});
    };
    m.boxes.expect(confirmDelete, MessageBoxes::Answer::Yes);
    m.boxes.expect(QStringLiteral("Alert Already Removed"));
    EXPECT_EQ(m.model.deleteAlert(), Outcome::AlreadyGone);
    ASSERT_EQ(m.boxes.shown().size(), 2);
    EXPECT_EQ(m.boxes.shown()[1].text,
              QLatin1String("The 08:05 PM Dentist Alert is no longer in the alert store: another "
                            "program has removed it."));
    EXPECT_EQ(m.boxes.shown()[1].title, QLatin1String("Alert Already Removed"));
    EXPECT_EQ(m.boxes.shown()[1].icon, MessageBoxes::Icon::Warning);
    EXPECT_EQ(m.titles(), QStringList{"Keep"});
    // The list is refilled without Dentist, and the calendar is refilled once, as after a delete
    // that succeeds.
    EXPECT_EQ(m.calendarFills, 1);
}

// A delete the store refuses is the user's own failure: told each time, in words that say
// the alert is still there; the list and the calendar stay as they were.
TEST(AlertManagerModel, EveryDeleteThatFailsIsTold)
{
    Manager m;
    m.store.addOneTime(QStringLiteral("2026-12-15"), QStringLiteral("08:05 PM"),
                       QStringLiteral("Dentist"));
    // The trigger aborts every DELETE on Alerts with its own message, which must reach the user.
    m.store.exec(QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON Alerts "
                                "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
    m.model.Activate();
    const QStringList before = m.titles();
    // Two attempts, to show the failure is told on each one and not only the first.
    for (int attempt = 0; attempt < 2; ++attempt) {
        m.boxes.expect(confirmDelete, MessageBoxes::Answer::Yes);
        m.boxes.expect(QStringLiteral("Alert Not Deleted"));
        EXPECT_EQ(m.model.deleteAlert(), Outcome::Failed);
        const FakeMessageBoxes::Box &told = m.boxes.shown().last();
        // The message names the store's path, followed by the database's reason.
        EXPECT_TRUE(told.text.startsWith(
            QStringLiteral("The 08:05 PM Dentist Alert was not deleted: the alert store %1 ")
                .arg(m.store.path)))
            << told.text.toStdString();
        EXPECT_TRUE(told.text.contains(QLatin1String("the disk is full")));
        EXPECT_EQ(told.icon, MessageBoxes::Icon::Critical);
    }
    // Two questions and two error boxes, one of each per attempt.
    EXPECT_EQ(m.boxes.shown().size(), 4);
    EXPECT_EQ(m.titles(), before);
    EXPECT_EQ(storedOneTimeAlerts(*m.store.db).size(), 1);
    EXPECT_EQ(m.calendarFills, 0);
}

TEST(AlertManagerModel, ClosingGivesMonthAlertsBackToTheCalendar)
{
    Manager m;
    m.model.Activate();
    EXPECT_EQ(m.calendarFills, 0);
    // Activating does not refill the calendar; unloading refills it exactly once.
    m.model.Unload();
    EXPECT_EQ(m.calendarFills, 1);
}

TEST(AlertDeletion, TheDayCellAsksInItsOwnWords)
{
    const AlertDeletion alert{false, 7, QStringLiteral("Dentist"), QStringLiteral("08:05 PM")};
    // The day cell puts the title before the time and a space before the question mark, while the
    // manager puts the time first.
    EXPECT_EQ(alert.dayCellQuestion(), QLatin1String("Delete Dentist for 08:05 PM ?"));
    EXPECT_EQ(alert.managerQuestion(), QLatin1String("Delete the 08:05 PM Dentist Alert?"));
}

} // namespace
