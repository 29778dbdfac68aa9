#include "QtTrayService.h"

#include "WrappableText.h"
#include "notify/TrayHosts.h"

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QLoggingCategory>
#include <algorithm>

Q_LOGGING_CATEGORY(lcTray, "chimewell.tray", QtWarningMsg)

namespace {

using Kind = TrayIconDecision::Kind;
using Reason = QSystemTrayIcon::ActivationReason;

// What the tray component hears of one activation of the icon.
QList<int> messagesFor(Kind kind, Reason reason)
{
    if (kind == Kind::StatusNotifier) {
        switch (reason) {
        case Reason::Trigger:
        case Reason::DoubleClick:
        case Reason::MiddleClick:
            return {TrayService::LeftButtonDown, TrayService::LeftButtonUp,
                    TrayService::LeftButtonDoubleClick, TrayService::LeftButtonUp};
        case Reason::Context: return {TrayService::RightButtonDown, TrayService::RightButtonUp};
        case Reason::Unknown: return {};
        }
        return {};
    }
    switch (reason) {
    case Reason::Trigger: return {TrayService::LeftButtonDown, TrayService::LeftButtonUp};
    case Reason::DoubleClick:
        // The second press of a double click; its first press came as a Trigger.
        return {TrayService::LeftButtonDoubleClick, TrayService::LeftButtonUp};
    case Reason::Context: return {TrayService::RightButtonDown, TrayService::RightButtonUp};
    case Reason::MiddleClick: return {TrayService::MiddleButtonDown, TrayService::MiddleButtonUp};
    case Reason::Unknown: return {};
    }
    return {};
}

const char *nameOf(Kind kind)
{
    switch (kind) {
    case Kind::StatusNotifier: return "a StatusNotifier host";
    case Kind::Xembed: return "an XEmbed tray";
    case Kind::None: break;
    }
    return "no tray";
}

QSystemTrayIcon::MessageIcon pictureFor(qint32 icon)
{
    switch (icon) {
    case TrayService::InfoIcon: return QSystemTrayIcon::Information;
    case TrayService::WarningIcon: return QSystemTrayIcon::Warning;
    case TrayService::ErrorIcon: return QSystemTrayIcon::Critical;
    default: return QSystemTrayIcon::NoIcon;
    }
}

} // namespace

QtTrayService::QtTrayService(const TrayHosts &hosts, NotificationService &notifications,
                             QObject *parent)
    : QObject(parent), m_hosts(hosts), m_notifications(notifications), m_decision(hosts)
{
    connect(&m_menu, &QMenu::aboutToShow, this, [this] { reportMenuAboutToShow(); });
    m_dockWait.setInterval(100);
    connect(&m_dockWait, &QTimer::timeout, this, &QtTrayService::showWhenDocked);
    connect(&m_notifications, &NotificationService::shown, this,
            &QtTrayService::onNotificationShown);
    connect(&m_notifications, &NotificationService::actionInvoked, this,
            &QtTrayService::onNotificationAction);
    connect(&m_notifications, &NotificationService::closed, this,
            &QtTrayService::onNotificationClosed);
    connect(&m_notifications, &NotificationService::failed, this,
            &QtTrayService::onNotificationFailed);
    connect(&m_decision, &TrayIconDecision::iconDue, this, &QtTrayService::makeIcon);
    connect(&m_decision, &TrayIconDecision::trayPresenceChanged, this,
            &QtTrayService::updatePresence);
    m_decision.start();
    // After the decision's own look at the change.
    connect(&hosts, &TrayHosts::changed, this, &QtTrayService::followDesktop);
}

QtTrayService::~QtTrayService()
{
    delete m_trayIcon; // before the menu it refers to
}

quint32 QtTrayService::registerIcon(const QIcon &icon)
{
    m_icons.append(icon);
    return quint32(m_icons.size());
}

bool QtTrayService::balloonCapable() const
{
    // Every tray here has balloons: Qt's, or the notification daemon's.
    return true;
}

bool QtTrayService::trayPresent() const
{
    return m_decision.trayPresent() || m_dock;
}

void QtTrayService::makeIcon(Kind kind)
{
    qCInfo(lcTray) << "icon made for" << nameOf(kind);
    m_trayIcon = new QSystemTrayIcon(this);
    // Trays that draw the menu themselves (StatusNotifier hosts) show this one on a right
    // click; the XEmbed tray pops it up on the press.
    m_trayIcon->setContextMenu(&m_menu);
    connect(m_trayIcon, &QSystemTrayIcon::activated, this, &QtTrayService::onActivated);
    connect(m_trayIcon, &QSystemTrayIcon::messageClicked, this, &QtTrayService::onMessageClicked);
    m_trayIcon->setToolTip(m_toolTip);
    m_trayIcon->setIcon(iconFor(m_icon));
    if (m_iconWanted)
        m_trayIcon->show();
    followDesktop();
    showPending();
}

