#pragma once

#include "gui/tray/NotificationService.h"
#include "notify/FakeTrayHosts.h"

#include <QList>
#include <QString>

// A notification daemon that records what it is sent; the test gives its answers.
class FakeNotifications final : public NotificationService
{
public:
    struct Sent {
        quint32 number;
        QString title;
        QString text;
        int timeoutMs;
        bool snoozable = false;
    };

    quint32 notify(const QString &title, const QString &text, int timeoutMs,
                   bool snoozable = false) override
    {
        sent.append({++m_last, title, text, timeoutMs, snoozable});
        return m_last;
    }
    void close() override { ++closes; }
    bool available() const override { return daemon; }

    // The user clicks notification `number`: the daemon reports the action, then takes
    // the notification down.
    void click(quint32 number)
    {
        emit actionInvoked(number, QStringLiteral("default"));
        emit closed(number, CloseReason::Dismissed);
    }

    QList<Sent> sent;
    int closes = 0;
    bool daemon = true; // on the bus

private:
    quint32 m_last = 0;
};
