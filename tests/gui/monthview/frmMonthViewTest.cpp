#include "support/FakeWindowOpener.h"
#include "support/StoreHolder.h"
#include "support/TestStore.h"

#include "app/desktop/DesktopSession.h"
#include "gui/announce/frmSplash.h"
#include "gui/common/KeptWindowSize.h"
#include "gui/common/Twips.h"
#include "gui/monthview/DayList.h"
#include "gui/monthview/MonthGridLayout.h"
#include "gui/monthview/Toolbar1.h"
#include "gui/monthview/framShowAlert.h"
#include "notify/DueAlertTimer.h"
#include "notify/FakeTrayService.h"
#include "notify/frmSysTray.h"

#include <QAccessible>
#include <QApplication>
#include <QCloseEvent>
#include <QHelpEvent>
#include <QScreen>
#include <QToolTip>
#include <QCoreApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The calendar window on 13 December 2026 (cells 2..32), with a fake tray.
class CalendarWindow : public ::testing::Test
{
protected:
    CalendarWindow()
    {
        store.clock.set(moment(QDate(2026, 12, 13), QTime(9, 0)));
        store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("08:05 PM"),
                         QStringLiteral("Dentist"), QStringLiteral("Bring the card"));
        store.addRecurring({.date = QStringLiteral("2026-12-01"),
                            .time = QStringLiteral("07:00 AM"),
                            .endDate = QStringLiteral("2026-12-31"),
                            .endTime = QStringLiteral("07:00 AM"),
                            .frequency = 1,
                            .interval = 4,
                            .title = QStringLiteral("Weekly")});
    }
    // The start-up, its month filled at once instead of from the event loop.
    void load()
    {
        session.load();
        window.loadMonth();
        session.timer().start();
    }
    // A left press and release on a line of a day cell.
    void click(int cell, int line)
    {
        DayList *list = window.lstDay(cell);
        const QPoint at = list->visualRect(list->model()->index(line, 0)).center();
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(list->viewport(), Qt::LeftButton, {}, at);
    }

    TestStore store;
    FakeTrayService tray;
    FakeWindowOpener opener;
    DesktopSession session{store.state, tray, 7, opener, QStringLiteral(CHIMEWELL_SOURCE_IMAGES)};
    frmMonthView &window = session.window();
};

