/*
 * A small frameless top-level window that asks the tray to embed it with the system tray
 * protocol's dock request, paints the current icon scaled to whatever size the tray gives it, and
 * turns mouse buttons into QSystemTrayIcon activation reasons.
 */
#include "XembedDock.h"

#include "X11Tray.h"

#include <QMouseEvent>
#include <QPainter>

#include <xcb/xcb.h>

namespace {

constexpr uint32_t requestDock = 0; // SYSTEM_TRAY_REQUEST_DOCK

} // namespace

XembedDock::XembedDock()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::BypassWindowManagerHint)
{
    // The tray lists its icons by name.
    setWindowTitle(QStringLiteral("Chimewell"));
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // Closing the docked window must not end the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    // The size trays give an icon until they set their own.
    const QSize size(22, 22);
    setGeometry(QRect(QPoint(0, 0), size));
    setMinimumSize(size);
}

void XembedDock::setIcon(const QIcon &icon)
{
    m_icon = icon;
    update();
}

bool XembedDock::dock()
{
    const X11Tray::Display x11 = X11Tray::display();
    const uint32_t tray = X11Tray::trayOwner(x11);
    if (tray == XCB_WINDOW_NONE)
        return false;
    // Sent to the tray owner window with no event mask, so it reaches that window's owning client;
    // the data words are the time, the opcode, and the window to embed.
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = tray;
    request.type = X11Tray::internAtom(x11.xcb, QByteArrayLiteral("_NET_SYSTEM_TRAY_OPCODE"));
    request.data.data32[0] = XCB_CURRENT_TIME;
    request.data.data32[1] = requestDock;
    // winId() creates the native window if it does not exist yet, so the tray gets a real window
    // to take in.
    request.data.data32[2] = uint32_t(winId());
    xcb_send_event(x11.xcb, false, tray, XCB_EVENT_MASK_NO_EVENT,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(x11.xcb);
    show();
    return true;
}

void XembedDock::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_icon.paint(&painter, rect());
}

void XembedDock::mousePressEvent(QMouseEvent *event)
{
    // A double click delivers its first press here, so a left double click emits Trigger and then
    // DoubleClick.
    switch (event->button()) {
    case Qt::LeftButton: emit activated(QSystemTrayIcon::Trigger); break;
    case Qt::RightButton: emit activated(QSystemTrayIcon::Context); break;
    case Qt::MiddleButton: emit activated(QSystemTrayIcon::MiddleClick); break;
    default: break;
    }
}

void XembedDock::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        emit activated(QSystemTrayIcon::DoubleClick);
}
