"""Global hotkeys of the real program on a private X desktop, pressed with xdotool."""
import unittest

from desktop_support import KeyGrab, ProgramWithTarget, settle, wait_for, xdotool

RECORD = """
window.__hotkeys = [];
if (!window.__hotkeysRecorded) {
  window.__hotkeysRecorded = true;
  window.borvantaVoice.listen('hotkey:down', () => window.__hotkeys.push('down'));
  window.borvantaVoice.listen('hotkey:up', () => window.__hotkeys.push('up'));
}
"""


class HotkeyTest(ProgramWithTarget):
    def setUp(self):
        self.target.focus()
        for label in ("main", "pill"):
            self.app.use(label).execute_script(RECORD)

    def events(self, label="pill"):
        return self.app.use(label).execute_script("return window.__hotkeys")

    def expect_events(self, expected, what):
        try:
            wait_for(lambda: self.events() == expected, timeout=3, what=what)
        except AssertionError:
            pass  # the comparison below shows what came instead
        settle(0.2)  # nothing more follows
        self.assertEqual(self.events(), expected, what)

    def register(self, combo):
        return self.app.invoke("main", "register_global_hotkey", {"combo": combo})

    def pill_visible(self):
        return any(w != self.target.window for w in self.app.x_window("^Borvanta Voice$")
                   if xdotool("getwindowgeometry", w).find("128x35") >= 0)

    def press_and_release(self, keys, hold=0.0):
        xdotool("keydown", keys)
        settle(hold)
        xdotool("keyup", keys)


class StartUpRegistration(HotkeyTest):
    def test_default_combination_works_before_the_page_registers_one(self):
        self.assertEqual(self.app.invoke("main", "hide_pill"), ["ok", None])
        xdotool("keydown", "ctrl+shift+space")
        wait_for(lambda: self.events() == ["down"], what="down")
        self.assertTrue(wait_for(self.pill_visible, what="pill shown with hotkey:down"))
        xdotool("keyup", "ctrl+shift+space")
        self.expect_events(["down", "up"], "one press")
        self.assertEqual(self.events("main"), ["down", "up"], "events reach every window")


class GlobalHotkeys(HotkeyTest):
    def test_press_and_release_give_one_down_and_one_up(self):
        self.assertEqual(self.register(" shift + CTRL+space"), ["ok", None])
        for lock in (None, "Caps_Lock", "Num_Lock"):
            with self.subTest(lock=lock):
                self.app.use("pill").execute_script("window.__hotkeys = []")
                if lock:
                    xdotool("key", lock)
                self.press_and_release("ctrl+shift+space", hold=0.1)
                self.expect_events(["down", "up"], f"one press with {lock or 'no lock'} on")
                # A key held long enough to auto-repeat is still one press.
                self.app.use("pill").execute_script("window.__hotkeys = []")
                self.press_and_release("ctrl+shift+space", hold=1.2)
                self.expect_events(["down", "up"], f"held key with {lock or 'no lock'} on")
                if lock:
                    xdotool("key", lock)
        self.assertEqual(self.target.text(), "", "the grabbed keys never reached the application")

    def test_modifier_only_combination(self):
        self.assertEqual(self.register("Ctrl+Shift"), ["ok", None])
        settle(0.1)
        xdotool("keydown", "ctrl")
        settle(0.1)
        self.assertEqual(self.events(), [])
        xdotool("keydown", "shift")
        wait_for(lambda: self.events() == ["down"], what="down once both are held")
        xdotool("keyup", "shift")
        wait_for(lambda: self.events() == ["down", "up"], what="up when one is released")
        # Another key breaks the hold; the combination fires again only
        # when pressed again.
        xdotool("keydown", "shift")
        wait_for(lambda: self.events() == ["down", "up", "down"], what="pressed again")
        xdotool("keydown", "k")
        wait_for(lambda: self.events() == ["down", "up", "down", "up"], what="up at another key")
        xdotool("keyup", "k")
        settle(0.2)
        xdotool("keyup", "shift", "keyup", "ctrl")
        self.expect_events(["down", "up", "down", "up"], "no more after the break")
        # Back to a main-key combination: modifiers alone do nothing now.
        self.assertEqual(self.register("Ctrl+Shift+Space"), ["ok", None])
        self.press_and_release("ctrl+shift", hold=0.2)
        self.expect_events(["down", "up", "down", "up"], "modifier-only target gone")

    def test_combination_held_by_another_program_fails_and_leaves_none_active(self):
        self.assertEqual(self.register("Ctrl+Shift+Space"), ["ok", None])
        holder = KeyGrab("k", KeyGrab.CONTROL | KeyGrab.MOD1)
        try:
            self.assertEqual(self.register("Ctrl+Alt+K"),
                             ["error", "the key combination is already in use by another program"])
            self.press_and_release("ctrl+shift+space", hold=0.1)
            self.press_and_release("ctrl+alt+k", hold=0.1)
            self.expect_events([], "no combination active after the failure")
        finally:
            holder.release()
        settle(0.1)
        self.assertEqual(self.register("Ctrl+Alt+K"), ["ok", None])
        self.press_and_release("ctrl+alt+k", hold=0.1)
        self.expect_events(["down", "up"], "free once the other program let go")

    def test_errors_of_the_grammar(self):
        self.assertEqual(self.register("Ctrl+Foo"), ["error", "unknown key: foo"])
        self.assertEqual(self.register("+ + "), ["error", "empty hotkey: + + "])
        self.press_and_release("ctrl+shift+space", hold=0.1)
        self.expect_events([], "an empty combination leaves none active")
        self.assertEqual(self.register("Ctrl+Num+"), ["ok", None])
        self.press_and_release("ctrl+KP_Add", hold=0.1)
        self.expect_events(["down", "up"], "keypad plus")

    def test_wait_mouse_release(self):
        self.assertEqual(self.app.invoke("pill", "wait_mouse_release"), ["ok", None])
        xdotool("mousemove", "--sync", "5", "5", "mousedown", "1")
        try:
            self.app.use("main").execute_script(
                "window.__released = false;"
                "window.borvantaVoice.invoke('wait_mouse_release').then(() => { window.__released = true; });")
            settle(0.3)
            self.assertFalse(self.app.use("main").execute_script("return window.__released"))
        finally:
            xdotool("mouseup", "1")
        wait_for(lambda: self.app.use("main").execute_script("return window.__released"), what="released")


if __name__ == "__main__":
    unittest.main()
