#include "FakeDesktop.h"
#include "FakeXembedTray.h"

#include "gui/common/ProgramIcon.h"
#include "gui/tray/QtTrayService.h"
#include "gui/tray/XembedDock.h"
#include "notify/TrayEventLog.h"
#include "notify/frmSysTray.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Kind = TrayIconDecision::Kind;

XembedDock *shownDock()
{
    for (QWidget *window : QApplication::topLevelWidgets())
        if (auto *dock = qobject_cast<XembedDock *>(window); dock && dock->isVisible())
            return dock;
    return nullptr;
}

// An icon made for a StatusNotifier host, on a desktop left with an XEmbed tray alone: the
// service docks an icon of its own there, with the tip, taking clicks as an XEmbed icon
// does, its balloons still the daemon's; it goes when a StatusNotifier host is back.
TEST(XembedDock, AStatusNotifierIconDocksItsOwnInAnXembedTrayAlone)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "XEmbed trays exist only on X11";
    FakeTrayHosts hosts;
    FakeNotifications notifications;
    QtTrayService service{hosts, notifications};
    frmSysTray tray{service, service.registerIcon(ProgramIcon::icon())};
    TrayEventLog log{tray};
    hosts.set(true, false);
    ASSERT_EQ(service.kind(), Kind::StatusNotifier);
    EXPECT_EQ(shownDock(), nullptr);

    FakeXembedTray xembedTray;
    hosts.set(false, true);
    EXPECT_TRUE(service.trayPresent());
    QPointer<XembedDock> dock = shownDock();
    ASSERT_NE(dock, nullptr);
    const auto asked = [&] {
        const std::vector<uint32_t> &requests = xembedTray.dockRequests();
        return std::ranges::find(requests, uint32_t(dock->winId())) != requests.end();
    };
    EXPECT_TRUE(QTest::qWaitFor(asked, 5000));
    EXPECT_EQ(dock->toolTip(), "Calendar Alerts and Reminders");

    QTest::mouseClick(dock, Qt::RightButton);
    EXPECT_EQ(log.take(), (QStringList{"SysTrayMouseDown(2)", "SysTrayMouseUp(2)"}));
    QTest::mouseDClick(dock, Qt::LeftButton);
    EXPECT_TRUE(log.take().contains("SysTrayDoubleClick(1)"));
    tray.ShowBalloonTip("Bring the card", "Dentist", TrayService::InfoIcon, 300000);
    EXPECT_EQ(notifications.sent.size(), 1);

    hosts.set(true, false);
    EXPECT_EQ(shownDock(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dock.isNull(); }));
    EXPECT_TRUE(service.trayPresent());
    hosts.set(false, true);
    dock = shownDock();
    EXPECT_NE(dock, nullptr);
    tray.RemoveSystraIcon();
    EXPECT_EQ(shownDock(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return dock.isNull(); }));
}

} // namespace
