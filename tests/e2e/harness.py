"""Starts the real program under the test desktop and attaches WebDriver.

The program is started by the harness (not by the driver) so that a test can
read its exit code and restart it on the same data folders. WebKitWebDriver
attaches to it through the inspector server that automation opens.
"""
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time

from selenium import webdriver
from selenium.common.exceptions import WebDriverException
from selenium.webdriver.common.options import ArgOptions

# The benchmarks' X client reads the screen without starting a capture tool.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "../../bench"))
import x11_client  # noqa: E402

BINARY = os.environ.get("BORVANTA_VOICE_BINARY", os.path.join(os.path.dirname(__file__), "../../build/borvanta-voice"))
DRIVER = "/usr/bin/WebKitWebDriver"


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def wait_for(predicate, timeout=10.0, interval=0.05, what="condition"):
    deadline = time.monotonic() + timeout
    last = None
    while time.monotonic() < deadline:
        last = predicate()
        if last:
            return last
        time.sleep(interval)
    raise AssertionError(f"timed out waiting for {what} (last: {last!r})")


def xdotool(*args):
    # xdotool search exits 1 when nothing matches yet; callers poll.
    return subprocess.run(["xdotool", *args], capture_output=True, text=True).stdout.strip()


def screen_pixels(x, y, width, height):
    """The screen as it shows, composited: rows of (red, green, blue) tuples."""
    connection = x11_client.Connection()
    try:
        screen_width, _, data = connection.image(connection.root)
    finally:
        connection.close()
    # 32 bits a pixel, blue first.
    return [[tuple(data[4 * (row * screen_width + column) + i] for i in (2, 1, 0))
             for column in range(x, x + width)]
            for row in range(y, y + height)]


class Home:
    """Private HOME and XDG_DATA_HOME, kept across restarts of one test."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="bv-e2e-")
        self.data = os.path.join(self.root, "data")

    def env(self):
        env = dict(os.environ)
        env.update(HOME=self.root, XDG_DATA_HOME=self.data, BORVANTA_VOICE_AUTOMATION="1")
        return env

    def remove(self):
        shutil.rmtree(self.root, ignore_errors=True)


class App:
    def __init__(self, home, args=()):
        self.home = home
        self.inspector_port = free_port()
        env = home.env()
        env["WEBKIT_INSPECTOR_SERVER"] = f"127.0.0.1:{self.inspector_port}"
        self.log = open(os.path.join(home.root, "app.log"), "ab")
        self.process = subprocess.Popen([BINARY, *args], env=env, stdout=self.log, stderr=self.log)
        self.driver_port = free_port()
        self.driver_process = subprocess.Popen(
            [DRIVER, f"--port={self.driver_port}", f"--target=127.0.0.1:{self.inspector_port}"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.driver = None
        try:
            self.driver = self._connect()
            self.handles = self._window_handles()
        except BaseException:
            # A program left running would hold the one-instance name, and
            # every later start in this session would hand over to it.
            self.quit()
            raise

    def _connect(self):
        options = ArgOptions()
        options.set_capability("browserName", "borvanta-voice")
        last_error = None
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise AssertionError(f"the program exited early with {self.process.returncode}")
            try:
                return webdriver.Remote(command_executor=f"http://127.0.0.1:{self.driver_port}", options=options)
            except Exception as e:  # the driver or the inspector is not up yet
                last_error = e
                time.sleep(0.2)
        raise AssertionError(f"could not attach WebDriver: {last_error}")

    def _window_handles(self):
        """Maps 'main' and 'pill' to WebDriver handles, by page title."""
        def find():
            found = {}
            for handle in self.driver.window_handles:
                try:
                    self.driver.switch_to.window(handle)
                    title = self.driver.title
                except WebDriverException:  # a view still being made
                    return None
                if title == "Borvanta Voice":
                    found["main"] = handle
                elif title == "Borvanta Voice — Pill":
                    found["pill"] = handle
            return found if len(found) == 2 else None
        return wait_for(find, timeout=15, what="both windows")

    def use(self, label):
        self.driver.switch_to.window(self.handles[label])
        return self.driver

    def main_screen(self, timeout=15):
        """'welcome' or 'shell': the screen the main window shows once it has loaded."""
        script = ("return document.querySelector('[data-testid=welcome]') ? 'welcome'"
                  " : document.querySelector('[role=tab]') ? 'shell' : null")
        return wait_for(lambda: self.use("main").execute_script(script), timeout=timeout, what="the main screen")

    def pass_welcome(self):
        """Leaves the first start's welcome screen, as "Get Started" does."""
        if self.main_screen() == "welcome":
            self.use("main").execute_script("document.querySelector('[data-testid=welcome-start]').click()")
            wait_for(lambda: self.main_screen() == "shell", what="the settings page")

    def invoke(self, label, command, args=None):
        """Runs a command from a page; returns ("ok", value) or ("error", message)."""
        return self.use(label).execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "window.borvantaVoice.invoke(arguments[0], arguments[1])"
            ".then(v => done(['ok', v]), e => done(['error', e instanceof Error ? e.message : String(e)]));",
            command, args if args is not None else {})

    def x_window(self, title_regex):
        ids = wait_for(lambda: xdotool("search", "--onlyvisible", "--name", title_regex).split(), what=title_regex)
        return ids

    def wait_exit(self, timeout=10):
        try:
            return self.process.wait(timeout=timeout)
        finally:
            self.stop_driver()

    def stop_driver(self):
        if self.driver_process.poll() is None:
            self.driver_process.terminate()
            self.driver_process.wait(timeout=5)

    def quit(self):
        try:
            if self.driver:
                self.driver.quit()
        except Exception:
            pass
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.stop_driver()
        self.log.close()
