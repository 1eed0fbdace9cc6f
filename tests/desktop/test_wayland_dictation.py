"""Whole dictations in a KDE Plasma or GNOME Wayland session, into a
native Wayland GTK entry: the text arrives, the user's clipboard comes
back, and the entry's window never loses the keyboard focus.

Runs under scripts/with-kwin.sh or scripts/with-mutter.sh, then
scripts/with-pulseaudio.sh (tests/CMakeLists.txt). The program itself is an
X11 client of the desktop's XWayland; the dictations are local, through the
stand-in whisper-cli, with speech played into the virtual microphone. The
test's own hands are the desktop's: on KDE a RemoteDesktop portal session
of its own presses the keys (kwin asks nobody), on GNOME mutter's
RemoteDesktop service does (the portal would ask).
"""
import os
import shutil
import subprocess
import tempfile
import unittest

from gi.repository import Gio, GLib

from dictation_support import (App, DictationHome, PasteTarget, WhisperStandIn, set_settings, speak, speech_file,
                               wait_for, wait_pill_state, xdotool)
from harness import BINARY
from portal_dialog import answer_remote_desktop
from test_device_tabs import NoService as NoSpeechService
from test_lifecycle import stand_in_model
from test_pill_settings import pill_window

HEARD = "dictated on a wayland desktop"
USERS_CLIPBOARD = "the user's own clipboard"
DESKTOP = os.environ.get("XDG_CURRENT_DESKTOP", "")
KDE = DESKTOP == "KDE"

# Linux input key codes.
KEY_LEFTCTRL, KEY_LEFTSHIFT, KEY_SPACE = 29, 42, 57


class NativeTarget(PasteTarget):
    """The paste target as a native Wayland program: no X window to find or
    to activate; it reports its focus itself."""

    def __init__(self, title):
        env = dict(os.environ, GDK_BACKEND="wayland")
        super().__init__(title, env=env)

    def _find_window(self):
        return None

    def wait_focused(self, what="the target focused"):
        wait_for(lambda: self.focus_changes and self.focus_changes[-1], timeout=20, what=what)


class Keyboard:
    """Keys pressed through the desktop's remote desktop service, as a user's
    keyboard would press them."""

    def __init__(self):
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION)
        if KDE:
            self.session = self._portal_session()
        else:
            self.session = self._call("org.gnome.Mutter.RemoteDesktop", "/org/gnome/Mutter/RemoteDesktop",
                                      "org.gnome.Mutter.RemoteDesktop", "CreateSession", None, "(o)")[0]
            self._call("org.gnome.Mutter.RemoteDesktop", self.session, "org.gnome.Mutter.RemoteDesktop.Session",
                       "Start", None)
        # A headless desktop has no keyboard until a key is pressed on one,
        # and without one no window has the keyboard focus.
        self.tap(KEY_LEFTSHIFT)

    def _call(self, name, path, interface, method, args, reply=None):
        return self.bus.call_sync(name, path, interface, method, args,
                                  GLib.VariantType(reply) if reply else None, 0, 10000, None)

    def _portal_request(self, method, args, options):
        """A portal call whose answer comes as a Response signal."""
        token = f"bvtest{len(options)}{method}"
        sender = self.bus.get_unique_name()[1:].replace(".", "_")
        path = f"/org/freedesktop/portal/desktop/request/{sender}/{token}"
        answers = []
        subscription = self.bus.signal_subscribe(
            "org.freedesktop.portal.Desktop", "org.freedesktop.portal.Request", "Response", path, None, 0,
            lambda *signal: answers.append(signal[-1].unpack()))
        options["handle_token"] = GLib.Variant("s", token)
        self._call("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                   "org.freedesktop.portal.RemoteDesktop", method, GLib.Variant(f"({args[0]}a{{sv}})",
                                                                                (*args[1:], options)), "(o)")
        context = GLib.MainContext.default()
        wait_for(lambda: (context.iteration(False), answers)[1], what=f"the portal's answer to {method}")
        self.bus.signal_unsubscribe(subscription)
        code, results = answers[0]
        assert code == 0, f"{method} refused: {code}"
        return results

    def _portal_session(self):
        results = self._portal_request("CreateSession", ("",), {"session_handle_token": GLib.Variant("s", "bvtest")})
        session = results["session_handle"]
        self._portal_request("SelectDevices", ("o", session), {"types": GLib.Variant("u", 1)})
        self._portal_request("Start", ("os", session, ""), {})
        return session

    def key(self, code, down):
        if KDE:
            self._call("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                       "org.freedesktop.portal.RemoteDesktop", "NotifyKeyboardKeycode",
                       GLib.Variant("(oa{sv}iu)", (self.session, {}, code, 1 if down else 0)))
        else:
            self._call("org.gnome.Mutter.RemoteDesktop", self.session, "org.gnome.Mutter.RemoteDesktop.Session",
                       "NotifyKeyboardKeycode", GLib.Variant("(ub)", (code, down)))

    def tap(self, *codes):
        for code in codes:
            self.key(code, True)
            self.key(code, False)


