"""The tray icon of the real program, over a stand-in tray host on the
test desktop's private D-Bus session (tray_host.py): it registers, its
menu's items do what they say, its icon follows the dictation, and closing
the main window keeps the program in the tray only while a host shows it.

Runs under scripts/with-desktop.sh and scripts/with-pulseaudio.sh
(tests/CMakeLists.txt): the tray's "Start dictation" opens the virtual
microphone.
"""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest

from gi.repository import Gio, GLib

from dictation_support import (SETTINGS_KEY, App, DictationHome, WhisperStandIn, set_settings, speak, speech_file,
                               wait_for, wait_pill_state)
from test_lifecycle import NoSpeechService, main_window_shown, stand_in_model

from selenium.common.exceptions import WebDriverException

HOST = os.path.join(os.path.dirname(os.path.abspath(__file__)), "tray_host.py")
ITEM_PATH = "/StatusNotifierItem"
ITEM = "org.kde.StatusNotifierItem"
MENU = "com.canonical.dbusmenu"


class TrayHost:
    """tray_host.py, and what it has been told."""

    def __init__(self, *args):
        self.items = []
        self.process = subprocess.Popen([sys.executable, HOST, *args], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True)
        self.lines = []
        threading.Thread(target=self._read, daemon=True).start()
        wait_for(lambda: "ready" in self.lines, what="the tray host")

    def _read(self):
        for line in self.process.stdout:
            line = line.strip()
            self.lines.append(line)
            if line.startswith("item "):
                self.items.append(line[len("item "):])

    def host(self, on):
        self.process.stdin.write(f"host {'on' if on else 'off'}\n")
        self.process.stdin.flush()
        wait_for(lambda: f"host {'on' if on else 'off'}" in self.lines, what="the host changed")

    def close(self):
        self.process.stdin.close()
        self.process.wait(timeout=5)
        self.process.stdout.close()


class TrayItem:
    """The program's item, as a tray host reaches it over the bus."""

    def __init__(self, name):
        self.name = name
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)

    def call(self, path, interface, method, args=None, reply=None):
        result = self.bus.call_sync(self.name, path, interface, method, args,
                                    GLib.VariantType(reply) if reply else None,
                                    Gio.DBusCallFlags.NONE, 5000, None)
        return result.unpack() if result else None

    def get(self, name, interface=ITEM, path=ITEM_PATH):
        return self.call(path, "org.freedesktop.DBus.Properties", "Get",
                         GLib.Variant("(ss)", (interface, name)), "(v)")[0]

    def menu(self):
        """The menu's items as (id, label or "-", radio state or None)."""
        _, (_, _, children) = self.call(self.get("Menu"), MENU, "GetLayout",
                                        GLib.Variant("(iias)", (0, -1, [])), "(u(ia{sv}av))")
        items = []
        for item_id, props, _ in children:
            label = "-" if props.get("type") == "separator" else props["label"]
            items.append((item_id, label, props.get("toggle-state")))
        return items

    def click(self, label):
        [item_id] = [i for i, text, _ in self.menu() if text == label]
        self.call(self.get("Menu"), MENU, "Event",
                  GLib.Variant("(isvu)", (item_id, "clicked", GLib.Variant("i", 0), 0)))

    def icon(self):
        return [(w, h, bytes(data)) for w, h, data in self.get("IconPixmap")]


def close_main_window(app):
    """The title bar's close button, pressed from the page: a driver's own
    click would wait for the hidden window to paint again."""
    try:
        app.use("main").execute_script("document.querySelector('[data-testid=titlebar-close]').click()")
    except WebDriverException:
        pass  # the session may end with the program