void QtTrayService::followDesktop()
{
    const bool wanted = m_iconWanted && kind() == Kind::StatusNotifier &&
                        !m_hosts.statusNotifierHost() && m_hosts.xembedTray();
    if (!wanted && m_dock) {
        // Perhaps from within its own click: it goes once that is over.
        m_dock->hide();
        m_dock.release()->deleteLater();
    } else if (wanted && !m_dock) {
        m_dock = std::make_unique<XembedDock>();
        m_dock->setIcon(iconFor(m_icon));
        m_dock->setToolTip(m_toolTip);
        connect(m_dock.get(), &XembedDock::activated, this,
                [this](QSystemTrayIcon::ActivationReason reason) {
                    for (const int message : messagesFor(Kind::Xembed, reason))
                        notify(message);
                });
        if (m_dock->dock())
            qCInfo(lcTray) << "icon docked in an XEmbed tray by the program's own hand";
        else
            m_dock.reset();
    }
    updatePresence();
}

void QtTrayService::updatePresence()
{
    const bool present = trayPresent();
    if (std::exchange(m_present, present) == present)
        return;
    qCInfo(lcTray) << (present ? "a tray is there" : "no tray");
    // A balloon still waiting for its tray has none now.
    if (!present && std::exchange(m_pendingBalloon, std::nullopt)) {
        m_dockWait.stop();
        reportBalloonNotShown();
    }
    reportTrayPresence(present);
}

void QtTrayService::addIcon(const QString &toolTip, quint32 icon)
{
    m_iconWanted = true;
    m_toolTip = toolTip;
    m_icon = icon;
    followDesktop();
    if (!m_trayIcon)
        return;
    m_trayIcon->setToolTip(toolTip);
    m_trayIcon->setIcon(iconFor(icon));
    m_trayIcon->show();
}

void QtTrayService::setToolTip(const QString &toolTip)
{
    m_toolTip = toolTip;
    if (m_trayIcon)
        m_trayIcon->setToolTip(toolTip);
    if (m_dock)
        m_dock->setToolTip(toolTip);
}

void QtTrayService::setIcon(quint32 icon)
{
    m_icon = icon;
    if (m_trayIcon)
        m_trayIcon->setIcon(iconFor(icon));
    if (m_dock)
        m_dock->setIcon(iconFor(icon));
}

void QtTrayService::showBalloon(const QString &title, const QString &text, qint32 icon,
                                qint32 timeoutMs, bool snoozable)
{
    m_dockWait.stop();
    m_pendingBalloon.reset();
    if (!trayPresent()) {
        reportBalloonNotShown();
        return;
    }
    m_pendingBalloon = Balloon{title, text, pictureFor(icon), timeoutMs, snoozable};
    showPending();
}

void QtTrayService::showPending()
{
    if (!m_pendingBalloon)
        return;
    if (kind() == Kind::None) // the icon is about to be made
        return;
    // Asked at each balloon: the desktop's way follows the trays and the daemon as they
    // come and go. An XEmbed icon keeps the toolkit's balloon while no daemon is there.
    if (m_decision.desktopNotifications() &&
        (kind() == Kind::StatusNotifier || m_notifications.available())) {
        const Balloon balloon = *std::exchange(m_pendingBalloon, std::nullopt);
        m_clickedNotification = 0;
        m_notification = m_notifications.notify(balloon.title, balloon.text, balloon.timeoutMs,
                                                balloon.snoozable);
        return;
    }
    m_dockChecks = 0;
    showWhenDocked();
}

void QtTrayService::showWhenDocked()
{
    constexpr int patience = 30; // checks, a tenth of a second apart
    if (!m_pendingBalloon)
        return;
    // Until the tray has taken the icon in, its place reads as empty or as the origin.
    const QRect place = m_trayIcon->geometry();
    if ((place.isEmpty() || place.topLeft().isNull()) && ++m_dockChecks < patience) {
        m_dockWait.start();
        return;
    }
    m_dockWait.stop();
    const Balloon balloon = *std::exchange(m_pendingBalloon, std::nullopt);
    // The daemon's notification, from before the desktop changed, is replaced too; its
    // answers are no longer the balloon's.
    if (std::exchange(m_notification, 0) != 0)
        m_notifications.close();
    // The toolkit's balloon wraps at blanks only: a longer run would show as one cut line.
    m_trayIcon->showMessage(wrappableText(balloon.title), wrappableText(balloon.text), balloon.icon,
                            balloon.timeoutMs);
    // The toolkit's balloon is on the screen once the call returns; it tells nothing itself.
    watchBalloonTip();
    notify(BalloonShown);
}

void QtTrayService::watchBalloonTip()
{
    // Qt draws its balloon as a window of its own, made anew for each one; the pointer
    // over it is seen on that window.
    setPointerOnBalloon(false);
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->inherits("QBalloonTip")) {
            m_balloonTip = window;
            window->installEventFilter(this);
        }
    }
}

