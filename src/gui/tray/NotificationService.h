#pragma once

#include <QObject>
#include <QString>

// The desktop's notification daemon as the program's announcements use it: one
// notification at a time, each new one taking the place of the previous one, a click on it
// reported as its "default" action. The real one is DesktopNotifications; tests drive
// their own.
//
// notify() hands back a number of the program's own at once; the signals name that
// number, so that a click opens what that very notification showed.
class NotificationService : public QObject
{
    Q_OBJECT

public:
    // Why the daemon took a notification down.
    enum class CloseReason : uint { Expired = 1, Dismissed = 2, ClosedByCall = 3, Undefined = 4 };
    Q_ENUM(CloseReason)

    using QObject::QObject;

    // The action that puts the notification's alert off, beside the default one.
    static constexpr QLatin1StringView snoozeAction{"snooze"};

    // Shows title and text for timeoutMs (0: until the user closes it), in place of the
    // program's previous notification; a snoozable one also offers snoozeAction. Returns
    // the notification's number, never 0.
    virtual quint32 notify(const QString &title, const QString &text, int timeoutMs,
                           bool snoozable = false) = 0;
    // Takes the program's notification down.
    virtual void close() = 0;
    // A daemon is known to be there now.
    virtual bool available() const = 0;

signals:
    // The daemon has notification `number` on the screen.
    void shown(quint32 number);
    // The user chose an action of notification `number`; a click on it is "default".
    void actionInvoked(quint32 number, const QString &action);
    void closed(quint32 number, NotificationService::CloseReason reason);
    // The daemon refused the notification or did not answer; it is not on the screen.
    void failed(quint32 number, const QString &error);
};
