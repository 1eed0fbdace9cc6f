"""The program in a sway (wlroots) session: its X11 side on XWayland, the
text pasted with the virtual keyboard into a native Wayland GTK entry, the
clipboard set and put back through wlr-data-control, the hotkey bound in
sway and carried to the running program by `--hotkey press|release`.
Every test checks that the keyboard focus never left the entry.

Runs under scripts/with-sway.sh, scripts/with-keyring.sh --keep-display
and scripts/with-pulseaudio.sh (tests/CMakeLists.txt).
"""
import shutil
import subprocess
import tempfile
import unittest

from dictation_support import (PROVIDER_RECORD_ID, App, DictationHome, SpeechService, provider_record,
                               set_settings, speak, speech_file, store_key, wait_for, wait_pill_state)
from harness import BINARY
from sway_support import (BindingRelay, FocusWatch, Keyboard, NativeTarget, NativeTerminal, focused_window, nodes,
                          swaymsg, wayland_clipboard, wayland_copy)

API_KEY = "dg-e2e-0123456789abcdef"
HEARD = "dictated into a native window"
BEFORE = "what the user had copied"
HOTKEY = ("Control_L", "Shift_L", "space")


class Sway(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="bv-sway-")
        cls.addClassCleanup(shutil.rmtree, cls.folder, ignore_errors=True)
        cls.speech = speech_file(cls.folder, HEARD)
        cls.service = SpeechService()
        cls.addClassCleanup(cls.service.close)
        cls.home = DictationHome(cls.service)
        cls.addClassCleanup(cls.home.remove)
        cls.home.write_data_file("providers.json", provider_record())
        store_key(PROVIDER_RECORD_ID, API_KEY)

        # The seat has no keyboard until one is made, and drops the keys
        # sent before: this one lives for the whole test.
        cls.keyboard = Keyboard()
        cls.addClassCleanup(cls.keyboard.close)
        cls.app = App(cls.home)
        cls.addClassCleanup(cls.app.quit)
        cls.target = NativeTarget("bv sway target")
        cls.addClassCleanup(cls.target.close)
        cls.relay = BindingRelay(cls.folder, BINARY, cls.home.env())
        cls.relay.bind("Ctrl+Shift+space")

    def setUp(self):
        wait_pill_state(self.app, "idle")
        self.target.focus()
        if self.target.text():
            self.keyboard.down("Control_L", "a")
            self.keyboard.up("Control_L", "a")
            self.keyboard.down("BackSpace")
            self.keyboard.up("BackSpace")
            wait_for(lambda: self.target.text() == "", what="entry cleared")
        wayland_copy(BEFORE)
        self.focus = FocusWatch(NativeTarget.APP_ID)
        self.addCleanup(self.focus.close)

    def assert_focus_stayed(self):
        self.assertEqual(self.focus.changes, [], "the keyboard focus moved")
        self.assertEqual(focused_window(), NativeTarget.APP_ID)

    def test_the_session_and_its_paths_are_known(self):
        verdict, paths = self.app.invoke("main", "get_desktop_paths")
        self.assertEqual(verdict, "ok")
        self.assertEqual({k: v for k, v in paths.items() if k != "program"},
                         {"session": "wayland", "compositor": "wlroots", "shortcut": "command-line",
                          "paste": "virtual-keyboard", "clipboard": "data-control"})

    def test_paste_reaches_the_native_entry_and_the_clipboard_comes_back(self):
        text = "Grüße — 世界, pasted"
        self.assertEqual(self.app.invoke("pill", "paste_to_active_app", {"text": text, "restorePrevious": True}),
                         ["ok", None])
        wait_for(lambda: self.target.text() == text, timeout=5, what="text in the native entry")
        wait_for(lambda: wayland_clipboard() == BEFORE, what="the user's clipboard back")
        self.assert_focus_stayed()

    def test_a_terminal_gets_the_keys_it_pastes_with(self):
        # lxterminal takes Ctrl+V for itself; sway says which window has the
        # focus, and the paste presses Ctrl+Shift+V there.
        terminal = NativeTerminal(self.folder)
        self.addCleanup(terminal.close)
        terminal.focus()
        self.assertEqual(self.app.invoke("pill", "paste_to_active_app",
                                         {"text": "pasted in a terminal", "restorePrevious": True}), ["ok", None])
        wait_for(lambda: wayland_clipboard() == BEFORE, what="the user's clipboard back")
        self.keyboard.down("Return")
        self.keyboard.up("Return")
        self.assertEqual(terminal.line(), "pasted in a terminal")

    def test_dictation_with_the_hotkey_bound_in_sway(self):
        set_settings(self.app, mode="cloud", activeProviderId=PROVIDER_RECORD_ID, pushToTalk=True,
                     language="auto", playStartSound=False, playStopSound=False)
        self.service.answer(HEARD)
        launches = len(self.relay.launches)
        self.keyboard.down(*HOTKEY)
        try:
            wait_pill_state(self.app, "recording")
            speak(self.speech)
        finally:
            self.keyboard.up(*HOTKEY)
        wait_for(lambda: self.target.text() == HEARD, timeout=15, what="dictated text in the native entry")
        wait_for(lambda: wayland_clipboard() == BEFORE, what="the user's clipboard back")
        wait_pill_state(self.app, "idle")
        self.assertEqual(len(self.relay.launches) - launches, 2, "one press and one release")
        self.assert_focus_stayed()

    def test_a_release_that_overtakes_its_press_still_ends_the_stroke(self):
        # Toggle mode: the stroke starts a dictation whichever launch arrives first.
        set_settings(self.app, mode="cloud", activeProviderId=PROVIDER_RECORD_ID, pushToTalk=False,
                     language="auto", playStartSound=False, playStopSound=False)
        self.service.answer(HEARD)
        env = self.home.env()
        subprocess.run([BINARY, "--hotkey", "release"], env=env, check=True, timeout=10)
        subprocess.run([BINARY, "--hotkey", "press"], env=env, check=True, timeout=10)
        wait_pill_state(self.app, "recording")
        speak(self.speech)
        subprocess.run([BINARY, "--hotkey", "toggle"], env=env, check=True, timeout=10)
        wait_for(lambda: self.target.text() == HEARD, timeout=15, what="dictated text in the native entry")
        wait_pill_state(self.app, "idle")
        self.assert_focus_stayed()


