#pragma once

#include "NotificationService.h"

#include <QDBusConnection>
#include <QImage>
#include <QString>
#include <QStringList>

#include <optional>

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

// The desktop's notification daemon (org.freedesktop.Notifications) over D-Bus.
//
// The program never waits for the daemon: a daemon that does not answer within the call
// timeout costs one failed() and nothing else. A notification waits only for the answer
// to what a new daemon can do: whether it shows actions (the "default" one goes only to a
// daemon that does), and whether it reads the body as markup (then the body is escaped,
// so that it shows exactly as typed).
class DesktopNotifications : public NotificationService
{
    Q_OBJECT

public:
    static constexpr int defaultCallTimeoutMs = 3000;

    explicit DesktopNotifications(const QDBusConnection &bus = QDBusConnection::sessionBus(),
                                  QObject *parent = nullptr);
    ~DesktopNotifications() override;

    // How long a call waits for the daemon's answer.
    void setCallTimeout(int ms) { m_callTimeoutMs = ms; }
    // The name and picture every notification carries.
    void setApplication(const QString &name, const QImage &icon);

    // Whether a daemon has answered what it can do since it last started; until then
    // supportsActions() is false too.
    bool available() const override { return m_capabilities.has_value(); }
    bool supportsActions() const;
    QStringList capabilities() const { return m_capabilities.value_or(QStringList()); }

    quint32 notify(const QString &title, const QString &text, int timeoutMs,
                   bool snoozable = false) override;
    void close() override;

signals:
    // The daemon's capabilities were read anew, or the daemon went away.
    void capabilitiesChanged();

private slots:
    void onActionInvoked(uint id, const QString &action);
    void onNotificationClosed(uint id, uint reason);

private:
    struct Pending {
        quint32 number;
        QString title;
        QString text;
        int timeoutMs;
        bool snoozable;
    };

    void readCapabilities();
    void sendWaiting();
    void onOwnerChanged(const QString &service, const QString &oldOwner, const QString &newOwner);
    void send(const Pending &notification);
    void onNotifyAnswered(QDBusPendingCallWatcher *call, quint32 number);
    void closeShown();
    void forgetShown(CloseReason reason);
    QVariantMap hints() const;

    QDBusConnection m_bus;
    QDBusServiceWatcher *m_daemonWatch;
    int m_callTimeoutMs = defaultCallTimeoutMs;
    QString m_appName;
    QImage m_icon;
    std::optional<QStringList> m_capabilities;
    int m_capabilityQuery = 0; // an answer to an older query comes from an older daemon
    bool m_asking = false;     // what the daemon can do is being asked, and not yet known
    quint32 m_lastNumber = 0;

    // One Notify on the way at a time: the next must know the id it replaces (and, the
    // first time, what the daemon can do). Only the newest waiting notification is worth
    // sending; it would replace the others at once.
    bool m_sending = false;
    std::optional<Pending> m_waiting;
    bool m_closeWhenSent = false;
    // The daemon's id of the program's notification on the screen, and the number of what
    // it shows now.
    uint m_shownId = 0;
    quint32 m_shownNumber = 0;
};
