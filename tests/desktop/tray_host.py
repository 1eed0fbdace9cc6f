#!/usr/bin/python3
"""A stand-in StatusNotifierWatcher with one tray host, on the session bus
the test desktop gives: what a desktop's tray (GNOME's AppIndicator
extension, KDE Plasma, waybar) offers to programs with a tray icon.

Prints "ready" once it holds the watcher's name, "item NAME" for each
item that registers and "asked host on" (or off) each time an item asks
whether a host is there. Reads "host off" and "host on" from standard input to
take its host away or bring it back, as a panel that ends or restarts.
"""
import sys
import threading

from gi.repository import Gio, GLib

NAME = "org.kde.StatusNotifierWatcher"
PATH = "/StatusNotifierWatcher"
XML = f"""<node><interface name="{NAME}">
 <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
 <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
 <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
 <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
 <property name="ProtocolVersion" type="i" access="read"/>
 <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
 <signal name="StatusNotifierItemUnregistered"><arg type="s"/></signal>
 <signal name="StatusNotifierHostRegistered"/>
 <signal name="StatusNotifierHostUnregistered"/>
</interface></node>"""


def say(line):
    print(line, flush=True)


class Watcher:
    def __init__(self, host):
        self.items = []
        self.host = host
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        node = Gio.DBusNodeInfo.new_for_xml(XML)
        self.bus.register_object(PATH, node.interfaces[0], self.on_call, self.on_property, None)
        Gio.bus_own_name_on_connection(self.bus, NAME, Gio.BusNameOwnerFlags.NONE,
                                       lambda *_: say("ready"), lambda *_: say("lost"))

    def on_call(self, bus, sender, path, interface, method, parameters, invocation):
        if method == "RegisterStatusNotifierItem":
            service = parameters.unpack()[0]
            self.items.append(service)
            bus.emit_signal(None, PATH, NAME, "StatusNotifierItemRegistered", GLib.Variant("(s)", (service,)))
            say(f"item {service}")
        invocation.return_value(None)

    def on_property(self, bus, sender, path, interface, name):
        if name == "RegisteredStatusNotifierItems":
            return GLib.Variant("as", self.items)
        if name == "IsStatusNotifierHostRegistered":
            say(f"asked host {'on' if self.host else 'off'}")
            return GLib.Variant("b", self.host)
        if name == "ProtocolVersion":
            return GLib.Variant("i", 0)
        return None

    def set_host(self, host):
        self.host = host
        signal = "StatusNotifierHostRegistered" if host else "StatusNotifierHostUnregistered"
        self.bus.emit_signal(None, PATH, NAME, signal, None)
        say(f"host {'on' if host else 'off'}")


def main():
    loop = GLib.MainLoop()
    watcher = Watcher(host="--no-host" not in sys.argv)

    def read_commands():
        for line in sys.stdin:
            command = line.strip()
            if command in ("host on", "host off"):
                GLib.idle_add(watcher.set_host, command == "host on")
        GLib.idle_add(loop.quit)

    threading.Thread(target=read_commands, daemon=True).start()
    loop.run()


if __name__ == "__main__":
    main()
