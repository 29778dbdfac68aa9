#include "FakeDesktop.h"

#include "gui/common/ProgramIcon.h"
#include "gui/tray/QtTrayService.h"
#include "gui/tray/WrappableText.h"
#include "notify/TrayEventLog.h"
#include "notify/frmSysTray.h"

#include <QAction>
#include <QCoreApplication>
#include <QSystemTrayIcon>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Kind = TrayIconDecision::Kind;
using Reason = NotificationService::CloseReason;

// The component over the real service, on trays and a notification daemon the test
// plays; it raises the tray icon's own signals as a tray would.
struct Service {
    Service()
    {
        tray.setPopupFallback([this](const QString &sTitle, const QString &sMessage) {
            popUps << sTitle + " | " + sMessage;
        });
        QObject::connect(&tray, &frmSysTray::TrayPresenceChanged,
                         [this](bool bPresent) { presence << bPresent; });
    }

    // Puts up trays and waits for the icon they make.
    QSystemTrayIcon *dock(bool statusNotifier, bool xembed)
    {
        hosts.set(statusNotifier, xembed);
        const Kind wanted = statusNotifier ? Kind::StatusNotifier : Kind::Xembed;
        EXPECT_TRUE(QTest::qWaitFor([&] { return service.kind() == wanted; },
                                    TrayIconDecision::hostPatienceMs + 2000));
        return service.trayIcon();
    }

    FakeTrayHosts hosts;
    FakeNotifications notifications;
    QtTrayService service{hosts, notifications};
    const quint32 programIcon = service.registerIcon(ProgramIcon::icon());
    frmSysTray tray{service, programIcon};
    TrayEventLog log{tray};
    QStringList popUps;
    QList<bool> presence;
};

TEST(QtTrayService, TheIconWaitsForATrayWithItsTipPictureAndMenu)
{
    Service t;
    EXPECT_EQ(t.service.trayIcon(), nullptr);
    EXPECT_FALSE(t.tray.TrayPresent());
    t.tray.setToolTip("You Have 2 Alerts Today");
    t.tray.AddMenuItem("&Show Calendar", "ShowCalendar", true);
    t.tray.ShowBalloonTip("Bring the card", "Dentist", TrayService::InfoIcon, 300000);
    EXPECT_EQ(t.popUps, QStringList{"Dentist | Bring the card"});

    QSystemTrayIcon *icon = t.dock(true, false);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(t.tray.TrayPresent());
    EXPECT_EQ(t.presence, QList<bool>{true});
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(icon->toolTip(), "You Have 2 Alerts Today");
    EXPECT_FALSE(icon->icon().isNull());
    ASSERT_NE(icon->contextMenu(), nullptr);
    EXPECT_EQ(icon->contextMenu()->actions().value(0)->text(), "&Show Calendar");

    // Removed before a tray came, it never shows.
    Service gone;
    gone.tray.RemoveSystraIcon();
    EXPECT_FALSE(gone.dock(true, false)->isVisible());
}

