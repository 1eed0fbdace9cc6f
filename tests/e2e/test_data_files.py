"""Hand-edited, damaged, huge and odd data files against the real program:
nothing the user wrote is lost, the tab says what happened and where the
file went, and a file the program cannot read is never written over."""
import glob
import json
import os
import time
import unittest

from harness import App, Home, wait_for
from selenium.webdriver.common.by import By
from test_settings_tabs import by_test_id, data_file, open_tab, read_json


def entry(i, word):
    return {"id": f"id-{i}", "from": word, "to": word.upper(), "enabled": True, "matchMode": "phrase",
            "caseSensitive": False, "createdAt": 1_700_000_000_000 + i}


GOOD = [entry(1, "dot net"), entry(2, "kube")]


class DataFiles(unittest.TestCase):
    def setUp(self):
        self.home = Home()
        self.addCleanup(self.home.remove)
        os.makedirs(os.path.dirname(self.path()), exist_ok=True)
        self.app = None

    def path(self, name="dictionary.json"):
        return data_file(self.home, name)

    def write(self, data, name="dictionary.json"):
        with open(self.path(name), "wb") as f:
            f.write(data if isinstance(data, bytes) else data.encode())

    def start(self):
        self.app = App(self.home)
        self.addCleanup(self.app.quit)
        self.app.pass_welcome()
        return self.app.use("main")

    def kept_copies(self, name="dictionary"):
        return sorted(glob.glob(os.path.join(os.path.dirname(self.path()), f"{name}.unreadable-*.json")))

    def notice(self, driver):
        return driver.execute_script("return document.querySelector('[data-testid=file-notice]')?.textContent ?? null")

    def rows(self, driver):
        return [r.get_attribute("textContent")
                for r in driver.find_elements(By.CSS_SELECTOR, '[data-testid="dictionary-row"]')]

    def test_a_hand_edit_with_a_small_mistake_is_kept_aside_and_the_good_records_kept(self):
        # Each a file a hand edit leaves, and the entries the tab keeps from it.
        cases = [
            ("a misspelt list member", json.dumps({"version": 1, "entires": GOOD}), []),
            ("the list as an object", json.dumps({"version": 1, "entries": {"a": GOOD[0]}}), []),
            ("a nested list", json.dumps([GOOD]), []),
            ("one record without words", json.dumps({"version": 1, "entries": [GOOD[0], {"to": "x"}]}), ["dot net"]),
        ]
        for name, text, kept in cases:
            with self.subTest(name):
                self.setUp()
                self.write(text)
                main = self.start()
                copy, = wait_for(self.kept_copies, what="the file kept aside")
                with open(copy, encoding="utf-8") as f:
                    self.assertEqual(f.read(), text)
                fresh = wait_for(lambda: read_json(self.path()), what="a fresh dictionary.json")
                self.assertEqual([e["from"] for e in fresh["entries"]], kept)
                open_tab(main, "dictionary")
                notice = wait_for(lambda: self.notice(main), what="the notice")
                self.assertIn(copy, notice)
                self.assertTrue(notice.startswith("\u2066dictionary.json\u2069 could not be read as it was"), notice)
                self.app.quit()

    def test_a_byte_order_mark_is_read_and_nothing_is_kept_aside(self):
        self.write(b"\xef\xbb\xbf" + json.dumps({"version": 1, "entries": GOOD}).encode())
        main = self.start()
        open_tab(main, "dictionary")
        shown = wait_for(lambda: len(self.rows(main)) == 2 and self.rows(main), what="both entries in the tab")
        self.assertIn("dot net", shown[0])
        self.assertEqual(self.kept_copies(), [])
        self.assertIsNone(self.notice(main))

    def test_a_file_that_is_not_utf8_is_never_written_over(self):
        broken = json.dumps({"version": 1, "entries": GOOD}).encode().replace(b"kube", b"k\xe9be")
        self.write(broken)
        main = self.start()
        open_tab(main, "dictionary")
        notice = wait_for(lambda: self.notice(main), what="the notice")
        self.assertIn("could not be read: stream did not contain valid UTF-8", notice)
        by_test_id(main, "add-first").click()
        by_test_id(main, "form-from").send_keys("added here")
        by_test_id(main, "form-save").click()
        time.sleep(1)  # past the write delay of 250 ms
        with open(self.path(), "rb") as f:
            self.assertEqual(f.read(), broken)
        self.assertIn("Unsaved", self.rows(main)[0])

    def test_a_pipe_or_an_endless_device_is_refused_and_the_program_runs_on(self):
        os.mkfifo(self.path())
        os.symlink("/dev/zero", self.path("snippets.json"))
        main = self.start()
        open_tab(main, "dictionary")
        notice = wait_for(lambda: self.notice(main), what="the notice")
        self.assertIn("could not be read: dictionary.json is not a regular file", notice)
        # The file lanes answer, and the core did not read without end.
        self.assertEqual(self.app.invoke("main", "read_providers")[0], "ok")
        self.assertEqual(self.app.invoke("main", "read_snippets"), ["error", "snippets.json is not a regular file"])
        with open(f"/proc/{self.app.process.pid}/status") as f:
            rss_kb = int(next(line for line in f if line.startswith("VmRSS:")).split()[1])
        self.assertLess(rss_kb, 400 * 1024)

    def test_a_big_list_over_a_stale_local_copy_is_kept_whole(self):
        # A first run caches two entries in the page's storage.
        self.write(json.dumps({"version": 1, "entries": GOOD}))
        self.start()
        self.app.quit()
        many = [entry(i, f"word {i}") for i in range(99_999)]
        self.write(json.dumps({"version": 1, "entries": many}, indent=2))
        main = self.start()
        started = time.monotonic()
        open_tab(main, "dictionary")
        more = wait_for(lambda: main.find_elements(By.CSS_SELECTOR, '[data-testid="show-more-rows"]'), timeout=60,
                        what="the file's entries in the tab")
        print(f"\n  99,999 entries shown in {time.monotonic() - started:.1f} s", flush=True)
        self.assertEqual(more[0].text, "Show 1000 more of 99799")
        self.assertEqual(len(self.rows(main)), 200)
        time.sleep(1)
        self.assertEqual(len(read_json(self.path())["entries"]), 99_999)

        add = wait_for(lambda: main.find_elements(By.CSS_SELECTOR, '[data-testid="add-another"]'), timeout=30,
                       what="the add card")
        add[0].click()
        by_test_id(main, "form-from").send_keys("the last one")
        by_test_id(main, "form-save").click()
        wait_for(lambda: len((read_json(self.path()) or {"entries": []})["entries"]) == 100_000, timeout=30,
                 what="100,000 entries in dictionary.json")
        self.assertEqual(self.kept_copies(), [])


if __name__ == "__main__":
    unittest.main()
