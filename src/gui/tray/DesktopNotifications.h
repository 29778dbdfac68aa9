#pragma once

#include <QDBusConnection>
#include <QImage>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class QDBusPendingCallWatcher;
class QDBusServiceWatcher;

// The desktop's notification daemon (org.freedesktop.Notifications), as the program uses
// it for its announcements: one notification at a time, each new one taking the place of
// the previous one, a click on it reported as its "default" action.
//
// Nothing here waits for the daemon. notify() hands back a number of the program's own at
// once; the signals name that number, so a click opens what that very notification
// showed, whichever id the daemon gave it. A daemon that does not answer within the call
// timeout costs one failed() and nothing else.
class DesktopNotifications : public QObject
{
    Q_OBJECT

public:
    // Why the daemon took a notification down.
    enum class CloseReason : uint { Expired = 1, Dismissed = 2, ClosedByCall = 3, Undefined = 4 };
    Q_ENUM(CloseReason)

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
    bool available() const { return m_capabilities.has_value(); }
    bool supportsActions() const;
    QStringList capabilities() const { return m_capabilities.value_or(QStringList()); }

    // Shows title and text for timeoutMs (0: until the user closes it), in place of the
    // program's previous notification. Returns the notification's number, never 0.
    quint32 notify(const QString &title, const QString &text, int timeoutMs);
    // Takes the program's notification down.
    void close();

signals:
    // The daemon's capabilities were read anew, or the daemon went away.
    void capabilitiesChanged();
    // The user chose an action of notification `number`; a click on it is "default".
    void actionInvoked(quint32 number, const QString &action);
    void closed(quint32 number, DesktopNotifications::CloseReason reason);
    // The daemon refused the notification or did not answer; it is not on the screen.
    void failed(quint32 number, const QString &error);

private slots:
    void onActionInvoked(uint id, const QString &action);
    void onNotificationClosed(uint id, uint reason);

private:
    struct Pending {
        quint32 number;
        QString title;
        QString text;
        int timeoutMs;
    };

    void readCapabilities();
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
    quint32 m_lastNumber = 0;

    // One Notify on the way at a time: the next must know the id it replaces. Only the
    // newest waiting notification is worth sending; it would replace the others at once.
    bool m_sending = false;
    std::optional<Pending> m_waiting;
    bool m_closeWhenSent = false;
    // The daemon's id of the program's notification on the screen, and the number of what
    // it shows now.
    uint m_shownId = 0;
    quint32 m_shownNumber = 0;
};
