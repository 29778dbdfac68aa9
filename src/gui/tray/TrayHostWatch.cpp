/*
 * Tracks two kinds of tray. The first is whether the session's StatusNotifier watcher reports a
 * registered host: this is asked once with a blocking call while the object is made, and again
 * without blocking whenever the watcher's name changes owner or the watcher signals a host coming
 * or going. The second, on X11 only, is which window owns the screen's tray selection: this is
 * read at start and again when a native event says a tray announced itself or the owner window was
 * destroyed. A question counter lets only the answer to the latest question count. A change is
 * reported as the specific signal followed by changed().
 */
#include "TrayHostWatch.h"

#include "X11Tray.h"

#include <QCoreApplication>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include <xcb/xcb.h>

#include <utility>

namespace {

const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString watcherInterface = QStringLiteral("org.kde.StatusNotifierWatcher");

// Reads the watcher's IsStatusNotifierHostRegistered property through the standard Properties
// interface; the blocking start question and every later asynchronous one send this same message.
QDBusMessage hostRegisteredQuestion()
{
    QDBusMessage question = QDBusMessage::createMethodCall(
        watcherService, watcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    question << watcherInterface << QStringLiteral("IsStatusNotifierHostRegistered");
    return question;
}

// An error of any cause counts as no host, and so does a value that does not convert to true.
bool hostRegistered(const QDBusPendingReply<QDBusVariant> &answer)
{
    return !answer.isError() && answer.value().variant().toBool();
}

// Whether a watcher is there, by its answer: none for a name no one owns or no bus at all;
// one that is slow to answer may still be there.
bool watcherAnswered(const QDBusMessage &answer)
{
    if (answer.type() != QDBusMessage::ErrorMessage)
        return true;
    const QString error = answer.errorName();
    // Errors are compared by name, so these three are the only answers that mean no watcher.
    return error != QDBusError::errorString(QDBusError::ServiceUnknown) &&
           error != QDBusError::errorString(QDBusError::Disconnected) &&
           error != QStringLiteral("org.freedesktop.DBus.Error.NameHasNoOwner");
}

} // namespace

TrayHostWatch::TrayHostWatch(const QDBusConnection &bus, QObject *parent)
    : TrayHosts(parent), m_bus(bus),
      m_watcherWatch(new QDBusServiceWatcher(watcherService, m_bus,
                                             QDBusServiceWatcher::WatchForOwnerChange, this))
{
    // Owner changes cover the watcher starting, ending or being replaced; the two signals below
    // cover hosts coming and going under a watcher that stays.
    connect(m_watcherWatch, &QDBusServiceWatcher::serviceOwnerChanged, this,
            &TrayHostWatch::onWatcherOwnerChanged);
    // Neither signal is trusted for its meaning: each only makes askWatcher read the property
    // anew.
    for (const char *signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"})
        m_bus.connect(watcherService, watcherPath, watcherInterface, QLatin1String(signal), this,
                      SLOT(askWatcher()));
    // The program decides at start where its icon goes: this one answer is worth a wait.
    const QDBusMessage answer =
        m_bus.call(hostRegisteredQuestion(), QDBus::Block, startQuestionTimeoutMs);
    // One answer sets both flags. An error-free true gives a host, and any non-error answer, even
    // false, gives a watcher. No signal is emitted, since nothing outside can be connected yet.
    m_statusNotifierHost = hostRegistered(answer);
    m_watcher = watcherAnswered(answer);
    // Off X11 this returns early and xembedTray() stays false.
    startXembedWatch();
}

TrayHostWatch::~TrayHostWatch() = default;

void TrayHostWatch::askWatcher()
{
    // Each question takes a new number. A later question, or the watcher leaving (which also bumps
    // the counter), makes this answer stale, so an older watcher's answer cannot overwrite newer
    // state.
    const int question = ++m_question;
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(hostRegisteredQuestion()), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, question](QDBusPendingCallWatcher *answer) {
                // Stale answers are freed too.
                answer->deleteLater();
                if (question == m_question)
                    setStatusNotifierHost(hostRegistered(*answer));
            });
}

