#include "QtTrayService.h"

#include <QAction>
#include <QCursor>

QtTrayService::QtTrayService(QObject *parent) : QObject(parent), m_trayIcon(this)
{
    // Trays that draw the menu themselves (StatusNotifier hosts) show this one on a right
    // click; the XEmbed tray pops it up on the press.
    m_trayIcon.setContextMenu(&m_menu);
    connect(&m_trayIcon, &QSystemTrayIcon::activated, this, &QtTrayService::onActivated);
    // The XEmbed tray also reports a press on the icon while a balloon is up as a click
    // on the balloon, just before the press itself: only a report that no press follows
    // is a click on the balloon. A press takes the balloon down instead.
    connect(&m_trayIcon, &QSystemTrayIcon::messageClicked, this, [this] {
        m_balloonClickPending = true;
        QTimer::singleShot(0, this, [this] {
            if (std::exchange(m_balloonClickPending, false))
                notify(BalloonUserClick);
        });
    });
    m_dockWait.setInterval(100);
    connect(&m_dockWait, &QTimer::timeout, this, &QtTrayService::showWhenDocked);
}

quint32 QtTrayService::registerIcon(const QIcon &icon)
{
    m_icons.append(icon);
    return quint32(m_icons.size());
}

bool QtTrayService::balloonCapable() const
{
    return QSystemTrayIcon::supportsMessages();
}

void QtTrayService::addIcon(const QString &toolTip, quint32 icon)
{
    m_trayIcon.setToolTip(toolTip);
    m_trayIcon.setIcon(iconFor(icon));
    // Shown even when no tray is running yet: the icon docks into one that starts later.
    m_trayIcon.show();
}

void QtTrayService::setToolTip(const QString &toolTip)
{
    m_trayIcon.setToolTip(toolTip);
}

void QtTrayService::setIcon(quint32 icon)
{
    m_trayIcon.setIcon(iconFor(icon));
}

void QtTrayService::showBalloon(const QString &title, const QString &text, qint32 icon,
                                qint32 timeoutMs)
{
    QSystemTrayIcon::MessageIcon picture = QSystemTrayIcon::NoIcon;
    switch (icon) {
    case InfoIcon: picture = QSystemTrayIcon::Information; break;
    case WarningIcon: picture = QSystemTrayIcon::Warning; break;
    case ErrorIcon: picture = QSystemTrayIcon::Critical; break;
    default: break;
    }
    m_pendingBalloon = Balloon{title, text, picture, timeoutMs};
    m_dockChecks = 0;
    showWhenDocked();
}

void QtTrayService::showWhenDocked()
{
    constexpr int patience = 30; // checks, a tenth of a second apart
    if (!m_pendingBalloon)
        return;
    // Until the tray has taken the icon in, its place reads as empty or as the origin.
    const QRect place = m_trayIcon.geometry();
    if ((place.isEmpty() || place.topLeft().isNull()) && ++m_dockChecks < patience) {
        m_dockWait.start();
        return;
    }
    m_dockWait.stop();
    const Balloon balloon = *std::exchange(m_pendingBalloon, std::nullopt);
    m_trayIcon.showMessage(balloon.title, balloon.text, balloon.icon, balloon.timeoutMs);
}

void QtTrayService::deleteIcon()
{
    m_pendingBalloon.reset();
    m_trayIcon.hide();
}

void QtTrayService::setMenu(const QList<MenuEntry> &entries, int defaultIndex)
{
    m_menu.clear();
    for (int i = 0; i < entries.size(); ++i) {
        const MenuEntry &entry = entries[i];
        QAction *action = entry.caption == QLatin1String("-") ? m_menu.addSeparator()
                                                              : m_menu.addAction(entry.caption);
        action->setVisible(entry.visible);
        action->setEnabled(entry.enabled);
        if (i == defaultIndex) {
            QFont bold = action->font();
            bold.setBold(true);
            action->setFont(bold);
        }
        connect(action, &QAction::triggered, this, [this, i] { chooseMenuEntry(i); });
    }
}

void QtTrayService::popUpMenu()
{
    // The tray may have opened the menu itself on the same click; a second copy would
    // stack on top of it.
    if (!m_menu.isVisible())
        m_menu.popup(QCursor::pos());
}

void QtTrayService::onActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (std::exchange(m_balloonClickPending, false))
        notify(BalloonHidden);
    switch (reason) {
    case QSystemTrayIcon::Trigger:
        notify(LeftButtonDown);
        notify(LeftButtonUp);
        break;
    case QSystemTrayIcon::DoubleClick:
        // The second press of a double click; its first press came as a Trigger.
        notify(LeftButtonDoubleClick);
        notify(LeftButtonUp);
        break;
    case QSystemTrayIcon::Context:
        notify(RightButtonDown);
        notify(RightButtonUp);
        break;
    case QSystemTrayIcon::MiddleClick:
        notify(MiddleButtonDown);
        notify(MiddleButtonUp);
        break;
    case QSystemTrayIcon::Unknown: break;
    }
}

QIcon QtTrayService::iconFor(quint32 handle) const
{
    if (handle == 0 || handle > quint32(m_icons.size()))
        return QIcon();
    return m_icons[handle - 1];
}
