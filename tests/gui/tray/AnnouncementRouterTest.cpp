/*
 * Tests AnnouncementRouter with fakes for the tray, message boxes, window opener and calendar
 * window. FakeCalendar only counts calls and reports the state a test gives it. Each opener step
 * runs while its modal window is open, so a tray event sent from a step reaches the router during
 * that window. Router builds every fake before the router that takes them, and its lambda answers
 * whether a tray is available.
 */
#include "support/FakeMessageBoxes.h"
#include "support/FakeWindowOpener.h"

#include "gui/tray/AnnouncementRouter.h"
#include "gui/tray/frmSplash.h"
#include "notify/FakeTrayService.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The calendar window as the router sees it.
struct FakeCalendar final : AnnouncementRouter::Calendar {
    void showOnToday() override { ++shownOnToday; }
    // Each call is counted; the return value tells the router whether the announced alert's day is
    // in the shown month.
    bool openAnnouncedAlert() override
    {
        ++openings;
        return alertInMonth;
    }
    bool isShown() const override { return shown; }

    int shownOnToday = 0;
    int openings = 0;
    bool alertInMonth = false;
    bool shown = false;
};

struct Router {
    explicit Router(bool trayAvailable = true)
        : router(
              service, 7, boxes, opener, [trayAvailable] { return trayAvailable; }, calendar)
    {
    }

    FakeTrayService service;
    FakeMessageBoxes boxes;
    FakeWindowOpener opener;
    FakeCalendar calendar;
    // Declared last: members are initialised in order, so the fakes it receives already exist.
    AnnouncementRouter router;
};

TEST(AnnouncementRouter, ADoubleClickShowsTheCalendarOnlyWhenNothingOfItIsOnTheScreen)
{
    const struct {
        bool shown;
        bool modalOpen;
        int shownOnToday;
    } cases[] = {{false, false, 1}, {true, false, 0}, {false, true, 0}};
    for (const auto &c : cases) {
        Router t;
        t.calendar.shown = c.shown;
        // The step is set in every case but runs only when the editor is opened modally.
        t.opener.steps[WindowOpener::Window::Editor] = [&t] {
            t.service.send(TrayService::RightButtonDoubleClick);
        };
        if (c.modalOpen)
            t.opener.openModal(WindowOpener::Window::Editor);
        else
            t.service.send(TrayService::RightButtonDoubleClick);
        EXPECT_EQ(t.calendar.shownOnToday, c.shownOnToday)
            << "shown " << c.shown << ", modal window open " << c.modalOpen;
    }
}

TEST(AnnouncementRouter, ABalloonClickDoesNothingWhileTheAboutWindowIsOpen)
{
    using Window = WindowOpener::Window;
    for (const Window open : {Window::About, Window::Editor, Window::Manager}) {
        Router t;
        t.opener.steps[open] = [&t] { t.service.send(TrayService::BalloonUserClick); };
        t.opener.openModal(open);
        // Only the About window blocks a balloon click; the editor and manager let it open the
        // alert.
        EXPECT_EQ(t.calendar.openings, open == Window::About ? 0 : 1) << int(open);
    }
}

TEST(AnnouncementRouter, WithoutATrayThePopUpAnnouncesAndItsPressOpensTheAlert)
{
    Router t(false);
    t.router.announce(QStringLiteral("Bring the card"), QStringLiteral("Dentist"));
    EXPECT_TRUE(t.service.balloons.isEmpty());
    QPointer<frmSplash> popup = t.router.splash();
    ASSERT_FALSE(popup.isNull());
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(popup->findChild<QLineEdit *>("txtContent")->text(), QLatin1String("Bring the card"));

    // Its day is not shown: the pop-up stays.
    QTest::mousePress(popup, Qt::LeftButton, {}, QPoint(100, 60));
    EXPECT_EQ(t.calendar.openings, 1);
    EXPECT_TRUE(popup->isVisible());
    t.calendar.alertInMonth = true;
    QTest::mousePress(popup, Qt::LeftButton, {}, QPoint(100, 60));
    EXPECT_EQ(t.calendar.openings, 2);
    EXPECT_FALSE(popup->isVisible());
}

} // namespace
