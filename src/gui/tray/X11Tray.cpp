/*
 * Small helpers over the application's own X connection: finding it and the screen's tray
 * selection atom, interning atoms, and asking who owns the selection. Each blocking xcb reply is
 * wrapped so that it is freed on every path.
 */
#include "X11Tray.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>

// Last: Xlib's macros would clash with the names in Qt's headers.
#include <X11/Xlib.h>

namespace X11Tray {

Display display()
{
    const auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
    const auto *x11 = app ? app->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Any missing piece (not a GUI application, not the xcb platform, no Xlib display) yields an
    // empty Display, whose null xcb callers test.
    if (!x11 || !x11->connection() || !x11->display())
        return {};
    xcb_connection_t *xcb = x11->connection();
    // Screen 0 gives _NET_SYSTEM_TRAY_S0. The number comes from Xlib's default screen, which is
    // why the Xlib display is required as well.
    return {xcb, internAtom(xcb, QByteArrayLiteral("_NET_SYSTEM_TRAY_S") +
                                     QByteArray::number(DefaultScreen(x11->display())))};
}

uint32_t internAtom(xcb_connection_t *xcb, const QByteArray &name)
{
    const XcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(
            xcb, xcb_intern_atom(xcb, false, uint16_t(name.size()), name.constData()), nullptr),
        &std::free);
    // A failed request gives no reply, and the atom then reads as none.
    return reply ? reply->atom : uint32_t(XCB_ATOM_NONE);
}

uint32_t trayOwner(const Display &display)
{
    if (!display.xcb)
        return XCB_WINDOW_NONE;
    const XcbReply<xcb_get_selection_owner_reply_t> reply(
        xcb_get_selection_owner_reply(
            display.xcb, xcb_get_selection_owner(display.xcb, display.traySelection), nullptr),
        &std::free);
    return reply ? reply->owner : uint32_t(XCB_WINDOW_NONE);
}

} // namespace X11Tray