TEST_F(CalendarWindow, StartsInTheTrayWithItsMenuTooltipAndFirstBalloon)
{
    session.load();
    session.timer().start();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.windowTitle(), QLatin1String("December 2026"));
    EXPECT_EQ(window.selection().ScrollMode, 5);
    ASSERT_EQ(tray.menu.size(), 6);
    EXPECT_EQ(tray.menu[0].caption, QLatin1String("&Show Calendar"));
    EXPECT_EQ(tray.menu[1].caption, QLatin1String("-"));
    EXPECT_EQ(tray.menu[2].caption, QLatin1String("Import Alerts..."));
    EXPECT_EQ(tray.menu[3].caption, QLatin1String("Export Alerts..."));
    EXPECT_EQ(tray.menu[4].caption, QLatin1String("Start at Login"));
    EXPECT_EQ(tray.menu[5].caption, QLatin1String("&Exit"));
    EXPECT_EQ(tray.menuDefault, 0);
    ASSERT_EQ(tray.balloons.size(), 1);
    EXPECT_EQ(tray.balloons[0].title, QLatin1String("Chimewell is Now Activated"));
    EXPECT_EQ(tray.balloons[0].text, QLatin1String("Click Here to See This Month's Calendar"));
    EXPECT_EQ(tray.balloons[0].icon, 1);
    EXPECT_EQ(tray.balloons[0].timeoutMs, 300000);
    EXPECT_TRUE(session.timer().isActive());

    // The month follows from the event loop, before the timer's first tick: the icon goes
    // first, and nothing has read the month's or today's alerts yet.
    EXPECT_EQ(tray.toolTip, QLatin1String("You Have 0 Alerts Today"));
    EXPECT_EQ(store.state.MonthAlerts.count(), 0);
    EXPECT_FALSE(store.state.LastNowDate.isValid());
    QSignalSpy fills(&session.calendar(), &MonthCalendar::populated);
    ASSERT_TRUE(fills.wait(900));
    EXPECT_EQ(tray.toolTip, QLatin1String("You Have 1 Alert Today"));
    EXPECT_EQ(store.state.LastNowDate, moment(QDate(2026, 12, 13), QTime(9, 0)));
    // Hidden, the window holds today's alerts and the days of its grid, not its month's.
    EXPECT_EQ(store.state.TodaysAlerts.count(), 1);
    EXPECT_EQ(store.state.MonthAlerts.count(), 0);
    EXPECT_EQ(session.calendar().model().cells[14].tag, QLatin1String("12/13/2026"));
    // Filled once: the timer's first tick finds nothing to read again.
    store.clock.set(moment(QDate(2026, 12, 13), QTime(9, 0, 1)));
    session.timer().tick();
    EXPECT_EQ(fills.size(), 1);
    // A new day still brings the calendar to it.
    store.clock.set(moment(QDate(2026, 12, 14), QTime(0, 0, 1)));
    session.timer().tick();
    EXPECT_EQ(fills.size(), 2);
    EXPECT_EQ(store.state.LastNowDate.date(), QDate(2026, 12, 14));
    EXPECT_EQ(tray.toolTip, QLatin1String("You Have 0 Alerts Today"));

    // Shown, it gathers the month's; hidden again, the next fill lets them go.
    window.show();
    EXPECT_EQ(fills.size(), 3);
    EXPECT_EQ(store.state.MonthAlerts.count(), 6);
    EXPECT_EQ(window.lstDay(2)->count(), 1);
    window.hide();
    session.calendar().PopulateTheCalendar();
    EXPECT_EQ(store.state.MonthAlerts.count(), 0);
    EXPECT_EQ(store.state.TodaysAlerts.count(), 0);
    window.show();
    EXPECT_EQ(store.state.MonthAlerts.count(), 6);
    EXPECT_EQ(window.lstDay(2)->count(), 1);
}

// What the start did beyond opening the store (the first start of an installed copy
// turning Start at Login on) is told under the first balloon's text.
TEST_F(CalendarWindow, TheFirstBalloonCarriesTheStartsNote)
{
    session.load(QStringLiteral("Chimewell now starts at every login."));
    ASSERT_EQ(tray.balloons.size(), 1);
    EXPECT_EQ(tray.balloons[0].title, QLatin1String("Chimewell is Now Activated"));
    EXPECT_EQ(tray.balloons[0].text, QLatin1String("Click Here to See This Month's Calendar\n"
                                                   "Chimewell now starts at every login."));
}

// Where there is no tray the window is shown at start: it fills before it is first painted.
TEST_F(CalendarWindow, AWindowShownBeforeTheStartUpsFillFillsFirst)
{
    tray.present = false;
    session.load();
    window.show();
    EXPECT_EQ(window.lstDay(14)->count(), 1);
    QSignalSpy fills(&session.calendar(), &MonthCalendar::populated);
    window.loadMonth(); // as the event loop runs it: the month is in already
    EXPECT_EQ(fills.size(), 0);
    session.router().splash()->close();
}