class WaylandProgram(unittest.TestCase):
    """The program started hidden, as at login, beside a focused native
    entry; on GNOME its question to the user answered with `allow`."""

    allow = True

    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="bv-wayland-")
        cls.addClassCleanup(shutil.rmtree, cls.folder, ignore_errors=True)
        cls.speech = speech_file(cls.folder, HEARD)
        cls.whisper = WhisperStandIn(cls.folder)
        cls.whisper.answer(HEARD)
        cls.keyboard = Keyboard()
        cls.target = NativeTarget("bv wayland target")
        cls.addClassCleanup(cls.target.close)
        cls.target.wait_focused()
        cls.home = DictationHome(NoSpeechService(), cls.whisper)
        cls.addClassCleanup(cls.home.remove)
        seen = len(cls.target.focus_changes)
        # Hidden, as at login: the main window would take the focus.
        cls.app = App(cls.home, ["--hidden"])
        cls.addClassCleanup(cls.app.quit)
        if not KDE:
            # GNOME asks at once whether the program may press keys; its
            # question takes the focus and gives it back when answered.
            answer_remote_desktop(cls.allow)
            wait_for(lambda: False in cls.target.focus_changes[seen:], what="the question had the focus")
            cls.target.wait_focused("the focus back in the target")
        cls.app.pass_welcome()
        stand_in_model(cls.app)
        set_settings(cls.app, pushToTalk=True, playStartSound=False, playStopSound=False)

    def launch(self, *args):
        return subprocess.run([BINARY, *args], env=self.home.env(), capture_output=True, text=True, timeout=30)

    def start_dictation(self):
        if KDE:  # the hotkey, through KDE's global shortcuts: held for push-to-talk
            for code in (KEY_LEFTCTRL, KEY_LEFTSHIFT, KEY_SPACE):
                self.keyboard.key(code, True)
        else:  # GNOME's own shortcut runs the command line; it fires on the press only
            self.assertEqual(self.launch("--hotkey", "toggle").returncode, 0)

    def stop_dictation(self):
        if KDE:
            for code in (KEY_SPACE, KEY_LEFTSHIFT, KEY_LEFTCTRL):
                self.keyboard.key(code, False)
        else:
            self.assertEqual(self.launch("--hotkey", "toggle").returncode, 0)

    def dictate(self):
        self.start_dictation()
        wait_pill_state(self.app, "recording", timeout=15)
        speak(self.speech)
        self.stop_dictation()


class WaylandDictation(WaylandProgram):
    def test_dictation_pastes_into_the_focused_wayland_program(self):
        self.target.copy(USERS_CLIPBOARD)
        focus_before = len(self.target.focus_changes)

        self.dictate()

        wait_for(lambda: self.target.text() == HEARD, timeout=20,
                 what=f"the text in the Wayland program (it saw {self.target.changes})")
        wait_pill_state(self.app, "idle")
        wait_for(lambda: self.target.own_clipboard() == USERS_CLIPBOARD, what="the user's clipboard back")
        self.assertEqual(self.target.focus_changes[focus_before:], [], "the focus never left the target")

    @unittest.skipUnless(KDE, "KDE's global shortcuts")
    def test_a_combination_another_program_holds_is_refused(self):
        # Another program's action holds Ctrl+Alt+K in kglobalaccel.
        other = ["bv-test-other", "held", "Another program", "Held"]
        ctrl_alt_k = 0x04000000 | 0x08000000 | ord("K")
        kglobalaccel = ("org.kde.kglobalaccel", "/kglobalaccel", "org.kde.KGlobalAccel")
        self.keyboard._call(*kglobalaccel, "doRegister", GLib.Variant("(as)", (other,)))
        given = self.keyboard._call(*kglobalaccel, "setShortcut", GLib.Variant("(asaiu)", (other, [ctrl_alt_k], 6)),
                                    "(ai)")[0]
        self.assertEqual(given, [ctrl_alt_k])
        try:
            status, message = self.app.invoke("main", "register_global_hotkey", {"combo": "Ctrl+Alt+K"})
            self.assertEqual((status, message), ("error", "the key combination is already in use by another program"))
        finally:
            self.assertEqual(self.app.invoke("main", "register_global_hotkey", {"combo": "Ctrl+Shift+Space"}),
                             ["ok", None])

    def test_the_session_takes_the_desktops_own_paths(self):
        status, paths = self.app.invoke("main", "get_desktop_paths")
        self.assertEqual(status, "ok", paths)
        expected = {
            "session": "wayland",
            "compositor": "kde" if KDE else "gnome",
            "shortcut": "kde-global-shortcuts" if KDE else "command-line",
            "paste": "remote-desktop-portal",
            # mutter carries the X11 clipboard over; kwin does so only for a
            # focused X11 window.
            "clipboard": "data-control" if KDE else "toolkit",
        }
        self.assertEqual({key: paths[key] for key in expected}, expected)

    def test_the_pill_sits_at_the_bottom_centre_without_the_focus(self):
        window = wait_for(pill_window, what="the pill window")
        geometry = dict(line.split("=", 1) for line in xdotool("getwindowgeometry", "--shell", window).splitlines())
        x, y, width, height = (int(geometry[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))
        # Anchored at the bottom centre (the setting's default) of the
        # desktop's one 1280x720 output.
        self.assertAlmostEqual(x, (1280 - width) / 2, delta=1)
        self.assertAlmostEqual(y, 720 - height - 56, delta=1)
        self.assertTrue(self.target.focus_changes[-1], "the target keeps the focus while the pill shows")



@unittest.skipIf(KDE, "KDE does not ask")
class RefusedOnGnome(WaylandProgram):
    allow = False

    def test_a_refused_question_leaves_the_text_on_the_clipboard_and_is_not_asked_again(self):
        self.target.copy(USERS_CLIPBOARD)
        focus_before = len(self.target.focus_changes)
        text_before = self.target.text()

        self.dictate()

        pill_text = "return document.querySelector('.bv-pill').textContent"
        wait_for(lambda: "copied — press Ctrl+V" in self.app.use("pill").execute_script(pill_text), timeout=20,
                 what="the pill saying the text was only copied")
        self.assertEqual(self.target.own_clipboard(), HEARD, "the dictated text is on the clipboard to paste")
        self.assertEqual(self.target.text(), text_before, "nothing was typed into the entry")
        self.assertEqual(self.target.focus_changes[focus_before:], [], "no question took the focus")


if __name__ == "__main__":
    unittest.main()
