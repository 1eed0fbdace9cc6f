"""The Dictionary, Snippets and Appearance tabs against the real program:
the tab's edits reach the data files, hand edits of a file show when the
window regains the focus, and the theme and language reach both windows."""
import json
import os
import subprocess
import unittest

from harness import App, Home, wait_for, xdotool
from selenium.webdriver.common.by import By
from test_app import Geometry


def by_test_id(driver, test_id):
    """The element, once the tab that holds it has loaded."""
    found = wait_for(lambda: driver.find_elements(By.CSS_SELECTOR, f'[data-testid="{test_id}"]'), what=test_id)
    return found[0]


def open_tab(driver, tab):
    by_test_id(driver, f"tab-{tab}").click()
    wait_for(lambda: driver.execute_script(
        "return document.querySelector(arguments[0])?.getAttribute('data-state')",
        f'[data-testid="panel-{tab}"]') == "active", what=f"{tab} tab open")


def data_file(home, name):
    return os.path.join(home.data, "borvanta-voice", name)


def read_json(path):
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, ValueError):
        return None


class SettingsTabs(unittest.TestCase):
    def setUp(self):
        self.home = Home()
        self.app = App(self.home)
        self.app.pass_welcome()
        self.main = self.app.use("main")

    def tearDown(self):
        self.app.quit()
        self.home.remove()

    def test_an_entry_added_in_the_dictionary_tab_is_written_to_dictionary_json(self):
        open_tab(self.main, "dictionary")
        by_test_id(self.main, "add-first").click()
        by_test_id(self.main, "form-from").send_keys("dot net")
        by_test_id(self.main, "form-to").send_keys(".net")
        by_test_id(self.main, "form-save").click()

        path = data_file(self.home, "dictionary.json")
        file = wait_for(lambda: (f := read_json(path)) and f["entries"] and f, what="entry in dictionary.json")
        entry, = file["entries"]
        self.assertEqual(file["version"], 1)
        self.assertEqual({k: entry[k] for k in ("from", "to", "enabled", "matchMode", "caseSensitive")},
                         {"from": "dot net", "to": ".net", "enabled": True, "matchMode": "phrase", "caseSensitive": False})

    def test_a_snippet_written_into_snippets_json_shows_when_the_window_regains_the_focus(self):
        path = data_file(self.home, "snippets.json")
        # The main window fills the empty file at start; edit it only after that.
        wait_for(lambda: read_json(path) == {"version": 1, "snippets": []}, what="snippets.json filled at start")
        open_tab(self.main, "snippets")
        by_test_id(self.main, "snippets-empty")

        main_id, = [w for w in self.app.x_window("^Borvanta Voice$") if Geometry.of(w)["WIDTH"] == 820]
        other = subprocess.Popen(["xmessage", "-title", "elsewhere", "another window"])
        try:
            other_id = wait_for(lambda: xdotool("search", "--onlyvisible", "--name", "^elsewhere$"), what="other window")
            xdotool("windowactivate", "--sync", other_id)
            with open(path, "w", encoding="utf-8") as f:
                json.dump({"version": 1, "snippets": [
                    {"id": "hand-1", "trigger": "my address", "expansion": "1 Long Road\nSpringfield",
                     "enabled": True, "createdAt": 1}]}, f, indent=2)
            xdotool("windowactivate", "--sync", main_id)
        finally:
            other.terminate()
            other.wait()

        rows = lambda: [r.get_attribute("textContent")
                        for r in self.main.find_elements(By.CSS_SELECTOR, '[data-testid="snippet-row"]')]
        shown = wait_for(rows, what="the hand-written snippet in the tab")
        self.assertEqual(len(shown), 1)
        self.assertIn("my address", shown[0])
        self.assertIn("1 Long Road Springfield", shown[0])

    def test_choosing_nord_and_arabic_restyles_and_mirrors_both_windows(self):
        open_tab(self.main, "appearance")
        by_test_id(self.main, "theme-nord").click()
        by_test_id(self.main, "language-ar").click()

        look = "const r = document.documentElement; return [r.dataset.theme, r.dir];"
        for label in ("main", "pill"):
            driver = self.app.use(label)
            wait_for(lambda: driver.execute_script(look) == ["nord", "rtl"], what=f"Nord, right to left, in {label}")
        self.assertEqual(self.app.use("main").execute_script("return document.documentElement.lang"), "ar")


if __name__ == "__main__":
    unittest.main()
