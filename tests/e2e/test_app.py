"""The real program under Xvfb and openbox, driven through WebDriver."""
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


class Geometry:
    @staticmethod
    def of(window_id):
        out = xdotool("getwindowgeometry", "--shell", window_id)
        values = dict(line.split("=", 1) for line in out.splitlines())
        return {k: int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT")}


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

    def test_pill_never_takes_the_focus(self):
        main_id, = [w for w in self.app.x_window("^Borvanta Voice$") if Geometry.of(w)["WIDTH"] == 820]
        xdotool("windowactivate", "--sync", main_id)
        self.assertEqual(self.app.invoke("main", "hide_pill"), ["ok", None])
        self.assertEqual(self.app.invoke("main", "show_pill"), ["ok", None])
        pill = wait_for(lambda: [w for w in self.app.x_window("^Borvanta Voice$") if w != main_id], what="pill shown")[0]
        g = Geometry.of(pill)
        xdotool("mousemove", "--sync", str(g["X"] + 10), str(g["Y"] + 10), "click", "1")
        wait_for(lambda: True)
        self.assertEqual(xdotool("getactivewindow"), main_id)

    def test_closing_the_main_window_ends_the_program_with_code_0(self):
        self.assertEqual(self.app.invoke("main", "show_pill"), ["ok", None])
        click_close(self.app)
        self.assertEqual(self.app.wait_exit(), 0)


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
