"""Stored settings that no control could have written, against the real
program: after a reload every screen still works, the bad fields are back at
their defaults, and the main window says once that something was reset."""
import json
import unittest

from harness import App, Home, wait_for
from selenium.webdriver.common.by import By

TABS = ["home", "transcripts", "dictionary", "snippets", "insights", "appearance",
        "recording", "local-whisper", "providers", "hotkey", "about"]
TEXT_SIZES = {f"{px}px" for px in range(9, 16)}
SETTINGS_KEY = "borvanta-voice-settings"

# Writes fields into the stored settings behind the stores' backs, as a hand
# in the web inspector would.
STORE_FIELDS = """
  const [key, fields] = arguments;
  const entry = JSON.parse(localStorage.getItem(key) || '{"state":{},"version":0}');
  Object.assign(entry.state, fields);
  localStorage.setItem(key, JSON.stringify(entry));
"""

FILL_STORAGE = """
  for (const [index, step] of [[0, 10000], [1, 100], [2, 1]]) {
    for (let n = 5300000 / (100 * index + 1) | 0; n > 0; n -= step) {
      try { localStorage.setItem('filler' + index, 'x'.repeat(n)); break; } catch (e) {}
    }
  }
"""

SCREEN_STATE = """
  const root = document.documentElement;
  return [root.style.getPropertyValue('--app-font-size'), getComputedStyle(document.body).fontSize];
"""


def test_id(driver, name):
    return wait_for(lambda: driver.find_elements(By.CSS_SELECTOR, f'[data-testid="{name}"]'), what=name)[0]


class StoredValues(unittest.TestCase):
    def setUp(self):
        self.home = Home()
        self.app = App(self.home)
        self.app.pass_welcome()

    def tearDown(self):
        self.app.quit()
        self.home.remove()

    def reload_both_windows(self):
        for label in ("pill", "main"):
            self.app.use(label).refresh()
        self.app.main_screen()

    def open_every_tab(self, main):
        for tab in TABS:
            test_id(main, f"tab-{tab}").click()
            panel = f'[data-testid="panel-{tab}"]'
            wait_for(lambda: main.execute_script(
                "const p = document.querySelector(arguments[0]);"
                "return p?.getAttribute('data-state') === 'active' && p.childElementCount > 0", panel),
                what=f"the {tab} tab open")
            self.assertEqual(main.find_elements(By.CSS_SELECTOR, '[data-testid="screen-error"]'), [], tab)

    def test_a_200_px_text_size_and_a_null_hotkey_are_reset_and_told_once(self):
        main = self.app.use("main")
        main.execute_script(STORE_FIELDS, SETTINGS_KEY, {"appFontSize": 200, "globalHotkey": None, "themeName": "nord"})
        self.reload_both_windows()
        main = self.app.use("main")

        variable, body_size = main.execute_script(SCREEN_STATE)
        self.assertEqual(variable, "10px")
        self.assertIn(body_size, TEXT_SIZES)
        self.assertEqual(main.execute_script("return document.documentElement.dataset.theme"), "nord")
        notice = test_id(main, "storage-notice")
        self.assertIn("reset to their defaults", notice.text)

        self.open_every_tab(main)
        test_id(main, "tab-hotkey").click()
        caps = test_id(main, "hotkey-current").find_elements(By.CSS_SELECTOR, "kbd")
        self.assertEqual([cap.text for cap in caps], ["Ctrl", "Shift", "Space"])
        test_id(main, "tab-home").click()
        self.assertIn("Space", test_id(main, "home-hotkey").text)

        # The damaged entry is kept as it was found.
        copy = json.loads(main.execute_script(f"return localStorage.getItem('{SETTINGS_KEY}-damaged')"))
        self.assertEqual(json.loads(copy["raw"])["state"]["appFontSize"], 200)
        self.assertEqual(sorted(copy["fields"]), ["appFontSize", "globalHotkey"])

        test_id(main, "storage-notice-dismiss").click()
        wait_for(lambda: not main.find_elements(By.CSS_SELECTOR, '[data-testid="storage-notice"]'),
                 what="the notice closed")
        self.reload_both_windows()
        main = self.app.use("main")
        test_id(main, "tab-home")
        self.assertEqual(main.find_elements(By.CSS_SELECTOR, '[data-testid="storage-notice"]'), [])

    def test_statistics_entries_of_the_wrong_shape_leave_insights_working(self):
        main = self.app.use("main")
        main.execute_script(
            "localStorage.setItem('borvanta-voice-stats', JSON.stringify(arguments[0]))",
            {"state": {"history": [None, "junk", {"id": "t1", "text": "one two three", "providerId": "local",
                                                     "model": "small.en", "durationMs": 3000,
                                                     "timestamp": 1767225600000}],
                       "lifetime": {"sessions": "many", "words": 3, "chars": 13, "ms": 3000,
                                    "peakWpm": 60, "firstAt": None}},
             "version": 0})
        self.reload_both_windows()
        main = self.app.use("main")
        test_id(main, "tab-insights").click()
        wait_for(lambda: "Total words" in main.find_element(
            By.CSS_SELECTOR, '[data-testid="panel-insights"]').text, what="the Insights tab")
        self.assertEqual(main.find_elements(By.CSS_SELECTOR, '[data-testid="screen-error"]'), [])
        self.assertIn("statistics could not be read", test_id(main, "storage-notice").text)

    def test_a_change_the_full_storage_refuses_is_told(self):
        main = self.app.use("main")
        test_id(main, "tab-appearance").click()
        # Something else has taken all the origin's storage, to the last character.
        main.execute_script(FILL_STORAGE)
        test_id(main, "theme-nord").click()
        self.assertIn("could not be saved", test_id(main, "storage-notice").text)
        # The change still holds for this session.
        self.assertEqual(main.execute_script("return document.documentElement.dataset.theme"), "nord")


if __name__ == "__main__":
    unittest.main()