TEST(QtTrayService, ActivationsArriveAsTheMessagesOfTheTraysKind)
{
    const QStringList open = {"SysTrayMouseDown(1)", "SysTrayMouseUp(1)", "SysTrayDoubleClick(1)",
                              "SysTrayMouseUp(1)"};
    const QStringList menu = {"SysTrayMouseDown(2)", "SysTrayMouseUp(2)"};
    const struct {
        QList<QSystemTrayIcon::ActivationReason> reasons;
        QStringList xembed;
        QStringList statusNotifier;
    } cases[] = {
        {{QSystemTrayIcon::Trigger}, {"SysTrayMouseDown(1)", "SysTrayMouseUp(1)"}, open},
        {{QSystemTrayIcon::Trigger, QSystemTrayIcon::DoubleClick}, open, open + open},
        {{QSystemTrayIcon::Context}, menu, menu},
        {{QSystemTrayIcon::MiddleClick}, {}, open},
        {{QSystemTrayIcon::Unknown}, {}, {}},
    };
    for (const bool statusNotifier : {false, true}) {
        SCOPED_TRACE(statusNotifier ? "StatusNotifier host" : "XEmbed tray");
        Service t;
        QSystemTrayIcon *icon = t.dock(statusNotifier, !statusNotifier);
        ASSERT_NE(icon, nullptr);
        for (const auto &c : cases) {
            for (const auto reason : c.reasons)
                emit icon->activated(reason);
            EXPECT_EQ(t.log.take(), statusNotifier ? c.statusNotifier : c.xembed);
        }

        // Qt's balloon is only ever shown on an XEmbed tray. There a press on the icon
        // while it is up is reported as a click on the balloon as well: only a report
        // that no press follows is one. On a StatusNotifier tray Qt reports any action of
        // the program's notifications as such a click: the service has its own word.
        emit icon->messageClicked();
        QCoreApplication::processEvents();
        EXPECT_EQ(t.log.take(), statusNotifier ? QStringList() : QStringList{"BalloonClicked()"});
        emit icon->messageClicked();
        emit icon->activated(QSystemTrayIcon::Context);
        QCoreApplication::processEvents();
        EXPECT_EQ(t.log.take(), statusNotifier ? menu : QStringList{"BalloonHide()"} + menu);
    }
}

