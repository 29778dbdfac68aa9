#!/usr/bin/python3
"""A notification daemon for tests: owns org.freedesktop.Notifications on the session bus,
logs every call as one JSON line, and lets a test act as the user on its notifications.

Usage: fake_notifyd.py --log FILE [--no-actions] [--markup] [--hang]

  --log FILE     each Notify and CloseNotification call, one JSON object a line
  --no-actions   GetCapabilities leaves out "actions", as daemons that cannot click do
  --markup       GetCapabilities names "body-markup", as daemons that read the body as
                 markup do (the body is logged as sent)
  --hang         Notify never answers, as a daemon that has stopped responding

"ready" on standard output says the name is owned. The test interface
org.chimewell.FakeNotifications on /org/freedesktop/Notifications does what a user would:
  Click(u id)    ActionInvoked(id, "default"), then NotificationClosed(id, 2)
  Invoke(u id, s key)  ActionInvoked(id, key), then NotificationClosed(id, 2): a button
  Dismiss(u id)  NotificationClosed(id, 2)
  Expire(u id)   NotificationClosed(id, 1)
  Open() -> au   the ids on the screen, oldest first
An id of 0 means the newest notification on the screen. Use /usr/bin/python3, which has
python3-dbus and python3-gi.
"""

import argparse
import json
import sys
import time

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

BUS_NAME = "org.freedesktop.Notifications"
PATH = "/org/freedesktop/Notifications"
IFACE = "org.freedesktop.Notifications"
TEST_IFACE = "org.chimewell.FakeNotifications"

EXPIRED, DISMISSED, CLOSED_BY_CALL = 1, 2, 3


class Daemon(dbus.service.Object):
    def __init__(self, bus, log, actions, markup, hang):
        super().__init__(bus, PATH)
        self._log = log
        self._actions = actions
        self._markup = markup
        self._hang = hang
        self._last_id = 0
        self._open = {}  # id -> expiry source or None, in order of showing
        self._hanging = []  # unanswered calls, kept so that they never time out here

    def _write(self, entry):
        entry["time"] = time.time()
        self._log.write(json.dumps(entry) + "\n")
        self._log.flush()

    def _resolve(self, nid):
        nid = int(nid)
        if nid == 0 and self._open:
            return next(reversed(self._open))
        if nid not in self._open:
            raise dbus.exceptions.DBusException(
                f"no notification {nid} on the screen", name=TEST_IFACE + ".Error.NoSuchId"
            )
        return nid

    def _close(self, nid, reason):
        source = self._open.pop(nid, None)
        if source is not None:
            GLib.source_remove(source)
        self.NotificationClosed(dbus.UInt32(nid), dbus.UInt32(reason))

    def _expire(self, nid):
        if nid in self._open:
            self._open[nid] = None  # the source ends by returning False
            self._close(nid, EXPIRED)
        return False

    @dbus.service.method(IFACE, in_signature="", out_signature="as")
    def GetCapabilities(self):
        caps = ["body", "icon-static", "persistence"]
        if self._actions:
            caps.append("actions")
        if self._markup:
            caps.append("body-markup")
        return caps

    @dbus.service.method(IFACE, in_signature="", out_signature="ssss")
    def GetServerInformation(self):
        return ("fake-notifyd", "Chimewell tests", "1.0", "1.2")

    @dbus.service.method(
        IFACE,
        in_signature="susssasa{sv}i",
        out_signature="u",
        async_callbacks=("reply", "error"),
    )
    def Notify(self, app_name, replaces_id, app_icon, summary, body, actions, hints,
               expire_timeout, reply, error):
        entry = {
            "method": "Notify",
            "app_name": str(app_name),
            "replaces_id": int(replaces_id),
            "app_icon": str(app_icon),
            "summary": str(summary),
            "body": str(body),
            "actions": [str(a) for a in actions],
            "hints": sorted(str(k) for k in hints.keys()),
            "expire_timeout": int(expire_timeout),
        }
        image = hints.get("image-data") or hints.get("image_data")
        if image is not None:
            entry["image_size"] = [int(image[0]), int(image[1])]
        if self._hang:
            entry["id"] = None
            self._write(entry)
            self._hanging.append((reply, error))
            return
        if int(replaces_id) in self._open:
            nid = int(replaces_id)
            source = self._open.pop(nid)
            if source is not None:
                GLib.source_remove(source)
        else:
            self._last_id += 1
            nid = self._last_id
        source = None
        if expire_timeout > 0:
            source = GLib.timeout_add(int(expire_timeout), self._expire, nid)
        self._open[nid] = source
        entry["id"] = nid
        self._write(entry)
        reply(dbus.UInt32(nid))

    @dbus.service.method(IFACE, in_signature="u", out_signature="")
    def CloseNotification(self, nid):
        self._write({"method": "CloseNotification", "id": int(nid)})
        if int(nid) in self._open:
            self._close(int(nid), CLOSED_BY_CALL)

    @dbus.service.signal(IFACE, signature="uu")
    def NotificationClosed(self, nid, reason):
        pass

    @dbus.service.signal(IFACE, signature="us")
    def ActionInvoked(self, nid, action_key):
        pass

    @dbus.service.method(TEST_IFACE, in_signature="u", out_signature="u")
    def Click(self, nid):
        nid = self._resolve(nid)
        self.ActionInvoked(dbus.UInt32(nid), "default")
        self._close(nid, DISMISSED)
        return nid

    @dbus.service.method(TEST_IFACE, in_signature="us", out_signature="u")
    def Invoke(self, nid, action_key):
        nid = self._resolve(nid)
        self.ActionInvoked(dbus.UInt32(nid), action_key)
        self._close(nid, DISMISSED)
        return nid

    @dbus.service.method(TEST_IFACE, in_signature="u", out_signature="u")
    def Dismiss(self, nid):
        nid = self._resolve(nid)
        self._close(nid, DISMISSED)
        return nid

    @dbus.service.method(TEST_IFACE, in_signature="u", out_signature="u")
    def Expire(self, nid):
        nid = self._resolve(nid)
        self._close(nid, EXPIRED)
        return nid

    @dbus.service.method(TEST_IFACE, in_signature="", out_signature="au")
    def Open(self):
        return dbus.Array(list(self._open), signature="u")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--log", required=True)
    parser.add_argument("--no-actions", action="store_true")
    parser.add_argument("--markup", action="store_true")
    parser.add_argument("--hang", action="store_true")
    args = parser.parse_args()

    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    loop = GLib.MainLoop()
    with open(args.log, "a", encoding="utf-8") as log:
        daemon = Daemon(bus, log, not args.no_actions, args.markup, args.hang)
        # Replacing another daemon that allows it is fine; queueing behind one is not.
        name = dbus.service.BusName(BUS_NAME, bus, replace_existing=True, do_not_queue=True)
        bus.add_signal_receiver(
            lambda lost: loop.quit() if lost == BUS_NAME else None,
            signal_name="NameLost",
            dbus_interface="org.freedesktop.DBus",
        )
        print("ready", flush=True)
        try:
            loop.run()
        except KeyboardInterrupt:
            pass
        del name, daemon
    return 0


if __name__ == "__main__":
    sys.exit(main())
