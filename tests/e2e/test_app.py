"""The real program under Xvfb and openbox, driven through WebDriver."""
import os
import re
import subprocess
import time
import unittest

from selenium.common.exceptions import WebDriverException

from harness import App, Home, wait_for, xdotool


def click_close(app):
    """Clicks the title bar's close button; the session ends with the program."""
    button = app.use("main").find_element("css selector", "[data-testid=titlebar-close]")
    try:
        button.click()
    except WebDriverException:
        pass


def child_processes(parent, name):
    """Pids of `parent`'s children called `name` (as /proc shortens it)."""
    children = []
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/stat") as f:
                text = f.read()
        except OSError:
            continue  # not a process, or it ended meanwhile
        # The name is in parentheses and may itself hold spaces or parentheses.
        own_name = text[text.find("(") + 1:text.rfind(")")]
        fields = text[text.rfind(")") + 2:].split()
        if own_name == name and fields[1] == str(parent):
            children.append(int(entry))
    return children


class Geometry:
    @staticmethod
    def of(window_id):
        out = xdotool("getwindowgeometry", "--shell", window_id)
        values = dict(line.split("=", 1) for line in out.splitlines())
        return {k: int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT")}


def double_click(x, y):
    """As a hand does it: each press is held long enough to start a drag."""
    xdotool("mousemove", "--sync", str(x), str(y))
    for _ in range(2):
        xdotool("mousedown", "1")
        time.sleep(0.1)
        xdotool("mouseup", "1")
        time.sleep(0.06)


def window_shape(window_id):
    return subprocess.run(["xwininfo", "-shape", "-id", window_id], check=True, capture_output=True, text=True).stdout


def shape_extents(window_id):
    """(width, height, x, y) of the window's shape, or None while it has none."""
    m = re.search(r"Window shape extents:\s+(\d+)x(\d+)\+(-?\d+)\+(-?\d+)", window_shape(window_id))
    return m and tuple(int(v) for v in m.groups())


class RunningProgram(unittest.TestCase):
    def setUp(self):
        self.home = Home()
        self.app = App(self.home)

    def tearDown(self):
        self.app.quit()
        self.home.remove()

    def pill_geometry(self):
        return self.app.invoke("main", "get_pill_position")

    def test_both_windows_open_with_their_titles_and_sizes(self):
        main_ids = self.app.x_window("^Borvanta Voice$")
        self.assertEqual(len(main_ids), 2, "main and pill windows are both titled Borvanta Voice")
        sizes = sorted((g["WIDTH"], g["HEIGHT"]) for g in map(Geometry.of, main_ids))
        # The pill page sets 128 x 35 as soon as it loads.
        wait_for(lambda: self.pill_geometry() == ["ok", {"x": 576, "y": 709, "width": 128, "height": 35}],
                 what="pill sized by its page and anchored bottom-centre")
        sizes = sorted((g["WIDTH"], g["HEIGHT"]) for g in map(Geometry.of, main_ids))
        self.assertEqual(sizes, [(128, 35), (820, 650)])
        # Cut to the pill even with a compositor: the pill is painted
        # 115.2 x 27.2 at the window's top left.
        pill_id, = [w for w in main_ids if Geometry.of(w)["WIDTH"] == 128]
        width, height, x, y = wait_for(lambda: shape_extents(pill_id), what="window shape")
        self.assertEqual((x, y), (0, 0))
        self.assertIn(width, (115, 116))
        self.assertIn(height, (27, 28))

    def test_commands_answer_and_fail_with_their_messages(self):
        self.assertEqual(self.app.invoke("main", "get_app_version"), ["ok", "0.1.0"])
        self.assertEqual(self.app.invoke("pill", "get_app_version"), ["ok", "0.1.0"])
        self.assertEqual(self.app.invoke("main", "no_such_command", {"x": 1}),
                         ["error", "command no_such_command not found"])
        wait_for(lambda: self.pill_geometry()[1]["width"] == 128, what="pill page sized the pill")
        before = self.pill_geometry()
        status, message = self.app.invoke("main", "set_pill_size", {"width": -1, "height": 35})
        self.assertEqual(status, "error")
        self.assertTrue(message.startswith("invalid args `width` for command `set_pill_size`: "), message)
        self.assertEqual(self.pill_geometry(), before)

    def test_a_start_leaves_the_network_and_archive_libraries_unloaded(self):
        # They are loaded when a request is first sent or an archive first
        # unpacked; a start that needs neither must not map them.
        self.app.main_screen()
        with open(f"/proc/{self.app.process.pid}/maps") as f:
            mapped = {os.path.basename(line.split()[-1]) for line in f if "/" in line}
        self.assertFalse({name for name in mapped if name.startswith(("libcurl", "libzip"))}, mapped)

    def test_the_page_process_runs_without_the_script_compilers(self):
        # Some nine MiB of the page process; it inherits the choice through
        # the environment the program sets before WebKit starts it.
        self.app.main_screen()
        pages = child_processes(self.app.process.pid, "WebKitWebProces")
        self.assertEqual(len(pages), 1, "one page process for both windows")
        with open(f"/proc/{pages[0]}/environ", "rb") as f:
            environment = f.read().split(b"\0")
        self.assertIn(b"JSC_useJIT=0", environment)

    def test_each_page_is_told_its_window_label(self):
        for label in ("main", "pill"):
            self.assertEqual(self.app.use(label).execute_script("return window.borvantaVoice.window.label"), label)

    def test_page_event_reaches_both_windows(self):
        record = ("window.__got = [];"
                  "window.borvantaVoice.listen('bv:settings-changed', p => window.__got.push(p));")
        for label in ("main", "pill"):
            self.app.use(label).execute_script(record)
        self.app.use("main").execute_async_script(
            "const done = arguments[0]; window.borvantaVoice.emit('bv:settings-changed').then(done);")
        for label in ("main", "pill"):
            driver = self.app.use(label)
            wait_for(lambda: driver.execute_script("return window.__got") == [None], what=f"event in {label}")

    def test_a_stored_setting_reaches_the_other_window_by_the_storage_notice_alone(self):
        # Written straight into storage, so no change event is sent: only the
        # web engine's own notice can bring it to the pill page's store.
        pill = self.app.use("pill")
        wait_for(lambda: pill.execute_script("return document.documentElement.dataset.theme") == "borvanta",
                 what="default theme in the pill page")
        self.app.use("main").execute_script(
            "localStorage.setItem('borvanta-voice-settings',"
            " JSON.stringify({state: {themeName: 'nord'}, version: 0}))")
        pill = self.app.use("pill")
        wait_for(lambda: pill.execute_script("return document.documentElement.dataset.theme") == "nord",
                 what="stored theme in the pill page")

    def test_moving_the_pill_notifies_its_page_with_the_physical_position(self):
        self.app.use("pill").execute_script(
            "window.__moves = []; window.borvantaVoice.window.onMoved(p => window.__moves.push(p));")
        self.assertEqual(self.app.invoke("main", "move_pill", {"x": 100, "y": 200}), ["ok", None])
        moves = lambda: self.app.use("pill").execute_script("return window.__moves")
        wait_for(lambda: {"x": 100, "y": 200} in moves(), what="moved event")
        self.assertEqual(self.app.invoke("main", "get_pill_position"), ["ok", {"x": 100, "y": 200, "width": 128, "height": 35}])

    def test_pill_never_takes_the_focus(self):
        main_id, = [w for w in self.app.x_window("^Borvanta Voice$") if Geometry.of(w)["WIDTH"] == 820]
        xdotool("windowactivate", "--sync", main_id)
        self.assertEqual(self.app.invoke("main", "hide_pill"), ["ok", None])
        self.assertEqual(self.app.invoke("main", "show_pill"), ["ok", None])
        pill = wait_for(lambda: [w for w in self.app.x_window("^Borvanta Voice$") if w != main_id], what="pill shown")[0]
        page = self.app.use("pill")
        page.execute_script("window.__clicks = 0; addEventListener('click', () => { window.__clicks += 1; }, true);")
        self.assertEqual(xdotool("getactivewindow"), main_id, "the main window has the focus before the click")
        g = Geometry.of(pill)
        xdotool("mousemove", "--sync", str(g["X"] + 10), str(g["Y"] + 10), "click", "1")
        # A window manager gives the focus on the press, before the page sees
        # the click: once the page has had it, the focus is settled.
        wait_for(lambda: page.execute_script("return window.__clicks") == 1, what="the click in the pill page")
        self.assertEqual(xdotool("getactivewindow"), main_id)
        self.assertFalse(page.execute_script("return document.hasFocus()"), "the pill page has the focus")

    def test_title_bar_drags_and_double_click_toggles_maximised(self):
        main_id, = [w for w in self.app.x_window("^Borvanta Voice$") if Geometry.of(w)["WIDTH"] == 820]
        start = Geometry.of(main_id)
        grab_x, grab_y = start["X"] + 300, start["Y"] + 20  # on the bar, clear of its buttons
        xdotool("mousemove", "--sync", str(grab_x), str(grab_y), "mousedown", "1")
        time.sleep(0.2)
        for step in range(1, 11):
            xdotool("mousemove", "--sync", str(grab_x + 10 * step), str(grab_y + 5 * step))
        xdotool("mouseup", "1")
        moved = wait_for(lambda: (g := Geometry.of(main_id))["X"] == start["X"] + 100 and g, what="window dragged")
        self.assertEqual((moved["Y"], moved["WIDTH"]), (start["Y"] + 50, 820))

        double_click(moved["X"] + 300, moved["Y"] + 20)
        wait_for(lambda: Geometry.of(main_id)["WIDTH"] == 1280, what="maximised")
        time.sleep(0.6)  # let the next clicks count as a new double click
        double_click(300, 20)
        restored = wait_for(lambda: (g := Geometry.of(main_id))["WIDTH"] == 820 and g, what="restored")
        self.assertEqual(restored, moved)

    def test_closing_the_main_window_ends_the_program_with_code_0(self):
        self.assertEqual(self.app.invoke("main", "show_pill"), ["ok", None])
        click_close(self.app)
        self.assertEqual(self.app.wait_exit(), 0)


class ExitWithWorkUnderWay(unittest.TestCase):
    def test_a_waiting_background_command_does_not_keep_the_program_alive(self):
        home = Home()
        app = App(home)
        try:
            # wait_mouse_release waits as long as a button is held.
            xdotool("mousemove", "--sync", "5", "5", "mousedown", "1")
            app.use("main").execute_script("window.__waiting = window.borvantaVoice.invoke('wait_mouse_release');")
            time.sleep(0.5)
            try:
                app.use("main").execute_script("window.borvantaVoice.window.close();")
            except WebDriverException:
                pass
            self.assertEqual(app.wait_exit(timeout=10), 0)
        finally:
            xdotool("mouseup", "1")
            app.quit()
            home.remove()


    def test_background_replies_in_flight_while_the_windows_close(self):
        """Hundreds of replies handed back from background threads: each answers once, and the
        program still ends cleanly when it closes with more of them on the way."""
        home = Home()
        app = App(home)
        burst = ("window.__burst = Array.from({length: 300}, () =>"
                 " window.borvantaVoice.invoke('stop_mic_test'));")
        settled = ("const done = arguments[0];"
                   "Promise.allSettled(window.__burst).then(r => done(r.length));")
        try:
            for label in ("pill", "main"):
                app.use(label).execute_script(burst)
            for label in ("pill", "main"):
                self.assertEqual(app.use(label).execute_async_script(settled), 300)
            for label in ("pill", "main"):
                app.use(label).execute_script(burst)
            try:
                app.use("main").execute_script("window.borvantaVoice.window.close();")
            except WebDriverException:
                pass
            self.assertEqual(app.wait_exit(timeout=10), 0)
        finally:
            app.quit()
            home.remove()


class PageStorage(unittest.TestCase):
    def test_shared_between_windows_and_kept_across_restarts(self):
        home = Home()
        try:
            app = App(home)
            try:
                app.use("main").execute_script("localStorage.setItem('bv-e2e', 'kept')")
                pill = app.use("pill")
                wait_for(lambda: pill.execute_script("return localStorage.getItem('bv-e2e')") == "kept",
                         what="value seen by the pill page")
                click_close(app)
                self.assertEqual(app.wait_exit(), 0)
            finally:
                app.quit()
            again = App(home)
            try:
                for label in ("main", "pill"):
                    self.assertEqual(again.use(label).execute_script("return localStorage.getItem('bv-e2e')"), "kept")
            finally:
                again.quit()
        finally:
            home.remove()


if __name__ == "__main__":
    unittest.main()