TEST_F(CalendarWindow, PaintsTheGridFromTheMonthWhenFirstShown)
{
    load();
    // Hidden, the grid holds no line.
    EXPECT_EQ(window.lstDay(14)->count(), 0);
    window.show();
    EXPECT_FALSE(window.lstDay(0)->isEnabled());
    EXPECT_TRUE(window.lstDay(2)->isEnabled());
    EXPECT_EQ(window.lblDate(2)->text(), QLatin1String("1"));
    EXPECT_EQ(window.lblDate(14)->text(), QLatin1String("13"));
    EXPECT_EQ(window.lblDate(14)->font().pointSizeF(), 14);
    EXPECT_EQ(window.lblDate(14)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(window.lstDay(14)->palette().color(QPalette::Base), QColor(255, 224, 192));
    EXPECT_EQ(window.lstDay(14)->count(), 1);
    EXPECT_EQ(window.lstDay(14)->text(0), QLatin1String("20:05 Dentist"));
    EXPECT_EQ(window.lstDay(2)->text(0), QLatin1String("07:00 Weekly"));
    EXPECT_EQ(window.lblDate(25)->text(), QLatin1String("Christmas Eve"));
    EXPECT_EQ(window.lblDate(25)->toolTip(), QLatin1String("Christmas Eve"));
    EXPECT_EQ(window.lblDate(25)->palette().color(QPalette::Window), QColor(192, 255, 192));
    // The lists lie over the labels that reach into them from the row below.
    DayList *list = window.lstDay(28);
    QWidget *atBottom = window.childAt(list->mapTo(&window, QPoint(5, list->height() - 2)));
    EXPECT_TRUE(atBottom == list || list->isAncestorOf(atBottom));
}

// The tooltip a day list shows where the pointer rests on its line; empty when none.
QString lineToolTip(DayList *list, int line)
{
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return QStringLiteral("the last tooltip stayed");
    const QPoint at = list->visualRect(list->model()->index(line, 0)).center();
    QHelpEvent rest(QEvent::ToolTip, at, list->viewport()->mapToGlobal(at));
    QApplication::sendEvent(list->viewport(), &rest);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

// The cells, their lines and the toolbar follow the window's size; at its first size the
// layout is the one it always had.
TEST_F(CalendarWindow, TheGridFollowsTheWindowsSizeAndACutLineShowsWhole)
{
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("09:00 AM"),
                     QStringLiteral("Plumber at the flat"));
    load();
    window.show();
    EXPECT_EQ(window.size(), QSize(788, 585));
    EXPECT_LT(window.minimumSize().width(), 788);
    EXPECT_EQ(window.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    const auto placeOf = [this](int cell) {
        return QRect(window.lstDay(cell)->mapTo(&window, QPoint(0, 0)),
                     window.lstDay(cell)->size());
    };
    for (int cell : {0, 6, 14, 35, 41})
        EXPECT_EQ(placeOf(cell), px(MonthGridLayout::listBox(cell))) << "cell " << cell;
    DayList *day = window.lstDay(14);
    ASSERT_EQ(day->text(0), QLatin1String("09:00 Plumber at the flat"));
    EXPECT_EQ(lineToolTip(day, 0), QLatin1String("09:00 Plumber at the flat"));
    EXPECT_EQ(lineToolTip(day, 1), QString()) << "a line shown whole needs no tooltip";

    for (const QSize size : {QSize(1600, 1000), QSize(600, 420)}) {
        SCOPED_TRACE(size.width());
        window.resize(size);
        const double wider = size.width() / 788.0;
        const double higher = (size.height() - 30) / 555.0;
        EXPECT_EQ(window.toolbar()->width(), size.width());
        const QRect last = placeOf(41);
        EXPECT_NEAR(last.right(), 780 * wider, 2);
        EXPECT_NEAR(last.bottom(), 30 + 551 * higher, 2);
        EXPECT_NEAR(placeOf(14).width(), 109 * wider, 2);
        EXPECT_NEAR(placeOf(14).height(), 69 * higher, 2);
        // The day's label stays clear of its list.
        EXPECT_LE(window.lblDate(14)->contentsRect().translated(window.lblDate(14)->pos()).bottom(),
                  day->geometry().top());
    }
    window.resize(1600, 1000);
    EXPECT_EQ(lineToolTip(day, 0), QString()) << "the line shows whole in a wide cell";
    QToolTip::hideText();
}

// A size the user gives the window is its size at the next start, as far as the screen's
// free area holds it; a maximized window keeps the size it had before.
TEST_F(CalendarWindow, ItsSizeIsKeptForTheNextStartAndFitsTheScreen)
{
    load();
    window.show();
    window.resize(700, 500);
    window.keptSize().keepNow();
    EXPECT_EQ(store.db->setting(QStringLiteral("CalendarSize")), QLatin1String("700x500"));
    window.showMaximized();
    window.keptSize().keepNow();
    EXPECT_EQ(store.db->setting(QStringLiteral("CalendarSize")), QLatin1String("700x500"));
    window.showNormal();

    const QRect screen = window.screen()->availableGeometry();
    const struct {
        const char *kept;
        QSize expected;
    } cases[] = {
        {"700x500", {700, 500}},
        {"4000x3000", screen.size()},
        {"no size", {788, 585}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kept);
        store.db->setSetting(QStringLiteral("CalendarSize"), QString::fromLatin1(c.kept));
        FakeTrayService otherTray;
        DesktopSession next{store.state, otherTray, 7, opener,
                            QStringLiteral(CHIMEWELL_SOURCE_IMAGES)};
        next.load();
        EXPECT_EQ(next.window().size(), c.expected);
        EXPECT_TRUE(screen.contains(next.window().geometry()));
    }
}

// Screen readers are told the calendar is a window of its own, by its month and year.
TEST_F(CalendarWindow, IsAWindowForScreenReaders)
{
    load();
    window.show();
    QAccessibleInterface *face = QAccessible::queryAccessibleInterface(&window);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), QAccessible::Window);
    EXPECT_EQ(face->text(QAccessible::Name), QLatin1String("December 2026"));
    EXPECT_GE(face->indexOfChild(QAccessible::queryAccessibleInterface(window.toolbar())), 0);
}

