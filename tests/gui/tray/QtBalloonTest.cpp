#include "FakeDesktop.h"
#include "FakeXembedTray.h"

#include "gui/common/ProgramIcon.h"
#include "gui/tray/QtTrayService.h"
#include "notify/TrayEventLog.h"
#include "notify/frmSysTray.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Qt's balloon, on an XEmbed tray, is on the screen once shown, and tells when the pointer
// comes onto it and leaves it, so that the next waits meanwhile; a balloon that goes lets
// go of it.
TEST(QtBalloon, TellsItIsShownAndThePointerOverIt)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "Qt draws its own balloon only at an XEmbed tray, on X11";
    FakeXembedTray xembedTray;
    FakeTrayHosts hosts;
    FakeNotifications notifications;
    QtTrayService service{hosts, notifications};
    frmSysTray tray{service, service.registerIcon(ProgramIcon::icon())};
    TrayEventLog log{tray};
    hosts.set(false, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return service.kind() == TrayIconDecision::Kind::Xembed; },
                                TrayIconDecision::hostPatienceMs + 2000));

    tray.ShowBalloonTip("Bring the card", "Dentist", TrayService::InfoIcon, 300000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !log.events.isEmpty(); }, 5000));
    EXPECT_EQ(log.take(), QStringList{"BalloonShow()"});
    QWidget *balloon = nullptr;
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->inherits("QBalloonTip"))
            balloon = window;
    ASSERT_NE(balloon, nullptr);

    const QPoint inside = balloon->rect().center();
    QEnterEvent enter(inside, balloon->mapToGlobal(inside), balloon->mapToGlobal(inside));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(balloon, &enter);
    QApplication::sendEvent(balloon, &leave);
    QApplication::sendEvent(balloon, &enter);
    EXPECT_EQ(log.take(), (QStringList{"BalloonHeld(1)", "BalloonHeld(0)", "BalloonHeld(1)"}));
    balloon->hide();
    EXPECT_EQ(log.take(), QStringList{"BalloonHeld(0)"});
}

} // namespace