class SwayPill(unittest.TestCase):
    """The pill on sway: bottom centre of the screen and out of sway's
    window management, so that neither showing it nor clicking it takes the
    focus from the program the user dictates into."""

    @classmethod
    def setUpClass(cls):
        cls.home = DictationHome(SpeechService())
        cls.addClassCleanup(cls.home.remove)
        cls.keyboard = Keyboard()
        cls.addClassCleanup(cls.keyboard.close)
        cls.app = App(cls.home)
        cls.addClassCleanup(cls.app.quit)
        cls.target = NativeTarget("bv sway pill target")
        cls.addClassCleanup(cls.target.close)

    def test_the_pill_sits_bottom_centre_and_a_click_leaves_the_focus(self):
        self.target.focus()
        focus = FocusWatch(NativeTarget.APP_ID)
        self.addCleanup(focus.close)
        # Where the page put it at load (its default anchor, bottom centre),
        # not where sway would float a window it manages: the middle.
        self.assertEqual(self.app.invoke("pill", "show_pill"), ["ok", None])

        def placed():
            verdict, where = self.app.invoke("pill", "get_pill_position")
            centre, bottom = where["x"] + where["width"] / 2, where["y"] + where["height"]
            # The screen is 1280 x 800 at scale 1; the anchor's bottom margin is 56.
            return where if abs(centre - 640) <= 1 and abs(bottom - (800 - 56)) <= 1 else None
        where = wait_for(placed, what="the pill at the bottom centre")
        self.keyboard.click(int(where["x"] + where["width"] / 2), int(where["y"] + where["height"] / 2))
        self.assertEqual(focused_window(), NativeTarget.APP_ID)
        self.assertEqual(focus.changes, [], "the keyboard focus moved")
        # sway lists every window it manages; the pill is not one of them.
        names = [n.get("name") for n in nodes(swaymsg("-t", "get_tree")) if n.get("type") == "floating_con"]
        self.assertEqual(names, [])


if __name__ == "__main__":
    unittest.main()