TEST_F(CalendarWindow, AWriteToTheStoreRefillsTheCalendarOnce)
{
    load();
    window.show();
    QSignalSpy fills(&session.calendar(), &MonthCalendar::populated);
    AlertRecord lunch;
    lunch.AlertDate = QDate(2026, 12, 13);
    lunch.AlertTime = QStringLiteral("12:30 PM");
    lunch.AlertTitle = QStringLiteral("Lunch");
    store.db->saveOneTimeAlert(lunch);
    EXPECT_EQ(fills.size(), 1);
    ASSERT_EQ(window.lstDay(14)->count(), 2);
    EXPECT_EQ(window.lstDay(14)->text(0), QLatin1String("12:30 Lunch"));
    EXPECT_EQ(store.state.TodaysAlerts.count(), 2);
    EXPECT_EQ(tray.toolTip, QLatin1String("You Have 2 Alerts Today"));
}

TEST_F(CalendarWindow, ALineClickedShowsItsAlertBesideItsDay)
{
    load();
    window.show();
    click(14, 0);
    EXPECT_EQ(window.selection().ClickedDay, 14);
    framShowAlert *frame = window.alertFrame();
    EXPECT_EQ(frame->alert().AlertTitle, QLatin1String("Dentist"));
    EXPECT_EQ(frame->alert().ModifyMode, 1);
    EXPECT_EQ(frame->alert().Key, QLatin1String("12/13/2026 08:05 PM Dentist"));
    EXPECT_FALSE(frame->isParked());
    EXPECT_EQ(frame->alertType(), QLatin1String("One Time Alert"));
    EXPECT_EQ(frame->content(), QLatin1String("08:05 PM: Dentist\nBring the card"));
    EXPECT_EQ(frame->pos(), QPoint(3, 249 - 27)); // Sunday column: flush with the grid

    // Another cell: the highlight leaves the first one.
    click(2, 0);
    EXPECT_TRUE(window.lstDay(14)->selectedText().isEmpty());
    EXPECT_EQ(frame->alertType(), QLatin1String("Recurring Alert"));
    EXPECT_EQ(frame->content(), QLatin1String("07:00 AM: Weekly\n"));
}

