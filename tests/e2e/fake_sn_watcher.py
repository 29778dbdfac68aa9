#!/usr/bin/python3
"""A StatusNotifierWatcher for tests: owns org.kde.StatusNotifierWatcher on the session bus
and keeps the lists of items and hosts that a D-Bus tray's watcher keeps.

Usage: fake_sn_watcher.py [--host] [--log FILE]

  --host       a tray host is registered from the start
  --log FILE   appends a line for each item that registers: the time on the system's
               monotonic clock, in seconds, and the item (bench/startup.sh times start-ups
               by it)

"ready" on standard output says the name is owned. Hosts come and go with
RegisterStatusNotifierHost(s) and the test method org.chimewell.FakeWatcher.DropHosts(),
which unregisters every host. Use /usr/bin/python3, which has python3-dbus and python3-gi.
"""

import argparse
import sys
import time

import dbus
import dbus.mainloop.glib
import dbus.service
from gi.repository import GLib

BUS_NAME = "org.kde.StatusNotifierWatcher"
PATH = "/StatusNotifierWatcher"
IFACE = "org.kde.StatusNotifierWatcher"
PROPS = "org.freedesktop.DBus.Properties"
TEST_IFACE = "org.chimewell.FakeWatcher"


class Watcher(dbus.service.Object):
    def __init__(self, bus, host, log):
        super().__init__(bus, PATH)
        self._items = []
        self._hosts = ["fake-host"] if host else []
        self._log = log

    def _properties(self):
        return {
            "RegisteredStatusNotifierItems": dbus.Array(self._items, signature="s"),
            "IsStatusNotifierHostRegistered": dbus.Boolean(bool(self._hosts)),
            "ProtocolVersion": dbus.Int32(0),
        }

    @dbus.service.method(dbus.INTROSPECTABLE_IFACE, in_signature="", out_signature="s",
                         path_keyword="object_path", connection_keyword="connection")
    def Introspect(self, object_path, connection):
        # As a panel's watcher does, with its properties: Qt reads them by name only once
        # they are declared.
        xml = super().Introspect(object_path, connection)
        declared = "".join(f'<property name="{name}" type="{signature}" access="read"/>'
                           for name, signature in (("RegisteredStatusNotifierItems", "as"),
                                                   ("IsStatusNotifierHostRegistered", "b"),
                                                   ("ProtocolVersion", "i")))
        return xml.replace(f'<interface name="{IFACE}">', f'<interface name="{IFACE}">{declared}', 1)

    @dbus.service.method(PROPS, in_signature="ss", out_signature="v")
    def Get(self, interface, name):
        properties = self._properties()
        if interface != IFACE or name not in properties:
            raise dbus.exceptions.DBusException(
                f"no property {interface}.{name}",
                name="org.freedesktop.DBus.Error.UnknownProperty",
            )
        return properties[name]

    @dbus.service.method(PROPS, in_signature="s", out_signature="a{sv}")
    def GetAll(self, interface):
        return self._properties() if interface == IFACE else {}

    @dbus.service.method(IFACE, in_signature="s", out_signature="", sender_keyword="sender")
    def RegisterStatusNotifierItem(self, service, sender=None):
        # An item names its bus name, or only its object path on the caller's connection.
        item = f"{sender}{service}" if service.startswith("/") else f"{service}/StatusNotifierItem"
        if self._log:
            with open(self._log, "a", encoding="utf-8") as log:
                log.write(f"{time.monotonic():.6f} {item}\n")
        if item not in self._items:
            self._items.append(item)
            self.StatusNotifierItemRegistered(item)

    @dbus.service.method(IFACE, in_signature="s", out_signature="")
    def RegisterStatusNotifierHost(self, service):
        if service not in self._hosts:
            self._hosts.append(service)
            self.StatusNotifierHostRegistered()

    @dbus.service.method(TEST_IFACE, in_signature="", out_signature="")
    def DropHosts(self):
        if self._hosts:
            self._hosts = []
            self.StatusNotifierHostUnregistered()

    @dbus.service.signal(IFACE, signature="s")
    def StatusNotifierItemRegistered(self, item):
        pass

    @dbus.service.signal(IFACE, signature="")
    def StatusNotifierHostRegistered(self):
        pass

    @dbus.service.signal(IFACE, signature="")
    def StatusNotifierHostUnregistered(self):
        pass


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--host", action="store_true")
    parser.add_argument("--log")
    args = parser.parse_args()

    dbus.mainloop.glib.DBusGMainLoop(set_as_default=True)
    bus = dbus.SessionBus()
    watcher = Watcher(bus, args.host, args.log)
    name = dbus.service.BusName(BUS_NAME, bus, do_not_queue=True)
    print("ready", flush=True)
    try:
        GLib.MainLoop().run()
    except KeyboardInterrupt:
        pass
    del name, watcher
    return 0


if __name__ == "__main__":
    sys.exit(main())
