"""The Providers tab with the real program: an OpenRouter account added
through the tab, its key in a private keyring, its test and balance answered
by a loopback stand-in for the service, and its removal.

Runs under scripts/with-desktop.sh and scripts/with-keyring.sh --keep-display
(tests/CMakeLists.txt).
"""
import http.server
import json
import os
import subprocess
import sys
import threading
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../e2e"))
from harness import App, Home, wait_for  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

API_KEY = "sk-or-v1-e2e0123456789abcdef"
PROVIDERS_KEY = "borvanta-voice-providers"
SETTINGS_KEY = "borvanta-voice-settings"


class OpenRouterStandIn:
    """OpenRouter's key check and credits, on loopback. The credits answer
    waits until the test lets it go, so the tab's "Connected" can be seen
    before the balance replaces it."""

    def __init__(self):
        self.requests = []  # (path, authorization)
        self.credits_gate = threading.Event()
        service = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                service.requests.append((self.path, self.headers.get("Authorization")))
                if self.headers.get("Authorization") != f"Bearer {API_KEY}":
                    return self.reply(401, {"error": {"message": "No auth credentials found"}})
                if self.path == "/api/v1/auth/key":
                    return self.reply(200, {"data": {"label": "e2e", "usage": 5.8, "limit": None}})
                if self.path == "/api/v1/credits":
                    service.credits_gate.wait(timeout=30)
                    return self.reply(200, {"data": {"total_credits": 10, "total_usage": 5.8}})
                self.reply(404, {"error": {"message": "not found"}})

            def reply(self, status, body):
                data = json.dumps(body).encode()
                self.send_response(status)
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    @property
    def root(self):
        return f"http://127.0.0.1:{self.server.server_address[1]}/api/v1"

    def close(self):
        self.credits_gate.set()
        self.server.shutdown()
        self.server.server_close()


class StandInHome(Home):
    """A private home whose program reaches OpenRouter's built-in address on the stand-in."""

    def __init__(self, service):
        super().__init__()
        self.service = service

    def env(self):
        env = super().env()
        env["BORVANTA_VOICE_OPENROUTER_ROOT"] = self.service.root
        return env

    @property
    def providers_file(self):
        return os.path.join(self.data, "borvanta-voice", "providers.json")


def keyring_lookup(record_id):
    """The key stored for a record, or None."""
    found = subprocess.run(["secret-tool", "lookup", "service", "borvanta-voice", "username", f"provider:{record_id}"],
                           capture_output=True, text=True, timeout=10)
    return found.stdout if found.returncode == 0 else None


class ProvidersTab(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.service = OpenRouterStandIn()
        cls.addClassCleanup(cls.service.close)
        cls.home = StandInHome(cls.service)
        cls.addClassCleanup(cls.home.remove)
        cls.app = App(cls.home)
        cls.addClassCleanup(cls.app.quit)
        cls.app.pass_welcome()
        cls.driver = cls.app.use("main")

    # -- the page --------------------------------------------------------

    def element(self, test_id):
        return self.driver.find_element(By.CSS_SELECTOR, f'[data-testid="{test_id}"]')

    def text(self, test_id):
        return self.driver.execute_script(
            "const e = document.querySelector(`[data-testid=\"${arguments[0]}\"]`); return e && e.textContent",
            test_id)

    def click(self, test_id):
        self.driver.execute_script("arguments[0].click()", self.element(test_id))

    def type(self, test_id, value):
        self.driver.execute_script("""
          const [input, value] = arguments;
          Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, value);
          input.dispatchEvent(new Event('input', {bubbles: true}));""", self.element(test_id), value)

    def stored(self, key):
        text = self.driver.execute_script("return localStorage.getItem(arguments[0])", key)
        return json.loads(text)["state"] if text else {}

    def providers_file(self):
        try:
            with open(self.home.providers_file) as f:
                return f.read()
        except FileNotFoundError:
            return ""

    def open_tab(self):
        # Tabs open on the press of the button.
        self.driver.execute_script(
            "arguments[0].dispatchEvent(new MouseEvent('mousedown', {bubbles: true, button: 0}))",
            self.element("tab-providers"))
        wait_for(lambda: self.text("providers-empty"), what="the empty Providers tab")

    # -- the test --------------------------------------------------------

    def test_add_test_show_balance_and_remove_an_openrouter_account(self):
        self.open_tab()
        self.click("providers-add")
        self.click("provider-pick-openrouter")
        self.type("provider-form-key", API_KEY)
        self.click("provider-form-save")

        wait_for(lambda: self.text("provider-status") == "Connected", what="Connected")
        self.assertEqual(self.text("provider-active"), "Active")
        self.service.credits_gate.set()
        wait_for(lambda: self.text("provider-status") == "$4.20 / $10", what="the balance in the header")
        self.assertEqual(self.text("provider-balance"), "$4.20 left of $10.00 limit")
        self.assertEqual(self.text("provider-key"), "sk-o" + "•" * 20 + "cdef")
        self.assertIn(("/api/v1/auth/key", f"Bearer {API_KEY}"), self.service.requests)
        self.assertIn(("/api/v1/credits", f"Bearer {API_KEY}"), self.service.requests)

        [record] = self.stored(PROVIDERS_KEY)["providers"]
        self.assertEqual((record["providerId"], record["hasApiKey"], record["status"]), ("openrouter", True, "ok"))
        self.assertEqual(self.stored(SETTINGS_KEY)["activeProviderId"], record["id"])
        self.assertEqual(keyring_lookup(record["id"]), API_KEY)
        wait_for(lambda: record["id"] in self.providers_file(), what="the record in providers.json")
        written = json.loads(self.providers_file())
        self.assertEqual(written["providers"][0]["providerId"], "openrouter")
        self.assertNotIn(API_KEY, self.providers_file())
        self.assertNotIn("hasApiKey", self.providers_file())

        self.click("provider-remove")
        wait_for(lambda: self.text("provider-remove-dialog"), what="the confirmation")
        self.assertIn("Remove OpenRouter?", self.text("provider-remove-dialog"))
        self.click("provider-remove-confirm")

        wait_for(lambda: keyring_lookup(record["id"]) is None, what="the key gone from the keyring")
        wait_for(lambda: self.text("providers-empty"), what="the empty tab again")
        self.assertEqual(self.stored(PROVIDERS_KEY)["providers"], [])
        self.assertEqual(self.stored(SETTINGS_KEY)["activeProviderId"], "")
        wait_for(lambda: record["id"] not in self.providers_file(), what="the record gone from providers.json")


if __name__ == "__main__":
    unittest.main()