TEST(QtTrayService, OnAStatusNotifierTrayTheDaemonShowsTheBalloonsAndItsAnswersComeBack)
{
    Service t;
    t.dock(true, true);
    t.tray.ShowBalloonTip("Bring the card", "Dentist", TrayService::InfoIcon, 300000);
    t.tray.ShowBalloonTip("Both pots", "Water the ferns", TrayService::InfoIcon, 300000);
    ASSERT_EQ(t.notifications.sent.size(), 2);
    EXPECT_EQ(t.notifications.sent[0].title, "Dentist");
    EXPECT_EQ(t.notifications.sent[0].text, "Bring the card");
    EXPECT_EQ(t.notifications.sent[0].timeoutMs, 300000);
    const quint32 older = t.notifications.sent[0].number;
    const quint32 shown = t.notifications.sent[1].number;

    const struct {
        const char *what;
        std::function<void(FakeNotifications &)> daemon;
        QStringList events;
    } cases[] = {
        {"shown", [&](auto &d) { emit d.shown(shown); }, {"BalloonShow()"}},
        {"clicked", [&](auto &d) { d.click(shown); }, {"BalloonClicked()"}},
        {"dismissed", [&](auto &d) { emit d.closed(shown, Reason::Dismissed); }, {"BalloonHide()"}},
        {"gone with its daemon",
         [&](auto &d) { emit d.closed(shown, Reason::Undefined); },
         {"BalloonHide()"}},
        {"expired", [&](auto &d) { emit d.closed(shown, Reason::Expired); }, {"BalloonTimeOut()"}},
        {"closed by the program", [&](auto &d) { emit d.closed(shown, Reason::ClosedByCall); }, {}},
        {"snoozed",
         [&](auto &d) { emit d.actionInvoked(shown, "snooze"); },
         {"BalloonSnoozeChosen()"}},
        {"another action", [&](auto &d) { emit d.actionInvoked(shown, "later"); }, {}},
        // The notification the last one replaced is no longer the balloon's.
        {"an older one clicked", [&](auto &d) { d.click(older); }, {}},
        {"an older one shown", [&](auto &d) { emit d.shown(older); }, {}},
        {"an older one failed", [&](auto &d) { emit d.failed(older, "timeout"); }, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        c.daemon(t.notifications);
        EXPECT_EQ(t.log.take(), c.events);
    }
    EXPECT_TRUE(t.popUps.isEmpty());

    // One the daemon refused comes as the pop-up.
    emit t.notifications.failed(shown, "no daemon");
    EXPECT_EQ(t.popUps, QStringList{"Water the ferns | Both pots"});

    // The notification goes with the icon.
    t.tray.RemoveSystraIcon();
    EXPECT_EQ(t.notifications.closes, 1);
}

TEST(QtTrayService, ATrayThatGoesAwayLeavesTheBalloonsToThePopUp)
{
    Service t;
    t.dock(true, false);
    t.hosts.set(false, true); // an XEmbed tray cannot take an icon made for a D-Bus one
    EXPECT_FALSE(t.tray.TrayPresent());
    t.tray.ShowBalloonTip("Bring the card", "Dentist", TrayService::InfoIcon, 300000);
    EXPECT_TRUE(t.notifications.sent.isEmpty());
    EXPECT_EQ(t.popUps, QStringList{"Dentist | Bring the card"});

    t.hosts.set(true, true);
    EXPECT_TRUE(t.tray.TrayPresent());
    EXPECT_EQ(t.presence, (QList<bool>{true, false, true}));
    t.tray.ShowBalloonTip("Both pots", "Water the ferns", TrayService::InfoIcon, 300000);
    EXPECT_EQ(t.notifications.sent.size(), 1);
}

// The XEmbed icon stays what it was made (the toolkit keeps the kind), but the balloons go the
// desktop's way: the daemon's while a panel that is also a StatusNotifier host docks the
// icon, the toolkit's again on an XEmbed tray alone.
TEST(QtTrayService, AnXembedIconsBalloonsFollowTheDesktopsWay)
{
    Service t;
    t.dock(false, true);
    t.hosts.set(true, true);
    t.tray.ShowBalloonTip("Bring the card", "Dentist", TrayService::InfoIcon, 300000);
    ASSERT_EQ(t.notifications.sent.size(), 1);
    EXPECT_EQ(t.notifications.sent[0].title, "Dentist");
    const quint32 daemons = t.notifications.sent[0].number;
    emit t.notifications.shown(daemons);
    EXPECT_EQ(t.log.take(), QStringList{"BalloonShow()"});

    t.hosts.set(false, true);
    t.tray.ShowBalloonTip("Both pots", "Water the ferns", TrayService::InfoIcon, 300000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !t.log.events.isEmpty(); }, 5000));
    EXPECT_EQ(t.log.take(), QStringList{"BalloonShow()"});
    EXPECT_EQ(t.notifications.sent.size(), 1);
    EXPECT_EQ(t.notifications.closes, 1); // the daemon's was replaced too
    // What the daemon says of its old notification is not the balloon's now.
    emit t.notifications.closed(daemons, Reason::Expired);
    t.notifications.click(daemons);
    EXPECT_TRUE(t.log.take().isEmpty());

    // The panel without a daemon: the toolkit's balloon still has the icon to point at.
    t.hosts.set(true, true);
    t.notifications.daemon = false;
    t.tray.ShowBalloonTip("Half a tin", "Feed the cat", TrayService::InfoIcon, 300000);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !t.log.events.isEmpty(); }, 5000));
    EXPECT_EQ(t.log.take(), QStringList{"BalloonShow()"});
    EXPECT_EQ(t.notifications.sent.size(), 1);

    EXPECT_EQ(t.service.kind(), Kind::Xembed);
    EXPECT_EQ(t.presence, QList<bool>{true});
    EXPECT_TRUE(t.popUps.isEmpty());
}

TEST(QtTrayService, MenuFollowsTheEntriesAndReportsTheChoice)
{
    Service t;
    QSystemTrayIcon *icon = t.dock(true, false);
    ASSERT_NE(icon, nullptr);
    t.tray.AddMenuItem("&Show Calendar", "ShowCalendar", true);
    t.tray.AddMenuItem("-", "");
    t.tray.AddMenuItem("&Exit", "Exit");
    t.tray.EnableMenuItem(0, false);

    ASSERT_NE(icon->contextMenu(), nullptr);
    const QList<QAction *> actions = icon->contextMenu()->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), "&Show Calendar");
    EXPECT_TRUE(actions[0]->font().bold());
    EXPECT_FALSE(actions[0]->isEnabled());
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_EQ(actions[2]->text(), "&Exit");
    EXPECT_FALSE(actions[2]->font().bold());

    actions[2]->trigger();
    EXPECT_EQ(t.log.take(), QStringList{"MenuClick(2,Exit)"});
}

