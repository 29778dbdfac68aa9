#pragma once

#include <QObject>

// The notification areas the desktop offers right now: a StatusNotifier host (a tray that
// shows items over D-Bus) and an XEmbed tray (an X11 window that docks icons). The real one
// is TrayHostWatch; tests drive their own.
class TrayHosts : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual bool statusNotifierHost() const = 0;
    // A StatusNotifier watcher is on the session bus, so a host may yet register with it.
    // Without one (or without a session bus) no host can come before one starts.
    virtual bool statusNotifierWatcher() const = 0;
    virtual bool xembedTray() const = 0;
    bool anyTray() const { return statusNotifierHost() || xembedTray(); }

signals:
    // Either of the two changed.
    void changed();
};
