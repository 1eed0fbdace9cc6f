"""What the hotkey and paste tests need besides the program: a GTK entry to
paste into, the clipboard as xclip sees it, and a second X client that holds
a key grab."""
import ctypes
import json
import os
import subprocess
import sys
import threading
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "e2e"))
from harness import App, Home, wait_for, xdotool  # noqa: E402

TARGET = os.environ.get("BV_PASTE_TARGET", os.path.join(os.path.dirname(__file__), "../../build/tests/bv_paste_target"))


class PasteTarget:
    """The bv_paste_target program: its entry's text as it changes, with times."""

    def __init__(self, title="bv paste target", env=None):
        self.title = title
        self.changes = []  # (monotonic ns, text)
        self.focus_changes = []  # True when the window got the keyboard focus, False when it lost it
        self.focus_times = []  # when each focus change was seen
        self.answers = []  # the target's answers to commands, in order
        self._ready = threading.Event()
        self.process = subprocess.Popen([TARGET, title, "--report-focus"], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE, text=True, env=env)
        threading.Thread(target=self._read, daemon=True).start()
        if not self._ready.wait(10):
            raise AssertionError("the paste target did not show its window")
        self.window = self._find_window()

    def _find_window(self):
        return wait_for(lambda: xdotool("search", "--onlyvisible", "--name", f"^{self.title}$"),
                        what="target window").split()[0]

    def _read(self):
        for line in self.process.stdout:
            line = line.rstrip("\n")
            if line == "ready":
                self._ready.set()
                continue
            kind, rest = line.split(" ", 1) if " " in line else (line, "")
            if kind == "focus":
                self.focus_changes.append(rest == "1")
                self.focus_times.append(time.monotonic_ns())
            elif kind == "clipboard":
                self.answers.append(json.loads(rest))
            elif kind == "copied":
                self.answers.append(True)
            else:
                self.changes.append((int(kind), json.loads(rest)))

    def ask(self, command):
        """Sends one command and returns the target's answer to it."""
        count = len(self.answers)
        self.process.stdin.write(command + "\n")
        self.process.stdin.flush()
        wait_for(lambda: len(self.answers) > count, what=f"the target's answer to {command.split()[0]}")
        return self.answers[count]

    def own_clipboard(self):
        """The clipboard's text as the target reads it; None when it holds none."""
        return self.ask("clipboard")

    def copy(self, text):
        """Copies text as the user would in this program."""
        self.ask("copy " + json.dumps(text))

    def text(self):
        return self.changes[-1][1] if self.changes else ""

    def focus(self):
        xdotool("windowactivate", "--sync", self.window)
        wait_for(lambda: xdotool("getactivewindow") == self.window, what="target focused")

    def clear(self):
        self.focus()
        if self.text():
            xdotool("key", "--clearmodifiers", "ctrl+a", "BackSpace")
            wait_for(lambda: self.text() == "", what="entry cleared")

    def close(self):
        self.process.stdin.close()
        self.process.terminate()
        self.process.wait(timeout=5)


def clipboard():
    """The CLIPBOARD selection's text, or None when nobody offers text."""
    out = subprocess.run(["xclip", "-o", "-selection", "clipboard", "-t", "UTF8_STRING"],
                         capture_output=True, timeout=5)
    return out.stdout.decode() if out.returncode == 0 else None


def copy(text):
    """Copies as another application would: xclip keeps serving it until replaced."""
    subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=text.encode(),
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True, timeout=5)
    wait_for(lambda: clipboard() == text, what="copied text on the clipboard")


class KeyGrab:
    """Another X client holding a passive grab of one key combination."""

    SHIFT, CONTROL, MOD1 = 1, 4, 8

    def __init__(self, keysym, modifiers):
        x = self.x = ctypes.CDLL("libX11.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = ctypes.c_ulong
        x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x.XStringToKeysym.restype = ctypes.c_ulong
        x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x.XKeysymToKeycode.restype = ctypes.c_ubyte
        x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XGrabKey.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_uint, ctypes.c_ulong,
                               ctypes.c_int, ctypes.c_int, ctypes.c_int]
        x.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.display = x.XOpenDisplay(None)
        code = x.XKeysymToKeycode(self.display, x.XStringToKeysym(keysym.encode()))
        grab_mode_async = 1
        x.XGrabKey(self.display, code, modifiers, x.XDefaultRootWindow(self.display), 0,
                   grab_mode_async, grab_mode_async)
        x.XSync(self.display, 0)

    def release(self):
        self.x.XCloseDisplay(self.display)


def settle(seconds=0.3):
    time.sleep(seconds)


class ProgramWithTarget(unittest.TestCase):
    """The real program on a private home, and a GTK entry that keys and
    pastes go to, as they would for a user's application."""

    @classmethod
    def setUpClass(cls):
        cls.home = Home()
        cls.app = App(cls.home)
        cls.target = PasteTarget()

    @classmethod
    def tearDownClass(cls):
        cls.target.close()
        cls.app.quit()
        cls.home.remove()