// A check mark changes the entry in place, as the menu opens: a tray that draws the menu
// itself is told of the one entry instead of a new menu under the pointer.
TEST(QtTrayService, ACheckMarkChangesTheEntryInPlace)
{
    Service t;
    QSystemTrayIcon *icon = t.dock(true, false);
    ASSERT_NE(icon, nullptr);
    t.tray.AddMenuItem("&Show Calendar", "ShowCalendar", true);
    t.tray.AddMenuItem("Start at Login", "StartAtLogin");
    QObject::connect(&t.tray, &frmSysTray::MenuAboutToShow,
                     [&t] { t.tray.CheckMenuItem(1, true); });
    const QList<QAction *> before = icon->contextMenu()->actions();
    EXPECT_FALSE(before[1]->isCheckable());

    emit icon->contextMenu()->aboutToShow();
    EXPECT_EQ(icon->contextMenu()->actions(), before);
    EXPECT_TRUE(before[1]->isCheckable());
    EXPECT_TRUE(before[1]->isChecked());
    EXPECT_TRUE(before[0]->font().bold());
    EXPECT_EQ(t.log.take(), QStringList{"MenuAboutToShow()"});

    before[1]->trigger(); // Qt turns the mark round first; the program sets it as it is
    EXPECT_EQ(t.log.take(), QStringList{"MenuClick(1,StartAtLogin)"});
    t.tray.CheckMenuItem(1, true);
    EXPECT_TRUE(before[1]->isChecked());
}

TEST(QtTrayService, IconShowsTheRegisteredPictureAndTip)
{
    Service t;
    QSystemTrayIcon *icon = t.dock(true, false);
    ASSERT_NE(icon, nullptr);
    EXPECT_TRUE(icon->isVisible());
    EXPECT_EQ(icon->toolTip(), "Calendar Alerts and Reminders");
    EXPECT_FALSE(icon->icon().isNull());

    const QIcon other = QIcon(ProgramIcon::pixmap(16));
    t.tray.setIconHandle(t.service.registerIcon(other));
    EXPECT_EQ(icon->icon().cacheKey(), other.cacheKey());
    t.tray.setIconHandle(0);
    EXPECT_TRUE(icon->icon().isNull());

    t.tray.RemoveSystraIcon();
    EXPECT_FALSE(icon->isVisible());
}

// A run without a blank gets a break opportunity every so many characters, counted as a
// reader counts them; what the text reads, and every shorter word, stays as it was.
TEST(WrappableText, ALongRunBreaksWhereverItNeeds)
{
    const QChar opportunity(0x200B);
    const QString flags = QStringLiteral("\U0001F1EB\U0001F1F7").repeated(10);
    const struct {
        QString text;
        QString wrappable;
    } cases[] = {
        {"Ring the bell", "Ring the bell"},
        {"abcd\nefgh", "abcd\nefgh"},
        {"abcdefghijkl mnop",
         "abcd" + QString(opportunity) + "efgh" + QString(opportunity) + "ijkl mnop"},
        {flags, flags.left(16) + opportunity + flags.mid(16, 16) + opportunity + flags.mid(32)},
        {"e\u0301e\u0301e\u0301e\u0301e\u0301",
         "e\u0301e\u0301e\u0301e\u0301" + QString(opportunity) + "e\u0301"},
        {QString(), QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(wrappableText(c.text, 4), c.wrappable);
    }
    const QString long10000(10000, QLatin1Char('x'));
    const QString wrapped = wrappableText(long10000);
    EXPECT_EQ(QString(wrapped).remove(opportunity), long10000);
    for (const QString &piece : wrapped.split(opportunity))
        EXPECT_LE(piece.size(), wrappableRun);
}

} // namespace