class Tray(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="bv-tray-speech-")
        cls.addClassCleanup(shutil.rmtree, cls.folder, ignore_errors=True)
        cls.speech = speech_file(cls.folder, "started from the tray")

    def setUp(self):
        self.home = DictationHome(NoSpeechService(), WhisperStandIn(tempfile.mkdtemp(prefix="bv-tray-")))
        self.addCleanup(self.home.remove)
        self.addCleanup(shutil.rmtree, os.path.dirname(self.home.whisper.folder), ignore_errors=True)

    def start(self, *host_args):
        host = TrayHost(*host_args)
        self.addCleanup(host.close)
        app = App(self.home)
        self.addCleanup(app.quit)
        app.pass_welcome()
        wait_for(lambda: host.items, what="the item registered")
        return host, app, TrayItem(host.items[0])

    def test_the_item_its_menu_and_its_icon(self):
        host, app, item = self.start()
        self.assertEqual((item.get("Id"), item.get("Title"), item.get("Status")),
                         ("dev.quorbentide.voice", "Borvanta Voice", "Active"))
        idle = item.icon()
        self.assertEqual([(w, h) for w, h, _ in idle], [(16, 16), (22, 22), (24, 24), (32, 32), (48, 48)])
        self.assertTrue(all(len(data) == 4 * w * h for w, h, data in idle))
        self.assertEqual([(label, state) for _, label, state in item.menu()], [
            ("Start dictation", None), ("Show window", None), ("-", None),
            ("Local transcription", 1), ("Cloud transcription", 0), ("-", None), ("Quit", None)])

        # The mode is the pages' setting: the tray's choice is stored there.
        item.click("Cloud transcription")
        wait_for(lambda: stored_mode(app) == "cloud", what="the mode stored")
        wait_for(lambda: [s for _, label, s in item.menu() if label.endswith("transcription")] == [0, 1],
                 what="the menu marking the cloud")

        set_settings(app, mode="local", playStartSound=False, playStopSound=False)
        model = stand_in_model(app)
        item.click("Start dictation")
        wait_pill_state(app, "recording")
        wait_for(lambda: item.get("Status") == "NeedsAttention", what="the item asking for attention")
        recording = item.icon()
        self.assertNotEqual(recording, idle)
        self.assertIn("Stop dictation", [label for _, label, _ in item.menu()])
        # Speech heard, and the model gone meanwhile: the dictation fails,
        # shows its error and goes back to idle, and the icon with it.
        speak(self.speech)
        os.remove(model)
        item.click("Stop dictation")
        wait_for(lambda: item.icon() not in (idle, recording), what="the error icon")
        wait_for(lambda: item.icon() == idle, timeout=10, what="the idle icon again")
        self.assertEqual(item.get("Status"), "Active")

    def test_closed_to_the_tray_then_shown_and_quit(self):
        host, app, item = self.start()
        close_main_window(app)
        wait_for(lambda: not main_window_shown(), what="the main window hidden")
        self.assertIsNone(app.process.poll(), "the program runs on in the tray")

        item.call(ITEM_PATH, ITEM, "Activate", GLib.Variant("(ii)", (0, 0)))
        wait_for(main_window_shown, what="the main window back")
        close_main_window(app)
        wait_for(lambda: not main_window_shown(), what="hidden again")
        item.click("Show window")
        wait_for(main_window_shown, what="shown from the menu")

        item.click("Quit")
        self.assertEqual(app.wait_exit(), 0)

    def test_without_a_host_closing_ends_the_program(self):
        host, app, item = self.start("--no-host")
        close_main_window(app)
        self.assertEqual(app.wait_exit(), 0)

    def test_when_the_host_goes_closing_ends_the_program(self):
        host, app, item = self.start()
        asked = host.lines.count("asked host off")
        host.host(False)
        # The program hears of it on the bus and asks the watcher again.
        wait_for(lambda: host.lines.count("asked host off") > asked, what="the program asking")
        close_main_window(app)
        self.assertEqual(app.wait_exit(), 0)

    def test_the_setting_off_closing_ends_the_program(self):
        host, app, item = self.start()
        page = app.use("main")
        page.find_element("css selector", "[data-testid=tab-appearance]").click()
        toggle = wait_for(lambda: page.find_elements("css selector", "[data-testid=keep-in-tray]"),
                          what="the setting's switch")[0]
        self.assertEqual(toggle.get_attribute("aria-checked"), "true")
        toggle.click()
        wait_for(lambda: toggle.get_attribute("aria-checked") == "false", what="the setting off")
        close_main_window(app)
        self.assertEqual(app.wait_exit(), 0)


def stored_mode(app):
    stored = app.use("main").execute_script("return localStorage.getItem(arguments[0])", SETTINGS_KEY)
    return json.loads(stored)["state"].get("mode") if stored else None


if __name__ == "__main__":
    unittest.main()
