#pragma once

#include "NotificationService.h"
#include "XembedDock.h"
#include "notify/TrayIconDecision.h"
#include "notify/TrayService.h"

#include <QIcon>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QSystemTrayIcon>
#include <QTimer>
#include <memory>
#include <optional>

class TrayHosts;

// The notification area of the desktop, reached through QSystemTrayIcon, with the desktop's
// notification daemon for the balloons of a StatusNotifier tray.
//
// The icon is made once a tray is there to take it (TrayIconDecision); until then the
// service keeps its tooltip, picture and menu. What the tray reports is passed on as the
// press and release messages the tray component decodes:
// - an XEmbed tray reports clicks and double clicks, and Qt draws the balloon at the icon;
// - a StatusNotifier host reports one activation per click and never a double click, so
//   an activation (left or middle button) comes as a double click, which opens the
//   calendar. Its balloons go to the notification daemon, with an "Open" action, and the
//   daemon's answers come as the balloon messages: Qt's own balloon there has no action
//   and turns the icon into an attention picture for the balloon's whole time.
// An XEmbed icon docked in a panel that is a StatusNotifier host as well hands its balloons
// to the daemon too, for as long as that host and a daemon are there: the desktop's
// notifications follow the panel that came, though the toolkit keeps the icon's kind for
// the process.
// An icon made for a StatusNotifier host cannot go into an XEmbed tray through the toolkit:
// while such a tray is there alone, the service docks an icon of its own in it (XembedDock),
// whose clicks come as an XEmbed icon's and whose balloons stay the daemon's.
// A balloon with no tray to show it, or refused by the daemon, is reported as not shown.
// Qt's balloon reports the pointer coming onto it and leaving it; the daemon's
// notifications cannot.
class QtTrayService final : public QObject, public TrayService
{
    Q_OBJECT

public:
    // The hosts and the notifications must outlive the service.
    QtTrayService(const TrayHosts &hosts, NotificationService &notifications,
                  QObject *parent = nullptr);
    ~QtTrayService() override;

    // Icons are named by handles: the first registered icon gets 1. Handle 0 and unknown
    // handles show no picture.
    quint32 registerIcon(const QIcon &icon);

    // The kind of tray the icon was made for; None while there is no icon.
    TrayIconDecision::Kind kind() const { return m_decision.kind(); }
    QSystemTrayIcon *trayIcon() const { return m_trayIcon; }

    bool balloonCapable() const override;
    bool trayPresent() const override;
    void addIcon(const QString &toolTip, quint32 icon) override;
    void setToolTip(const QString &toolTip) override;
    void setIcon(quint32 icon) override;
    void showBalloon(const QString &title, const QString &text, qint32 icon, qint32 timeoutMs,
                     bool snoozable) override;
    void deleteIcon() override;
    void setMenu(const QList<MenuEntry> &entries, int defaultIndex) override;
    void popUpMenu() override;

private:
    struct Balloon {
        QString title;
        QString text;
        QSystemTrayIcon::MessageIcon icon;
        int timeoutMs;
        bool snoozable;
    };

    void makeIcon(TrayIconDecision::Kind kind);
    void updatePresence();
    void followDesktop();
    void onActivated(QSystemTrayIcon::ActivationReason reason);
    void onMessageClicked();
    void showPending();
    void showWhenDocked();
    void onNotificationShown(quint32 number);
    void onNotificationAction(quint32 number, const QString &action);
    void onNotificationClosed(quint32 number, NotificationService::CloseReason reason);
    void onNotificationFailed(quint32 number, const QString &error);
    QIcon iconFor(quint32 handle) const;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void watchBalloonTip();
    void setPointerOnBalloon(bool on);

    const TrayHosts &m_hosts;
    NotificationService &m_notifications;
    TrayIconDecision m_decision;
    bool m_present = false; // as last reported
    QMenu m_menu;
    QSystemTrayIcon *m_trayIcon = nullptr; // refers to m_menu until it is gone
    QList<QIcon> m_icons;
    QString m_toolTip;
    quint32 m_icon = 0;
    bool m_iconWanted = false; // added and not deleted since
    std::unique_ptr<XembedDock> m_dock;

    // A balloon waits for the icon to be made and, on an XEmbed tray, a little for the
    // tray to place it, so that it points at the icon instead of a corner of the screen.
    std::optional<Balloon> m_pendingBalloon;
    bool m_balloonClickPending = false;
    QTimer m_dockWait;
    int m_dockChecks = 0;

    // The notification of the balloon shown last, and the one the user clicked: its
    // closing is part of the click.
    quint32 m_notification = 0;
    quint32 m_clickedNotification = 0;

    QPointer<QWidget> m_balloonTip; // Qt's balloon shown last
    bool m_pointerOnBalloon = false;
};