bool QtTrayService::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_balloonTip) {
        if (event->type() == QEvent::Enter)
            setPointerOnBalloon(true);
        else if (event->type() == QEvent::Leave || event->type() == QEvent::Hide)
            setPointerOnBalloon(false);
    }
    return QObject::eventFilter(watched, event);
}

void QtTrayService::setPointerOnBalloon(bool on)
{
    if (std::exchange(m_pointerOnBalloon, on) != on)
        notify(on ? BalloonPointerIn : BalloonPointerOut);
}

void QtTrayService::deleteIcon()
{
    m_iconWanted = false;
    m_dockWait.stop();
    m_pendingBalloon.reset();
    // The daemon's notification would outlive the icon, its click leading nowhere.
    if (m_notification != 0)
        m_notifications.close();
    if (m_trayIcon)
        m_trayIcon->hide();
    followDesktop();
}

void QtTrayService::setMenu(const QList<MenuEntry> &entries, int defaultIndex)
{
    // Entries change in place where the menu keeps its shape, as a check mark does when
    // the menu opens: a tray that draws the menu itself then updates the entry instead of
    // the whole menu under the pointer.
    QList<QAction *> actions = m_menu.actions();
    const bool sameShape =
        std::ranges::equal(entries, actions, [](const MenuEntry &entry, const QAction *action) {
            return (entry.caption == QLatin1String("-")) == action->isSeparator();
        });
    if (!sameShape) {
        m_menu.clear();
        actions.clear();
        for (int i = 0; i < entries.size(); ++i) {
            QAction *action = entries[i].caption == QLatin1String("-")
                                  ? m_menu.addSeparator()
                                  : m_menu.addAction(QString());
            connect(action, &QAction::triggered, this, [this, i] { chooseMenuEntry(i); });
            actions.append(action);
        }
    }
    for (int i = 0; i < entries.size(); ++i) {
        const MenuEntry &entry = entries[i];
        QAction *action = actions[i];
        if (!action->isSeparator())
            action->setText(entry.caption);
        action->setVisible(entry.visible);
        action->setEnabled(entry.enabled);
        action->setCheckable(entry.checkable);
        action->setChecked(entry.checked);
        QFont font = action->font();
        font.setBold(i == defaultIndex);
        action->setFont(font);
    }
}

void QtTrayService::popUpMenu()
{
    // The tray may have opened the menu itself on the same click; a second copy would
    // stack on top of it.
    if (!m_menu.isVisible())
        m_menu.popup(QCursor::pos());
}

void QtTrayService::onMessageClicked()
{
    // Qt's StatusNotifier icon reports every action of any of the program's notifications
    // as a click on its own balloon, which it never shows here.
    if (kind() != Kind::Xembed)
        return;
    // The XEmbed tray also reports a press on the icon while a balloon is up as a click
    // on the balloon, just before the press itself: only a report that no press follows
    // is a click on the balloon. A press takes the balloon down instead.
    m_balloonClickPending = true;
    QTimer::singleShot(0, this, [this] {
        if (std::exchange(m_balloonClickPending, false))
            notify(BalloonUserClick);
    });
}

void QtTrayService::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (std::exchange(m_balloonClickPending, false))
        notify(BalloonHidden);
    for (const int message : messagesFor(kind(), reason))
        notify(message);
}

void QtTrayService::onNotificationShown(quint32 number)
{
    qCInfo(lcTray) << "notification" << number << "shown";
    if (number == m_notification)
        notify(BalloonShown);
}

void QtTrayService::onNotificationAction(quint32 number, const QString &action)
{
    qCInfo(lcTray).noquote() << "notification" << number << "action" << action;
    if (number != m_notification)
        return;
    if (action == NotificationService::snoozeAction) {
        m_clickedNotification = number;
        notify(BalloonSnoozeChosen);
    } else if (action == QLatin1String("default")) {
        m_clickedNotification = number;
        notify(BalloonUserClick);
    }
}

void QtTrayService::onNotificationClosed(quint32 number, NotificationService::CloseReason reason)
{
    qCInfo(lcTray) << "notification" << number << "closed:" << reason;
    if (number != m_notification || std::exchange(m_clickedNotification, 0) == number)
        return;
    switch (reason) {
    case NotificationService::CloseReason::Expired: notify(BalloonTimedOut); break;
    case NotificationService::CloseReason::Dismissed:
    case NotificationService::CloseReason::Undefined: notify(BalloonHidden); break;
    case NotificationService::CloseReason::ClosedByCall: break;
    }
}

void QtTrayService::onNotificationFailed(quint32 number, const QString &error)
{
    qCInfo(lcTray).noquote() << "notification" << number << "failed:" << error;
    if (number == m_notification)
        reportBalloonNotShown();
}

QIcon QtTrayService::iconFor(quint32 handle) const
{
    if (handle == 0 || handle > quint32(m_icons.size()))
        return QIcon();
    return m_icons[handle - 1];
}
