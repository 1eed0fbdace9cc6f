"""GNOME's RemoteDesktop portal asks the user, in a dialog of its own,
whether a program may press keys, and the program first says why. The test
answers both as a screen reader's user would: through the accessibility
bus, it presses the program's "Continue", then turns on "Allow remote
interaction" and presses "Share", whatever has the dialogs' keyboard focus.
"""
from gi.repository import Gio, GLib

from harness import wait_for

ACCESSIBLE = "org.a11y.atspi.Accessible"
ROOT = ("org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root")


class AccessibilityBus:
    def __init__(self):
        session = Gio.bus_get_sync(Gio.BusType.SESSION)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                    GLib.VariantType("(s)"), 0, 10000, None)[0]
        flags = Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION
        self.bus = Gio.DBusConnection.new_for_address_sync(address, flags, None, None)

    def _call(self, node, interface, method, args=None, reply=None):
        return self.bus.call_sync(node[0], node[1], interface, method, args,
                                  GLib.VariantType(reply) if reply else None, 0, 5000, None).unpack()

    def describe(self, node):
        name = self._call(node, "org.freedesktop.DBus.Properties", "Get",
                          GLib.Variant("(ss)", (ACCESSIBLE, "Name")), "(v)")[0]
        role = self._call(node, ACCESSIBLE, "GetRoleName", None, "(s)")[0]
        return name, role

    def find(self, node, wanted):
        """The first node below `node` for which wanted(name, role) holds."""
        try:
            if wanted(*self.describe(node)):
                return node
            children = self._call(node, ACCESSIBLE, "GetChildren", None, "(a(so))")[0]
        except GLib.Error:  # a node that went away while we looked
            return None
        for child in children:
            found = self.find(tuple(child), wanted)
            if found:
                return found
        return None

    def act(self, node):
        """The node's first action (a button's click, a switch's toggle); false when refused."""
        return self._call(node, "org.a11y.atspi.Action", "DoAction", GLib.Variant("(i)", (0,)), "(b)")[0]


def answer_remote_desktop(allow):
    """Reads the program's explanation, then allows the portal's request or
    cancels it."""
    a11y = AccessibilityBus()
    program = wait_for(lambda: a11y.find(ROOT, lambda name, role: role == "application" and name == "borvanta-voice"),
                       timeout=20, what="the program on the accessibility bus")
    read = wait_for(lambda: a11y.find(program, lambda name, role: role == "push button" and name == "Continue"),
                    timeout=20, what="the program's explanation")
    a11y.act(read)
    dialog = wait_for(lambda: a11y.find(ROOT, lambda name, role: role == "window" and name == "Remote desktop"),
                      timeout=20, what="the portal's question")
    if not allow:
        cancel = a11y.find(dialog, lambda name, role: role == "button" and name.endswith("Cancel"))
        assert cancel, "the dialog has its Cancel button"
        a11y.act(cancel)
        return
    switch = a11y.find(dialog, lambda name, role: role == "switch" and name == "Allow remote interaction")
    share = a11y.find(dialog, lambda name, role: role == "button" and name.endswith("Share"))
    assert switch and share, "the dialog has its switch and its Share button"
    a11y.act(switch)
    # Share takes presses once the switch is on.
    wait_for(lambda: a11y.act(share), what="Share pressed")
