#include "DesktopNotifications.h"

#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>

#include <utility>

namespace {

const QString service = QStringLiteral("org.freedesktop.Notifications");
const QString path = QStringLiteral("/org/freedesktop/Notifications");
const QString interface = QStringLiteral("org.freedesktop.Notifications");

// The action a click on the notification's body invokes, and its label where a daemon
// shows actions as buttons.
const QString defaultAction = QStringLiteral("default");
const QString defaultActionLabel = QStringLiteral("Open");
const QString snoozeActionLabel = QStringLiteral("Snooze 10 Minutes");

QDBusMessage call(const QString &method)
{
    return QDBusMessage::createMethodCall(service, path, interface, method);
}

// A picture as the hint "image-data" carries it: width, height, bytes per row, alpha,
// bits per sample, samples per pixel, then the RGBA bytes.
QDBusArgument imageData(const QImage &icon)
{
    const QImage rgba = icon.convertToFormat(QImage::Format_RGBA8888);
    QDBusArgument image;
    image.beginStructure();
    image << rgba.width() << rgba.height() << int(rgba.bytesPerLine()) << true << 8 << 4
          << QByteArray(reinterpret_cast<const char *>(rgba.constBits()),
                        qsizetype(rgba.sizeInBytes()));
    image.endStructure();
    return image;
}

} // namespace

DesktopNotifications::DesktopNotifications(const QDBusConnection &bus, QObject *parent)
    : NotificationService(parent), m_bus(bus),
      m_daemonWatch(
          new QDBusServiceWatcher(service, m_bus, QDBusServiceWatcher::WatchForOwnerChange, this))
{
    connect(m_daemonWatch, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &DesktopNotifications::onOwnerChanged);
    // Signals only from whoever owns the name, not from any program that sends them.
    m_bus.connect(service, path, interface, QStringLiteral("ActionInvoked"), this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(service, path, interface, QStringLiteral("NotificationClosed"), this,
                  SLOT(onNotificationClosed(uint, uint)));
    readCapabilities();
}

DesktopNotifications::~DesktopNotifications() = default;

void DesktopNotifications::setApplication(const QString &name, const QImage &icon)
{
    m_appName = name;
    m_icon = icon;
}

bool DesktopNotifications::supportsActions() const
{
    return m_capabilities && m_capabilities->contains(QStringLiteral("actions"));
}

void DesktopNotifications::readCapabilities()
{
    const int query = ++m_capabilityQuery;
    m_asking = !m_capabilities;
    // Asking also starts a daemon that the bus knows how to start.
    auto *watcher = new QDBusPendingCallWatcher(
        m_bus.asyncCall(call(QStringLiteral("GetCapabilities")), m_callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, query](auto *answer) {
        answer->deleteLater();
        if (query != m_capabilityQuery)
            return;
        m_asking = false;
        const QDBusPendingReply<QStringList> reply = *answer;
        if (!reply.isError() || m_capabilities) {
            m_capabilities = reply.isError() ? std::nullopt : std::optional(reply.value());
            emit capabilitiesChanged();
        }
        sendWaiting();
    });
}

void DesktopNotifications::sendWaiting()
{
    if (!m_sending && !m_asking && m_waiting)
        send(*std::exchange(m_waiting, std::nullopt));
}

void DesktopNotifications::onOwnerChanged(const QString &, const QString &, const QString &newOwner)
{
    // Whatever the old daemon showed went with it.
    if (m_shownId != 0)
        forgetShown(CloseReason::Undefined);
    if (newOwner.isEmpty()) {
        ++m_capabilityQuery;
        m_asking = false;
        if (std::exchange(m_capabilities, std::nullopt))
            emit capabilitiesChanged();
        sendWaiting(); // to fail as any call to no daemon does
        return;
    }
    readCapabilities();
}

quint32 DesktopNotifications::notify(const QString &title, const QString &text, int timeoutMs,
                                     bool snoozable)
{
    if (++m_lastNumber == 0)
        ++m_lastNumber;
    const Pending notification{m_lastNumber, title, text, timeoutMs, snoozable};
    m_closeWhenSent = false;
    m_waiting = notification;
    sendWaiting();
    return notification.number;
}

void DesktopNotifications::close()
{
    m_waiting.reset();
    if (m_sending)
        m_closeWhenSent = true;
    else
        closeShown();
}

void DesktopNotifications::closeShown()
{
    if (m_shownId == 0)
        return;
    QDBusMessage message = call(QStringLiteral("CloseNotification"));
    message << m_shownId;
    m_bus.asyncCall(message, m_callTimeoutMs); // the daemon answers with NotificationClosed
}

void DesktopNotifications::send(const Pending &notification)
{
    m_sending = true;
    // Until a daemon has said what it can do, it is offered the action and given the body
    // as it is.
    const bool actions = !m_capabilities || supportsActions();
    const bool markup = m_capabilities && m_capabilities->contains(QStringLiteral("body-markup"));
    QStringList actionList;
    if (actions)
        actionList << defaultAction << defaultActionLabel;
    if (actions && notification.snoozable)
        actionList << QString(NotificationService::snoozeAction) << snoozeActionLabel;
    QDBusMessage message = call(QStringLiteral("Notify"));
    message << m_appName << m_shownId << QString() << notification.title
            << (markup ? notification.text.toHtmlEscaped() : notification.text) << actionList
            << hints() << qint32(notification.timeoutMs);
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message, m_callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, number = notification.number](QDBusPendingCallWatcher *answer) {
                onNotifyAnswered(answer, number);
            });
}

QVariantMap DesktopNotifications::hints() const
{
    QVariantMap hints;
    if (!m_icon.isNull())
        hints.insert(QStringLiteral("image-data"), QVariant::fromValue(imageData(m_icon)));
    return hints;
}

void DesktopNotifications::onNotifyAnswered(QDBusPendingCallWatcher *answer, quint32 number)
{
    answer->deleteLater();
    m_sending = false;
    const QDBusPendingReply<uint> reply = *answer;
    if (reply.isError()) {
        emit failed(number, reply.error().message());
    } else {
        const uint id = reply.value();
        // A daemon that made a new notification instead of replacing the old one still
        // shows the old one: one of the program's notifications at a time.
        if (m_shownId != 0 && id != m_shownId)
            closeShown();
        m_shownId = id;
        m_shownNumber = number;
        emit shown(number);
    }
    if (m_waiting)
        sendWaiting();
    else if (std::exchange(m_closeWhenSent, false))
        closeShown();
}

void DesktopNotifications::onActionInvoked(uint id, const QString &action)
{
    if (id != 0 && id == m_shownId)
        emit actionInvoked(m_shownNumber, action);
}

void DesktopNotifications::onNotificationClosed(uint id, uint reason)
{
    if (id == 0 || id != m_shownId)
        return;
    const bool known =
        reason >= uint(CloseReason::Expired) && reason <= uint(CloseReason::ClosedByCall);
    forgetShown(known ? CloseReason(reason) : CloseReason::Undefined);
}

void DesktopNotifications::forgetShown(CloseReason reason)
{
    const quint32 number = std::exchange(m_shownNumber, 0);
    m_shownId = 0;
    emit closed(number, reason);
}
