#pragma once

#include "gui/tray/NotificationService.h"
#include "gui/tray/TrayHosts.h"

#include <QList>
#include <QString>

// Trays that a test puts up and takes down.
class FakeTrayHosts final : public TrayHosts
{
public:
    bool statusNotifierHost() const override { return m_statusNotifier; }
    bool statusNotifierWatcher() const override { return m_watcher; }
    bool xembedTray() const override { return m_xembed; }

    // A host comes with its watcher; a watcher stays, unless taken away.
    void set(bool statusNotifier, bool xembed, bool watcher = true)
    {
        m_statusNotifier = statusNotifier;
        m_watcher = statusNotifier || watcher;
        m_xembed = xembed;
        emit changed();
    }

private:
    bool m_statusNotifier = false;
    bool m_watcher = true;
    bool m_xembed = false;
};

// A notification daemon that records what it is sent; the test gives its answers.
class FakeNotifications final : public NotificationService
{
public:
    struct Sent {
        quint32 number;
        QString title;
        QString text;
        int timeoutMs;
    };

    quint32 notify(const QString &title, const QString &text, int timeoutMs) override
    {
        sent.append({++m_last, title, text, timeoutMs});
        return m_last;
    }
    void close() override { ++closes; }

    // The user clicks notification `number`: the daemon reports the action, then takes
    // the notification down.
    void click(quint32 number)
    {
        emit actionInvoked(number, QStringLiteral("default"));
        emit closed(number, CloseReason::Dismissed);
    }

    QList<Sent> sent;
    int closes = 0;

private:
    quint32 m_last = 0;
};