void TrayHostWatch::onWatcherOwnerChanged(const QString &, const QString &, const QString &newOwner)
{
    // An empty new owner means the name was released. A non-empty one means a watcher came or was
    // replaced, and its host state is unknown until it is asked.
    const bool hadWatcher = std::exchange(m_watcher, !newOwner.isEmpty());
    if (m_watcher) {
        askWatcher();
        return;
    }
    // Invalidates any question still in flight to the watcher that just left.
    ++m_question;
    // With a host, losing it emits both signals through setStatusNotifierHost. Without one, only
    // changed() is emitted, and only if a watcher was counted before, so that
    // statusNotifierWatcher() turning false is still reported.
    if (m_statusNotifierHost)
        setStatusNotifierHost(false);
    else if (hadWatcher)
        emit changed(); // no host can come now
}

void TrayHostWatch::setStatusNotifierHost(bool registered)
{
    // A repeated answer with the same value emits nothing, so listeners see only real transitions.
    if (registered == m_statusNotifierHost)
        return;
    m_statusNotifierHost = registered;
    emit statusNotifierHostChanged(registered);
    emit changed();
}

void TrayHostWatch::startXembedWatch()
{
    const X11Tray::Display x11 = X11Tray::display();
    // Not on X11, no XEmbed trays.
    if (!x11.xcb)
        return;
    // Set only on X11; readXembedOwner and the filter run only after this point.
    m_xcb = x11.xcb;
    m_selectionAtom = x11.traySelection;
    // MANAGER is the client message a new selection owner sends to the root window, with the
    // selection atom in its second data word, as the filter checks.
    m_managerAtom = X11Tray::internAtom(x11.xcb, QByteArrayLiteral("MANAGER"));
    // A tray that starts announces itself to the root window, which the application
    // already listens to; one that ends destroys the window that owned the selection.
    QCoreApplication::instance()->installNativeEventFilter(this);
    readXembedOwner();
}

void TrayHostWatch::readXembedOwner()
{
    auto *xcb = static_cast<xcb_connection_t *>(m_xcb);
    // The same owner as before, whether none or a window, needs nothing. A switch from one window
    // to another still subscribes to the new window, but emits nothing because presence stays
    // true.
    const uint32_t owner = X11Tray::trayOwner({xcb, m_selectionAtom});
    if (owner == m_xembedTray)
        return;
    if (owner != XCB_WINDOW_NONE) {
        // Added to whatever this application already hears from that window.
        const X11Tray::XcbReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(xcb, xcb_get_window_attributes(xcb, owner), nullptr),
            &std::free);
        // The existing mask of this client is kept so nothing else it listens for is lost; if the
        // attributes cannot be read, only structure-notify is set. Structure-notify brings the
        // DestroyNotify the filter waits for.
        const uint32_t mask =
            (attributes ? attributes->your_event_mask : 0) | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(xcb, owner, XCB_CW_EVENT_MASK, &mask);
        // Flushed now so the subscription is sent without waiting for other traffic.
        xcb_flush(xcb);
    }
    const bool wasPresent = xembedTray();
    m_xembedTray = owner;
    if (xembedTray() != wasPresent) {
        emit xembedTrayChanged(xembedTray());
        emit changed();
    }
}

bool TrayHostWatch::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit of response_type marks an event sent by another client, as a tray's MANAGER
    // announcement is, so it is masked off before comparing.
    switch (event->response_type & 0x7f) {
    case XCB_CLIENT_MESSAGE: {
        const auto *client = static_cast<const xcb_client_message_event_t *>(message);
        // A MANAGER message for any other selection is ignored.
        if (client->type == m_managerAtom && client->data.data32[1] == m_selectionAtom)
            readXembedOwner();
        break;
    }
    case XCB_DESTROY_NOTIFY:
        // Only the destruction of the current owner's window matters; reading the selection again
        // then finds the next owner or none.
        if (static_cast<const xcb_destroy_notify_event_t *>(message)->window == m_xembedTray)
            readXembedOwner();
        break;
    default: break;
    }
    return false; // the application handles every event as before
}