TEST_F(CalendarWindow, ABalloonClickOpensTheAlertItShows)
{
    load();
    // The first balloon carries no alert: the window shows today without the frame.
    tray.send(TrayService::BalloonUserClick);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.selection().ClickedDay, 14);
    EXPECT_TRUE(window.alertFrame()->isParked());

    // The timer announces the alert at its minute; the click opens the alert of the
    // balloon.
    window.hide();
    store.clock.set(moment(QDate(2026, 12, 13), QTime(20, 5)));
    session.timer().tick();
    ASSERT_EQ(tray.balloons.size(), 2);
    EXPECT_EQ(tray.balloons[1].title, QLatin1String("Dentist"));
    tray.send(TrayService::BalloonUserClick);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.selection().ClickedDay, 14);
    EXPECT_FALSE(window.alertFrame()->isParked());
    EXPECT_EQ(window.alertFrame()->content(), QLatin1String("08:05 PM: Dentist\nBring the card"));

    // An alert of a month not shown: nothing happens.
    window.hide();
    store.state.DisplayedMonth.setFrom(QDate(2027, 3, 1));
    session.calendar().PopulateTheCalendar();
    tray.send(TrayService::BalloonUserClick);
    EXPECT_FALSE(window.isVisible());
}

// The month is filled from the event loop once the icon is up: a click on the start-up
// balloon that comes first fills it then.
TEST_F(CalendarWindow, ABalloonClickedBeforeTheStartUpsFillOpensToday)
{
    session.load();
    tray.send(TrayService::BalloonUserClick);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.selection().ClickedDay, 14);
    EXPECT_EQ(window.lstDay(14)->count(), 1);
}

TEST_F(CalendarWindow, TrayClicksAndTheMenu)
{
    load();
    tray.send(TrayService::RightButtonDown);
    EXPECT_EQ(tray.calls.count(QStringLiteral("popUpMenu")), 1);

    store.state.DisplayedMonth.setFrom(QDate(2027, 3, 1));
    tray.send(TrayService::LeftButtonDoubleClick);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(store.state.DisplayedMonth.AnchorDate, QDate(2026, 12, 13)); // back to today
    // A double-click while the window is shown does nothing.
    store.state.DisplayedMonth.setFrom(QDate(2027, 3, 1));
    tray.send(TrayService::LeftButtonDoubleClick);
    EXPECT_EQ(store.state.DisplayedMonth.AnchorDate, QDate(2027, 3, 1));
    // Show Calendar always returns to today's month.
    tray.choose(0);
    EXPECT_EQ(store.state.DisplayedMonth.AnchorDate, QDate(2026, 12, 13));
    // Nor does one while one of the program's modal windows is open.
    window.hide();
    opener.steps[WindowOpener::Window::Manager] = [this] {
        tray.send(TrayService::LeftButtonDoubleClick);
    };
    opener.openModal(WindowOpener::Window::Manager);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(CalendarWindow, ExitAsksFirstAndRemovesTheIcon)
{
    load();
    store.boxes.expect(QStringLiteral("Exit Chimewell?"), MessageBoxes::Answer::No);
    tray.choose(tray.indexOf(QStringLiteral("&Exit")));
    ASSERT_EQ(store.boxes.shown.size(), 1);
    EXPECT_EQ(store.boxes.shown[0].text,
              QLatin1String("Your Alerts Will Not Display, Are you sure?"));
    EXPECT_EQ(store.boxes.shown[0].title, QLatin1String("Exit Chimewell?"));
    EXPECT_EQ(store.boxes.shown[0].buttons, MessageBoxes::Buttons::YesNo);
    EXPECT_FALSE(tray.calls.contains(QStringLiteral("deleteIcon")));

    store.boxes.expect(QStringLiteral("Exit Chimewell?"), MessageBoxes::Answer::Yes);
    tray.choose(tray.indexOf(QStringLiteral("&Exit")));
    EXPECT_TRUE(tray.calls.contains(QStringLiteral("deleteIcon")));
}

TEST_F(CalendarWindow, ClosingOrMinimizingHidesItWhileATrayHoldsTheIcon)
{
    load();
    window.showNormal();
    EXPECT_FALSE(window.close());
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(store.boxes.shown.isEmpty());

    window.showMinimized();
    QCoreApplication::processEvents();
    EXPECT_FALSE(window.isVisible());
    window.showMaximized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isVisible());
}

