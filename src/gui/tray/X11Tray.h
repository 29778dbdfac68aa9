#pragma once

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <memory>

struct xcb_connection_t;

// The application's way to the X server, and the names an XEmbed tray is known by.
namespace X11Tray {

// A reply of the X server, freed as xcb wants.
template <typename T> using XcbReply = std::unique_ptr<T, decltype(&std::free)>;

struct Display {
    xcb_connection_t *xcb = nullptr; // null off X11 (the offscreen platform has none either)
    uint32_t traySelection = 0;      // _NET_SYSTEM_TRAY_S<screen>
};

Display display();
uint32_t internAtom(xcb_connection_t *xcb, const QByteArray &name);
// The window that owns the tray selection now, 0 for none.
uint32_t trayOwner(const Display &display);

} // namespace X11Tray
