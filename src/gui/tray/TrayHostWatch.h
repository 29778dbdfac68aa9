#pragma once

#include "notify/TrayHosts.h"

#include <QAbstractNativeEventFilter>
#include <QDBusConnection>

#include <cstdint>

class QDBusServiceWatcher;

// Which notification areas the desktop offers right now, and word when that changes:
// - a StatusNotifier host: a tray that shows items over D-Bus, known to the session's
//   org.kde.StatusNotifierWatcher (Plasma, XFCE, Cinnamon, GNOME with an extension);
// - an XEmbed tray: a window that owns the X11 system tray selection of the screen
//   (only on X11; many D-Bus trays are one as well).
//
// The first answer is there when the object is made; later ones arrive as signals.
class TrayHostWatch : public TrayHosts, private QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // Patience for the one question asked while the object is made.
    static constexpr int startQuestionTimeoutMs = 1000;

    explicit TrayHostWatch(const QDBusConnection &bus = QDBusConnection::sessionBus(),
                           QObject *parent = nullptr);
    ~TrayHostWatch() override;

    bool statusNotifierHost() const override { return m_statusNotifierHost; }
    bool statusNotifierWatcher() const override { return m_watcher; }
    bool xembedTray() const override { return m_xembedTray != 0; }

signals:
    void statusNotifierHostChanged(bool registered);
    void xembedTrayChanged(bool present);

private slots:
    void askWatcher();

private:
    void onWatcherOwnerChanged(const QString &service, const QString &oldOwner,
                               const QString &newOwner);
    void setStatusNotifierHost(bool registered);

    // X11: the selection _NET_SYSTEM_TRAY_S<screen> and its owner.
    void startXembedWatch();
    void readXembedOwner();
    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *) override;

    QDBusConnection m_bus;
    QDBusServiceWatcher *m_watcherWatch;
    bool m_statusNotifierHost = false;
    bool m_watcher = false;
    int m_question = 0; // an answer to an older question comes from an older watcher

    void *m_xcb = nullptr; // the application's connection to the X server; null off X11
    uint32_t m_selectionAtom = 0;
    uint32_t m_managerAtom = 0;
    uint32_t m_xembedTray = 0; // the window that owns the selection, 0 for none
};
