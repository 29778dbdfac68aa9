#include "NovemberWindow.h"

#include "gui/common/PictureButton.h"
#include "gui/monthview/DayCellActions.h"
#include "gui/monthview/DayMenu.h"
#include "gui/monthview/ToolbarActions.h"
#include "gui/monthview/framShowAlert.h"
#include "notify/DueAlertTimer.h"

#include <QAccessible>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QToolButton>

namespace {

using Window = WindowOpener::Window;
using Answer = MessageBoxes::Answer;

class DayCells : public NovemberWindow
{
protected:
    DayMenu *menu() const { return window.dayCells().dayMenu(); }
    QStringList menuShows() const
    {
        QStringList texts;
        for (QAction *entry : menu()->actions())
            if (entry->isVisible())
                texts.append(entry->text());
        return texts;
    }
    QStringList lines(int cell) const
    {
        QStringList texts;
        for (int i = 0; i < window.lstDay(cell)->count(); ++i)
            texts.append(window.lstDay(cell)->text(i));
        return texts;
    }
    const QStringList all{"Modify Alert", "Delete Alert", "New Alert"};
    const QStringList onlyNew{"New Alert"};
};

TEST_F(DayCells, APressPicksTheLineAndLeavesTheHighlightOfCellZero)
{
    click(0, 0);
    EXPECT_EQ(window.selection().ClickedDay, 0);
    EXPECT_EQ(current().AlertTitle, QLatin1String("Dentist"));
    EXPECT_FALSE(window.alertFrame()->isParked());

    // Cell 0 was pressed, but ClickedDay 0 also means none: its line stays highlighted.
    click(4, 0);
    EXPECT_EQ(window.selection().ClickedDay, 4);
    EXPECT_EQ(current().AlertTitle, QLatin1String("Lunch"));
    EXPECT_TRUE(selected(0));

    // Any other cell loses its highlight to the next one pressed.
    click(1, 0);
    EXPECT_FALSE(selected(4));
    EXPECT_TRUE(selected(0));
    EXPECT_EQ(current().AlertTitle, QLatin1String("Weekly"));
    EXPECT_TRUE(current().MultiAlert);

    // A press on the empty part of a cell changes only ClickedDay.
    click(9, -1);
    EXPECT_EQ(window.selection().ClickedDay, 9);
    EXPECT_FALSE(selected(1));
    EXPECT_EQ(current().AlertTitle, QLatin1String("Weekly"));
}

TEST_F(DayCells, TheMenuOffersModifyAndDeleteOnlyForASelectedLine)
{
    // A right press does not select: the menu of a line never chosen offers New only,
    // and the alert picked stays as it was.
    click(4, 0, Qt::RightButton);
    EXPECT_TRUE(menu()->isVisible());
    EXPECT_EQ(menuShows(), onlyNew);
    EXPECT_EQ(window.selection().ClickedDay, 4);
    EXPECT_FALSE(selected(4));
    EXPECT_TRUE(window.alertFrame()->isParked());
    menu()->hide();

    click(4, 0);
    click(4, -1, Qt::RightButton); // the line chosen before is still the cell's selection
    EXPECT_EQ(menuShows(), all);
    EXPECT_EQ(current().AlertTitle, QLatin1String("Lunch"));
    menu()->hide();

    click(9, -1, Qt::RightButton);
    EXPECT_EQ(menuShows(), onlyNew);
    menu()->hide();
}

TEST_F(DayCells, RecurringAlertsAreChangedAndDeletedInTheManagerOnly)
{
    const struct {
        const char *verb;
        std::function<void(DayCellActions &)> act;
    } cases[] = {
        {"Modify", [](DayCellActions &a) { a.mnuModifyAlertClick(); }},
        {"Delete", [](DayCellActions &a) { a.mnuDeleteAlertClick(); }},
        {"Modify", [](DayCellActions &a) { a.imgModifyClick(); }},
        {"Delete", [](DayCellActions &a) { a.imgDeleteClick(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.verb);
        click(8, 0);
        boxes.fake.expect(QStringLiteral("This is a Multiple Recurring Alert"));
        c.act(window.dayCells());
        ASSERT_FALSE(boxes.fake.shown.isEmpty());
        const FakeMessageBoxes::Box box = boxes.fake.shown.takeLast();
        EXPECT_EQ(box.text, QStringLiteral("Please use the Alert Manager to %1 a Recurring Alert")
                                .arg(QLatin1String(c.verb)));
        EXPECT_EQ(box.icon, MessageBoxes::Icon::Information);
        EXPECT_EQ(box.buttons, MessageBoxes::Buttons::Ok);
        EXPECT_TRUE(opener.opened.isEmpty());
        EXPECT_EQ(lines(8), QStringList{"07:00 Weekly"});
        window.alertFrame()->park();
    }
}

TEST_F(DayCells, ModifyAndNewOpenTheEditorOnTheirAlert)
{
    const QList<AlertRecord> &editorSaw = opener.editorOpenedOn;
    click(4, 0, Qt::LeftButton);
    menu()->mnuModifyAlert()->trigger();
    click(9, -1, Qt::RightButton);
    menu()->mnuNewAlert()->trigger();
    menu()->hide();

    ASSERT_EQ(opener.opened, (QList<Window>{Window::Editor, Window::Editor}));
    EXPECT_EQ(editorSaw[0].AlertTitle, QLatin1String("Lunch"));
    EXPECT_EQ(editorSaw[0].ModifyMode, 1);
    EXPECT_EQ(editorSaw[1].ModifyMode, 0);
    EXPECT_EQ(editorSaw[1].AlertDate, QDate(2026, 11, 10));
    EXPECT_EQ(editorSaw[1].AlertTitle, QString());
}

TEST_F(DayCells, DeleteAsksAndRemovesTheAlertItNamed)
{
    click(4, 0);
    boxes.fake.expect(QStringLiteral("Confirm Delete"), Answer::No);
    menu()->mnuDeleteAlert()->trigger();
    EXPECT_EQ(boxes.fake.shown.last().text, QLatin1String("Delete Lunch for 12:30 PM ?"));
    EXPECT_EQ(boxes.fake.shown.last().icon, MessageBoxes::Icon::Question);
    EXPECT_EQ(boxes.fake.shown.last().buttons, MessageBoxes::Buttons::YesNo);
    EXPECT_EQ(lines(4), QStringList{"12:30 Lunch"});

    boxes.fake.expect(QStringLiteral("Confirm Delete"), Answer::Yes);
    menu()->mnuDeleteAlert()->trigger();
    EXPECT_EQ(boxes.fake.shown.last().text, QLatin1String("Delete Lunch for 12:30 PM ?"));
    EXPECT_EQ(lines(4), QStringList());
    EXPECT_EQ(lines(0), QStringList{"09:30 Dentist"});
    EXPECT_EQ(store.db->allOneTimeAlerts().size(), 1);
    EXPECT_EQ(state.DisplayedMonth.AnchorDate, QDate(2026, 11, 5)); // the cell's day

    // Another program removed the row while the question waited.
    click(0, 0);
    boxes.whileAsking = [this] { store.exec(QStringLiteral("DELETE FROM Alerts")); };
    boxes.fake.expect(QStringLiteral("Confirm Delete"), Answer::Yes);
    boxes.fake.expect(QStringLiteral("Alert Already Removed"));
    window.dayCells().mnuDeleteAlertClick();
    EXPECT_EQ(boxes.fake.shown.last().text,
              QLatin1String("The 09:30 AM Dentist Alert is no longer in the alert store: another "
                            "program has removed it."));
    EXPECT_EQ(lines(0), QStringList());
}

// Between choosing an alert and acting on it, the due-alert timer announces another one:
// the day menu and the frame's buttons still act on the alert they show, and the editor's
// Set stores the alert it was opened on.
TEST_F(DayCells, ATickBetweenChoosingAndActingChangesNothing)
{
    // Alerts of today, one due in each of the next minutes.
    int minute = 0;
    QStringList announced;
    QObject::connect(&session.timer(), &DueAlertTimer::announce,
                     [&](const Announcement &a) { announced << a.title; });
    const auto tickAnnouncing = [&](const QString &title) {
        const QTime at(9, ++minute);
        store.addOneTime(QStringLiteral("2026-11-10"), at.toString(QStringLiteral("hh:mm AP")),
                         title);
        store.clock.set(moment(QDate(2026, 11, 10), at));
        session.timer().tick();
        ASSERT_EQ(announced.last(), title);
    };
    session.start();
    const auto press = [](PictureButton *button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    };
    framShowAlert *frame = window.alertFrame();

    click(4, 0); // Lunch
    tickAnnouncing(QStringLiteral("Pills"));
    menu()->mnuModifyAlert()->trigger();
    click(4, 0);
    tickAnnouncing(QStringLiteral("Standup"));
    press(frame->imgModify());
    ASSERT_EQ(opener.editorOpenedOn.size(), 2);
    for (const AlertRecord &opened : opener.editorOpenedOn) {
        EXPECT_EQ(opened.AlertTitle, QLatin1String("Lunch"));
        EXPECT_EQ(opened.Key, QLatin1String("11/5/2026 12:30 PM Lunch"));
    }

    click(4, 0);
    tickAnnouncing(QStringLiteral("Tea"));
    boxes.fake.expect(QStringLiteral("Confirm Delete"), Answer::No);
    menu()->mnuDeleteAlert()->trigger();
    EXPECT_EQ(boxes.fake.shown.last().text, QLatin1String("Delete Lunch for 12:30 PM ?"));

    // The frame shows Lunch; the Post is announced, then Delete: Lunch goes.
    click(4, 0);
    tickAnnouncing(QStringLiteral("Post"));
    boxes.fake.expect(QStringLiteral("Confirm Delete"), Answer::Yes);
    press(frame->imgDelete());
    EXPECT_EQ(boxes.fake.shown.last().text, QLatin1String("Delete Lunch for 12:30 PM ?"));
    EXPECT_EQ(lines(4), QStringList());
    EXPECT_EQ(lines(9).size(), 4); // today's four, all kept
}

// The frame belongs to its month: another month puts it away, a refill of the same month
// keeps it.
TEST_F(DayCells, AnotherMonthPutsTheFrameAway)
{
    framShowAlert *frame = window.alertFrame();
    click(4, 0);
    ASSERT_FALSE(frame->isParked());
    emit store.db->alertsChanged();
    EXPECT_FALSE(frame->isParked());
    window.toolbarActions().Toolbar1ButtonClick(QStringLiteral("Next"));
    EXPECT_TRUE(frame->isParked());
    window.toolbarActions().Toolbar1ButtonClick(QStringLiteral("Prev"));
    EXPECT_TRUE(frame->isParked());
}

// The day changes while the question waits and the timer brings the calendar to December:
// the delete goes back to November with November's holidays.
TEST_F(DayCells, ADeleteGoesBackToItsMonthWithItsHolidays)
{
    const auto holidays = [this] {
        QStringList days;
        for (const DayCellModel &cell : session.calendar().model().cells)
            if (cell.holiday)
                days << cell.tag;
        return days;
    };
    const QStringList november = holidays();
    ASSERT_TRUE(november.contains(QStringLiteral("11/11/2026")))
        << november.join(' ').toStdString();
    click(4, 0);
    boxes.whileAsking = [this] {
        store.clock.set(moment(QDate(2026, 12, 1), QTime(0, 0, 30)));
        session.timer().tick();
        ASSERT_EQ(state.DisplayedMonth.Month, 12);
    };
    boxes.fake.expect(QStringLiteral("Confirm Delete"), Answer::Yes);
    menu()->mnuDeleteAlert()->trigger();
    EXPECT_EQ(state.DisplayedMonth.Month, 11);
    EXPECT_EQ(lines(4), QStringList());
    EXPECT_EQ(holidays(), november);
}

TEST_F(DayCells, TheFramesButtonsActAndPutTheFrameAway)
{
    framShowAlert *frame = window.alertFrame();
    const auto press = [](PictureButton *button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    };

    click(4, 0);
    boxes.fake.expect(QStringLiteral("Confirm Delete"), Answer::No);
    press(frame->imgDelete());
    EXPECT_TRUE(frame->isParked()); // whatever the answer
    EXPECT_EQ(lines(4), QStringList{"12:30 Lunch"});

    click(4, 0);
    press(frame->imgModify());
    EXPECT_TRUE(frame->isParked());
    EXPECT_EQ(opener.opened, QList<Window>{Window::Editor});

    click(4, 0);
    ASSERT_FALSE(frame->isParked());
    press(frame->Picture1());
    EXPECT_TRUE(frame->isParked());

    click(4, 0);
    boxes.fake.expect(QStringLiteral("Confirm Delete"), Answer::Yes);
    press(frame->imgDelete());
    EXPECT_TRUE(frame->isParked());
    EXPECT_EQ(lines(4), QStringList());
}

// Without a mouse: Enter or Space on a day is its click, the menu key (or Shift+F10) its
// right click; the frame takes the focus, so that a screen reader reads the alert, and
// gives it back to the day when it is put away. A parked frame takes no focus.
TEST_F(DayCells, TheKeyboardWorksTheDaysAndTheFrame)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    framShowAlert *frame = window.alertFrame();
    const auto focus = [] { return QApplication::focusWidget(); };
    EXPECT_FALSE(frame->isVisible());

    DayList *lunch = window.lstDay(4);
    lunch->setFocus(Qt::TabFocusReason);
    QTest::keyClick(lunch, Qt::Key_Return);
    EXPECT_EQ(window.selection().ClickedDay, 4);
    EXPECT_EQ(current().AlertTitle, QLatin1String("Lunch"));
    EXPECT_FALSE(frame->isParked());
    EXPECT_EQ(focus(), frame->findChild<QPlainTextEdit *>());
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(focus(), frame->Picture1());
    QTest::keyClick(focus(), Qt::Key_Tab);
    EXPECT_EQ(focus(), frame->imgDelete());
    boxes.fake.expect(QStringLiteral("Confirm Delete"), Answer::No);
    QTest::keyClick(focus(), Qt::Key_Space);
    EXPECT_TRUE(frame->isParked());
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(focus(), lunch);

    QTest::keyClick(lunch, Qt::Key_Space);
    EXPECT_FALSE(frame->isParked());
    QTest::keyClick(focus(), Qt::Key_Escape);
    EXPECT_TRUE(frame->isParked());
    EXPECT_EQ(focus(), lunch);

    // The menu opens at the day, whereever the pointer is.
    QTest::keyClick(lunch, Qt::Key_Menu);
    ASSERT_TRUE(menu()->isVisible());
    EXPECT_EQ(menuShows(), all);
    EXPECT_TRUE(lunch->rect().contains(lunch->mapFromGlobal(menu()->pos())));
    menu()->hide();

    DayList *empty = window.lstDay(9);
    empty->setFocus(Qt::TabFocusReason);
    QTest::keyClick(empty, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_TRUE(menu()->isVisible());
    EXPECT_EQ(menuShows(), onlyNew);
    EXPECT_EQ(window.selection().ClickedDay, 9);
    EXPECT_TRUE(empty->rect().contains(empty->mapFromGlobal(menu()->pos())));
    menu()->hide();

    // Enter on a day without lines chooses the day, for the toolbar's New.
    QTest::keyClick(window.lstDay(12), Qt::Key_Return);
    EXPECT_EQ(window.selection().ClickedDay, 12);
    EXPECT_TRUE(frame->isParked());
}

QString nameOf(QObject *object)
{
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(object);
    return face ? face->text(QAccessible::Name) : QString();
}

TEST_F(DayCells, TheFrameAndTheDaysHaveNamesForAScreenReader)
{
    framShowAlert *frame = window.alertFrame();
    EXPECT_EQ(nameOf(frame), QLatin1String("Alert"));
    EXPECT_EQ(nameOf(frame->findChild<QPlainTextEdit *>()), QLatin1String("Alert text"));
    EXPECT_EQ(nameOf(frame->Picture1()), QLatin1String("Close"));
    EXPECT_EQ(nameOf(frame->imgDelete()), QLatin1String("Delete This Alert"));
    EXPECT_EQ(nameOf(frame->imgModify()), QLatin1String("Modify This Alert"));
    EXPECT_EQ(frame->imgDelete()->toolTip(), QLatin1String("Delete This Alert"));
    EXPECT_EQ(frame->imgModify()->toolTip(), QLatin1String("Modify This Alert"));
    EXPECT_EQ(nameOf(window.lstDay(0)), QLatin1String("11/1/2026"));
    EXPECT_EQ(nameOf(window.lstDay(29)), QLatin1String("11/30/2026"));
    EXPECT_EQ(nameOf(window.lstDay(30)), QLatin1String("no day"));
}

// A snoozed alert shows in the cell of its new day at its new time, after that minute's own
// lines, marked and with the time it was put off to; its line opens the alert itself. A
// snooze until the same time tomorrow lands on the next day; one of an alert changed since
// shows nowhere.
TEST_F(DayCells, ASnoozedAlertShowsAtItsNewTimeAndOpensItself)
{
    store.clock.set(moment(QDate(2026, 11, 9), QTime(6, 50, 20)));
    // Through the frame's Snooze, by the index of its choice.
    const auto snoozeLine = [&](int cell, int choice) {
        click(cell, 0);
        window.alertFrame()->cmdSnooze()->menu()->actions().at(choice)->trigger();
    };
    snoozeLine(4, 0); // Lunch, 5 minutes: to 06:55 on the 9th
    snoozeLine(0, 1); // Dentist, 10 minutes: to 07:00 on the 9th
    snoozeLine(1, 5); // the Weekly of the 2nd, the same time tomorrow: to 06:50 on the 10th
    ASSERT_TRUE(boxes.fake.shown.isEmpty());

    EXPECT_EQ(lines(8),
              (QStringList{"06:55 Lunch (snoozed)", "07:00 Weekly", "07:00 Dentist (snoozed)"}));
    EXPECT_EQ(lines(9), QStringList{"06:50 Weekly (snoozed)"});
    EXPECT_EQ(lines(4), QStringList{"12:30 Lunch"});
    const QAbstractItemModel *cell = window.lstDay(8)->model();
    EXPECT_EQ(cell->index(0, 0).data(Qt::ToolTipRole).toString(),
              QLatin1String("Snoozed until 6:55 AM"));
    EXPECT_EQ(cell->index(2, 0).data(Qt::AccessibleDescriptionRole).toString(),
              QLatin1String("Snoozed until 7:00 AM"));
    EXPECT_FALSE(cell->index(1, 0).data(Qt::ToolTipRole).isValid());
    // The clock before a snoozed line leaves the lines as high as in any other cell.
    const auto lineHeight = [&](int c) {
        return window.lstDay(c)->visualRect(window.lstDay(c)->model()->index(0, 0)).height();
    };
    EXPECT_EQ(lineHeight(8), lineHeight(4));

    click(8, 2);
    EXPECT_EQ(current().AlertTitle, QLatin1String("Dentist"));
    EXPECT_EQ(current().AlertDate, QDate(2026, 11, 1));
    EXPECT_EQ(current().AlertContent, QLatin1String("Bring the card"));
    click(8, 1);
    EXPECT_EQ(current().AlertTitle, QLatin1String("Weekly"));
    EXPECT_EQ(current().AlertDate, QDate(2026, 11, 9));
    click(9, 0);
    EXPECT_TRUE(current().MultiAlert);
    EXPECT_EQ(current().AlertDate, QDate(2026, 11, 2));

    store.exec(QStringLiteral("UPDATE Alerts SET AlertContent = 'new' WHERE AlertTitle = 'Lunch'"));
    session.calendar().refill();
    EXPECT_EQ(lines(8), (QStringList{"07:00 Weekly", "07:00 Dentist (snoozed)"}));

    // Announced at its minute, it waits its turn behind the first balloon and the Weekly of
    // that minute; once on the screen, the snooze is over and its line goes.
    store.clock.set(moment(QDate(2026, 11, 9), QTime(6, 59, 30)));
    session.timer().start();
    store.clock.set(moment(QDate(2026, 11, 9), QTime(7, 0, 0)));
    session.timer().tick();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(lines(8), (QStringList{"07:00 Weekly", "07:00 Dentist (snoozed)"}));
    tray.send(TrayService::BalloonHidden);
    tray.send(TrayService::BalloonHidden);
    ASSERT_EQ(tray.balloons.last().title, QLatin1String("Snoozed: Dentist"));
    EXPECT_EQ(lines(8), (QStringList{"07:00 Weekly", "07:00 Dentist (snoozed)"}));
    tray.send(TrayService::BalloonShown);
    EXPECT_EQ(lines(8), QStringList{"07:00 Weekly"});
    EXPECT_EQ(lines(9), QStringList{"06:50 Weekly (snoozed)"});
}

} // namespace
