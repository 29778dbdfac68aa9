/*
 * Acts as an XEmbed system tray on the X display through its own xcb connection: the constructor
 * makes a 1×1 input-only window, takes the screen's _NET_SYSTEM_TRAY_S selection with it and
 * announces that with a MANAGER client message on the root window. dockRequests then drains this
 * connection's events and collects the windows that asked to dock. The destructor destroys the
 * window, which under X gives up the selection, and closes the connection; copying is deleted
 * because the object owns both.
 */
#pragma once

#include <xcb/xcb.h>

#include <cstdlib>
#include <string>
#include <vector>

// An XEmbed tray on the test's X server: a window of another connection that owns the
// screen's tray selection and says so to the root window, as a panel does when it starts.
class FakeXembedTray
{
public:
    FakeXembedTray()
    {
        int screenNumber = 0;
        m_xcb = xcb_connect(nullptr, &screenNumber);
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(m_xcb));
        // xcb_connect wrote the default screen's number; stepping the iterator that many times
        // reaches that screen's root.
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&screens);
        const xcb_window_t root = screens.data->root;
        m_window = xcb_generate_id(m_xcb);
        xcb_create_window(m_xcb, XCB_COPY_FROM_PARENT, m_window, root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, 0, nullptr);
        // The selection name ends in the screen number, e.g. _NET_SYSTEM_TRAY_S0 for screen 0.
        const xcb_atom_t selection = atom("_NET_SYSTEM_TRAY_S" + std::to_string(screenNumber));
        xcb_set_selection_owner(m_xcb, m_window, selection, XCB_CURRENT_TIME);

        xcb_client_message_event_t manager{};
        manager.response_type = XCB_CLIENT_MESSAGE;
        manager.format = 32;
        manager.window = root;
        manager.type = atom("MANAGER");
        // Data words: timestamp, the selection atom, then the window that owns it.
        manager.data.data32[0] = XCB_CURRENT_TIME;
        manager.data.data32[1] = selection;
        manager.data.data32[2] = m_window;
        // Sent to the root with the StructureNotify mask, so clients watching the root for that
        // mask receive it.
        xcb_send_event(m_xcb, false, root, XCB_EVENT_MASK_STRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&manager));
        // The requests above stay in xcb's buffer until flushed.
        xcb_flush(m_xcb);
    }
    ~FakeXembedTray()
    {
        xcb_destroy_window(m_xcb, m_window);
        xcb_disconnect(m_xcb);
    }
    // The windows that asked to be taken in, so far.
    const std::vector<uint32_t> &dockRequests()
    {
        const xcb_atom_t opcode = atom("_NET_SYSTEM_TRAY_OPCODE");
        // Does not block: stops when the queue is empty, so each call adds only requests that came
        // since the last one.
        while (xcb_generic_event_t *event = xcb_poll_for_event(m_xcb)) {
            const auto *message = reinterpret_cast<const xcb_client_message_event_t *>(event);
            // Masking 0x7f clears the bit X sets on events delivered by SendEvent; data32[2] is
            // the window asking to dock.
            if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE && message->type == opcode &&
                message->data.data32[1] == 0) // SYSTEM_TRAY_REQUEST_DOCK
                m_dockRequests.push_back(message->data.data32[2]);
            // Each polled event is allocated by xcb and must be freed here.
            std::free(event);
        }
        return m_dockRequests;
    }

    FakeXembedTray(const FakeXembedTray &) = delete;
    FakeXembedTray &operator=(const FakeXembedTray &) = delete;

private:
    xcb_atom_t atom(const std::string &name)
    {
        // A blocking round trip; only_if_exists is false, so the atom is created if the server
        // lacks it.
        xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(
            m_xcb, xcb_intern_atom(m_xcb, false, uint16_t(name.size()), name.c_str()), nullptr);
        // No reply gives XCB_ATOM_NONE.
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        std::free(reply);
        return result;
    }

    xcb_connection_t *m_xcb;
    xcb_window_t m_window;
    std::vector<uint32_t> m_dockRequests;
};
