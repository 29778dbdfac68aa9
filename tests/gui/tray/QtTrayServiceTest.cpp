#include "gui/tray/QtTrayService.h"
#include "gui/tray/ProgramIcon.h"
#include "notify/TrayEventLog.h"
#include "notify/frmSysTray.h"

#include <QAction>
#include <QCoreApplication>
#include <QSystemTrayIcon>

#include <gtest/gtest.h>

namespace {

// The component over the real service; the test plays the desktop's part by raising the
// tray icon's own signals.
class QtTrayServiceTest : public ::testing::Test
{
protected:
    QtTrayService service;
    const quint32 programIcon = service.registerIcon(ProgramIcon::icon());
    frmSysTray tray{service, programIcon};
    TrayEventLog log{tray};
    QSystemTrayIcon *trayIcon = service.findChild<QSystemTrayIcon *>();
};

TEST_F(QtTrayServiceTest, ClicksArriveAsPressAndRelease)
{
    ASSERT_NE(trayIcon, nullptr);
    const struct {
        QList<QSystemTrayIcon::ActivationReason> reasons;
        QStringList events;
    } cases[] = {
        {{QSystemTrayIcon::Trigger}, {"SysTrayMouseDown(1)", "SysTrayMouseUp(1)"}},
        {{QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick},
         {"SysTrayMouseDown(1)", "SysTrayMouseUp(1)", "SysTrayDoubleClick(1)",
          "SysTrayMouseUp(1)"}},
        {{QSystemTrayIcon::Context}, {"SysTrayMouseDown(2)", "SysTrayMouseUp(2)"}},
        {{QSystemTrayIcon::MiddleClick}, {}},
        {{QSystemTrayIcon::Unknown}, {}},
    };
    for (const auto &c : cases) {
        for (const auto reason : c.reasons)
            emit trayIcon->activated(reason);
        EXPECT_EQ(log.take(), c.events);
    }
}

TEST_F(QtTrayServiceTest, OnlyAClickOnTheBalloonItselfOpensIt)
{
    ASSERT_NE(trayIcon, nullptr);
    emit trayIcon->messageClicked();
    QCoreApplication::processEvents();
    EXPECT_EQ(log.take(), QStringList{"BalloonClicked()"});

    // A press on the icon while the balloon is up is reported as both; it is a press.
    emit trayIcon->messageClicked();
    emit trayIcon->activated(QSystemTrayIcon::Context);
    QCoreApplication::processEvents();
    EXPECT_EQ(log.take(),
              (QStringList{"BalloonHide()", "SysTrayMouseDown(2)", "SysTrayMouseUp(2)"}));
}

TEST_F(QtTrayServiceTest, MenuFollowsTheEntriesAndReportsTheChoice)
{
    ASSERT_NE(trayIcon, nullptr);
    tray.AddMenuItem("&Show Calendar", "ShowCalendar", true);
    tray.AddMenuItem("-", "");
    tray.AddMenuItem("&Exit", "Exit");
    tray.EnableMenuItem(0, false);

    ASSERT_NE(trayIcon->contextMenu(), nullptr);
    const QList<QAction *> actions = trayIcon->contextMenu()->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), "&Show Calendar");
    EXPECT_TRUE(actions[0]->font().bold());
    EXPECT_FALSE(actions[0]->isEnabled());
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2]->text(), "&Exit");
    EXPECT_FALSE(actions[2]->font().bold());

    actions[2]->trigger();
    EXPECT_EQ(log.take(), QStringList{"MenuClick(2,Exit)"});
}

TEST_F(QtTrayServiceTest, IconShowsTheRegisteredPictureAndTip)
{
    ASSERT_NE(trayIcon, nullptr);
    EXPECT_TRUE(trayIcon->isVisible()); // shown at once, so a tray that starts later gets it
    EXPECT_EQ(trayIcon->toolTip(), "Calendar Alerts and Reminders");
    EXPECT_FALSE(trayIcon->icon().isNull());

    const QIcon other = QIcon(ProgramIcon::pixmap(16));
    tray.setIconHandle(service.registerIcon(other));
    EXPECT_EQ(trayIcon->icon().cacheKey(), other.cacheKey());
    tray.setIconHandle(0);
    EXPECT_TRUE(trayIcon->icon().isNull());

    tray.RemoveSystraIcon();
    EXPECT_FALSE(trayIcon->isVisible());
}

} // namespace