TEST_F(CalendarWindow, WithoutATrayTheWindowStaysInReach)
{
    tray.present = false;
    load();
    // The first balloon comes as the pop-up instead.
    EXPECT_TRUE(tray.balloons.isEmpty());
    ASSERT_NE(session.router().splash(), nullptr);
    EXPECT_TRUE(session.router().splash()->isVisible());

    window.showMinimized();
    QCoreApplication::processEvents();
    EXPECT_TRUE(window.isVisible());
    store.boxes.expect(QStringLiteral("Exit Chimewell?"), MessageBoxes::Answer::No);
    window.showNormal();
    EXPECT_FALSE(window.close());
    ASSERT_EQ(store.boxes.shown.size(), 1);
    EXPECT_EQ(store.boxes.shown[0].title, QLatin1String("Exit Chimewell?"));
    EXPECT_TRUE(window.isVisible());
    session.router().splash()->close();
}

// Another program holds the store from before start-up. The load, the first tick and the
// refill after a write all meet it: the user is told once and the program goes on. Show
// Calendar and a double-click on the icon are the user's own: each is told in a box of its
// own. Once the store is free, the next tick fills the window and announces what fell due
// meanwhile.
TEST_F(CalendarWindow, AHeldStoreIsToldOnceAndTheWindowGoesOn)
{
    store.db->setBusyTimeout(50);
    store.addOneTime(QStringLiteral("2026-12-13"), QStringLiteral("09:01 AM"),
                     QStringLiteral("Coffee"));
    auto holder = std::make_unique<StoreHolder>(store.path);
    store.boxes.expect(QStringLiteral("Chimewell Store Error"));
    load();
    ASSERT_EQ(tray.balloons.size(), 1);
    EXPECT_EQ(tray.toolTip, QLatin1String("You Have 0 Alerts Today"));
    store.clock.set(moment(QDate(2026, 12, 13), QTime(9, 0, 1)));
    session.timer().tick();
    store.boxes.expect(QStringLiteral("Month Not Shown"));
    tray.choose(0);
    EXPECT_TRUE(window.isVisible());
    window.hide();
    store.boxes.expect(QStringLiteral("Month Not Shown"));
    tray.send(TrayService::LeftButtonDoubleClick);
    EXPECT_TRUE(window.isVisible());
    emit store.db->alertsChanged();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    ASSERT_EQ(store.boxes.shown.size(), 3);
    EXPECT_EQ(store.boxes.shown[0].title, QLatin1String("Month Not Shown"));
    EXPECT_TRUE(store.boxes.shown[0].text.startsWith(
        QStringLiteral("The month was not shown: the alert store %1 is in use").arg(store.path)));
    EXPECT_EQ(store.boxes.shown[1].title, QLatin1String("Month Not Shown"));
    EXPECT_EQ(store.boxes.shown[2].title, QLatin1String("Chimewell Store Error"));
    EXPECT_TRUE(store.boxes.shown[2].text.startsWith(
        QStringLiteral("The alert store %1 is in use by another program").arg(store.path)));
    EXPECT_EQ(window.lstDay(14)->count(), 0);

    holder.reset();
    tray.send(TrayService::BalloonHidden); // the start-up balloon makes way
    store.clock.set(moment(QDate(2026, 12, 13), QTime(9, 2, 0)));
    session.timer().tick();
    ASSERT_EQ(window.lstDay(14)->count(), 2);
    EXPECT_EQ(window.lstDay(14)->text(0), QLatin1String("09:01 Coffee"));
    EXPECT_EQ(tray.toolTip, QLatin1String("You Have 2 Alerts Today"));
    ASSERT_EQ(tray.balloons.size(), 2);
    EXPECT_EQ(tray.balloons[1].title, QLatin1String("Coffee"));
}

} // namespace
