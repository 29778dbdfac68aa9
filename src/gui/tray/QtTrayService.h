#pragma once

#include "notify/TrayService.h"

#include <QIcon>
#include <QList>
#include <QMenu>
#include <QObject>
#include <QSystemTrayIcon>
#include <QTimer>
#include <optional>

// The notification area of the desktop, reached through QSystemTrayIcon. Trays report
// whole clicks; this service passes them on as the press and release messages the tray
// component decodes.
class QtTrayService final : public QObject, public TrayService
{
    Q_OBJECT

public:
    explicit QtTrayService(QObject *parent = nullptr);

    // Icons are named by handles: the first registered icon gets 1. Handle 0 and unknown
    // handles show no picture.
    quint32 registerIcon(const QIcon &icon);

    bool balloonCapable() const override;
    void addIcon(const QString &toolTip, quint32 icon) override;
    void setToolTip(const QString &toolTip) override;
    void setIcon(quint32 icon) override;
    void showBalloon(const QString &title, const QString &text, qint32 icon,
                     qint32 timeoutMs) override;
    void deleteIcon() override;
    void setMenu(const QList<MenuEntry> &entries, int defaultIndex) override;
    void popUpMenu() override;

private:
    void onActivated(QSystemTrayIcon::ActivationReason reason);
    QIcon iconFor(quint32 handle) const;
    void showWhenDocked();

    QMenu m_menu; // declared before the icon, which refers to it until it is gone
    QSystemTrayIcon m_trayIcon;
    QList<QIcon> m_icons;

    // A balloon asked for before the tray has placed the icon waits a little for it, so
    // that it points at the icon instead of a corner of the screen.
    struct Balloon {
        QString title;
        QString text;
        QSystemTrayIcon::MessageIcon icon;
        int timeoutMs;
    };
    std::optional<Balloon> m_pendingBalloon;
    bool m_balloonClickPending = false;
    QTimer m_dockWait;
    int m_dockChecks = 0;
};
