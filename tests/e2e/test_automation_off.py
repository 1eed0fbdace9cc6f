"""Without BORVANTA_VOICE_AUTOMATION=1 no WebDriver session can drive the
program, even when its inspector server is reachable."""
import subprocess
import time
import unittest

from selenium import webdriver
from selenium.webdriver.common.options import ArgOptions

from harness import BINARY, DRIVER, Home, free_port, xdotool


class AutomationOff(unittest.TestCase):
    def test_webdriver_cannot_attach(self):
        home = Home()
        env = home.env()
        del env["BORVANTA_VOICE_AUTOMATION"]
        inspector = free_port()
        env["WEBKIT_INSPECTOR_SERVER"] = f"127.0.0.1:{inspector}"
        app = subprocess.Popen([BINARY], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port = free_port()
        driver = subprocess.Popen([DRIVER, f"--port={port}", f"--target=127.0.0.1:{inspector}"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            # Wait until the program is really up, so a refusal is not just "too early".
            deadline = time.monotonic() + 15
            while time.monotonic() < deadline and len(xdotool("search", "--onlyvisible", "--name", "^Borvanta Voice$").split()) < 2:
                time.sleep(0.1)
            time.sleep(1)
            options = ArgOptions()
            options.set_capability("browserName", "borvanta-voice")
            with self.assertRaises(Exception):
                webdriver.Remote(command_executor=f"http://127.0.0.1:{port}", options=options).quit()
            self.assertIsNone(app.poll(), "the program keeps running")
        finally:
            driver.terminate()
            app.terminate()
            app.wait(timeout=10)
            driver.wait(timeout=10)
            home.remove()


if __name__ == "__main__":
    unittest.main()
