"""Without BORVANTA_VOICE_AUTOMATION=1 no WebDriver session can drive the
program, even when its inspector server is reachable."""
import json
import socket
import subprocess
import unittest
import urllib.request

from selenium import webdriver
from selenium.common.exceptions import SessionNotCreatedException
from selenium.webdriver.common.options import ArgOptions

from harness import BINARY, DRIVER, Home, free_port, wait_for, xdotool


def driver_ready(port):
    """True once the driver answers its status request as ready for a session."""
    try:
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/status", timeout=2) as reply:
            return json.load(reply)["value"]["ready"] is True
    except OSError:
        return False


def accepts_connections(port):
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=2):
            return True
    except OSError:
        return False


class AutomationOff(unittest.TestCase):
    def attach(self, automation):
        """Starts the program and the driver, waits until both are really up
        (so a refusal is not just "too early") and asks for one session: the
        session, or the driver's refusal."""
        home = Home()
        self.addCleanup(home.remove)
        env = home.env()
        if not automation:
            del env["BORVANTA_VOICE_AUTOMATION"]
        inspector = free_port()
        env["WEBKIT_INSPECTOR_SERVER"] = f"127.0.0.1:{inspector}"
        app = subprocess.Popen([BINARY], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(app.wait, timeout=10)
        self.addCleanup(app.terminate)
        port = free_port()
        driver = subprocess.Popen([DRIVER, f"--port={port}", f"--target=127.0.0.1:{inspector}"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.addCleanup(driver.wait, timeout=10)
        self.addCleanup(driver.terminate)

        wait_for(lambda: driver_ready(port), what="the driver ready for a session")
        wait_for(lambda: accepts_connections(inspector), timeout=15, what="the program's inspector server")
        wait_for(lambda: len(xdotool("search", "--onlyvisible", "--name", "^Borvanta Voice$").split()) == 2,
                 timeout=15, what="both windows")
        options = ArgOptions()
        options.set_capability("browserName", "borvanta-voice")
        try:
            session = webdriver.Remote(command_executor=f"http://127.0.0.1:{port}", options=options)
        except SessionNotCreatedException as refusal:
            outcome = refusal
        else:
            self.addCleanup(session.quit)
            outcome = session
        self.assertIsNone(app.poll(), "the program keeps running")
        return outcome

    def test_webdriver_cannot_attach(self):
        refusal = self.attach(automation=False)
        self.assertIsInstance(refusal, SessionNotCreatedException)
        # The program allows no automation, so the driver finds nothing to
        # start the session in.
        self.assertEqual(refusal.msg, "Failed to match capabilities")

    def test_the_same_steps_attach_when_automation_is_on(self):
        session = self.attach(automation=True)
        self.assertIsInstance(session, webdriver.Remote)
        self.assertIn(session.title, ("Borvanta Voice", "Borvanta Voice — Pill"))


if __name__ == "__main__":
    unittest.main()
