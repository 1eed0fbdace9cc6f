"""The pill page acts on the pill panel's window settings: it hides the pill
at start when it should not show on launch, keeps it off the top when asked,
and draws its window at the chosen opacity."""
import subprocess
import time
import unittest

from harness import App, Home, wait_for, xdotool
from test_app import Geometry


def set_settings(app, **fields):
    """Stores settings the way the pages do and tells every window."""
    app.use("main").execute_async_script("""
      const [fields, done] = arguments;
      const key = 'borvanta-voice-settings';
      const entry = JSON.parse(localStorage.getItem(key) || '{"state":{},"version":0}');
      Object.assign(entry.state, fields);
      localStorage.setItem(key, JSON.stringify(entry));
      window.borvantaVoice.emit('bv:settings-changed').then(() => done());
    """, fields)


def pill_window():
    """The pill's X window, shown or not: the one that is not the main window."""
    for window_id in xdotool("search", "--name", "^Borvanta Voice$").split():
        if Geometry.of(window_id)["WIDTH"] != 820:
            return window_id
    return None


def is_visible(window_id):
    return "IsViewable" in subprocess.run(["xwininfo", "-id", window_id], capture_output=True, text=True).stdout


def window_opacity(window_id):
    """The opacity the compositing manager draws the window at; 1 when none is set."""
    out = subprocess.run(["xprop", "-id", window_id, "_NET_WM_WINDOW_OPACITY"], capture_output=True, text=True).stdout
    value = out.rsplit("=", 1)[1].strip() if "=" in out else None
    return int(value) / 0xFFFFFFFF if value else 1.0


def is_above(window_id):
    state = subprocess.run(["xprop", "-id", window_id, "_NET_WM_STATE"], capture_output=True, text=True).stdout
    return "_NET_WM_STATE_ABOVE" in state


class PillWindowSettings(unittest.TestCase):
    def test_hidden_at_launch_and_kept_below_until_the_hotkey_shows_it(self):
        home = Home()
        try:
            app = App(home)
            try:
                set_settings(app, showPillOnLaunch=False, pillAlwaysOnTop=False, pillOpacity=0.5)
                window_id = wait_for(pill_window, what="pill window")
                wait_for(lambda: abs(window_opacity(window_id) - 0.5) < 0.001, what="pill window opacity")
            finally:
                app.quit()

            app = App(home)
            try:
                window_id = wait_for(pill_window, what="pill window")
                wait_for(lambda: not is_visible(window_id), what="pill hidden at launch")
                wait_for(lambda: app.invoke("main", "get_pill_position")
                         == ["ok", {"x": 576, "y": 709, "width": 128, "height": 35}],
                         what="pill sized and anchored by its page")
                self.assertFalse(is_visible(window_id), "the pill showed before the hotkey")

                xdotool("key", "ctrl+shift+space")
                wait_for(lambda: is_visible(window_id), what="pill shown by the hotkey")
                # Sized and anchored bottom-centre while it was hidden.
                wait_for(lambda: Geometry.of(window_id) == {"X": 576, "Y": 709, "WIDTH": 128, "HEIGHT": 35},
                         what="pill in place")
                time.sleep(0.5)
                self.assertFalse(is_above(window_id))
                self.assertAlmostEqual(window_opacity(window_id), 0.5, places=3)

                # Showing it from the main window puts it on top; the page takes that back.
                self.assertEqual(app.invoke("main", "hide_pill"), ["ok", None])
                self.assertEqual(app.invoke("main", "show_pill"), ["ok", None])
                wait_for(lambda: not is_above(window_id), what="always-on-top taken back")
            finally:
                app.quit()
        finally:
            home.remove()


if __name__ == "__main__":
    unittest.main()
