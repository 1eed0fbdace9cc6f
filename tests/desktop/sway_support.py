"""The headless sway desktop of scripts/with-sway.sh, as the Wayland tests
see it: its IPC (windows, focus, bindings), the Wayland clipboard through
wl-clipboard, a long-lived virtual keyboard and a native GTK entry."""
import json
import os
import subprocess
import threading

from harness import wait_for

TARGET = os.environ.get("BV_PASTE_TARGET", os.path.join(os.path.dirname(__file__), "../../build/tests/bv_paste_target"))
KEYS = os.environ.get("BV_WAYLAND_KEYS", os.path.join(os.path.dirname(__file__), "../../build/tests/bv_wayland_keys"))


def swaymsg(*args):
    out = subprocess.run(["swaymsg", "-r", *args], capture_output=True, text=True, timeout=10)
    if out.returncode != 0:
        raise AssertionError(f"swaymsg {args}: {out.stdout} {out.stderr}")
    return json.loads(out.stdout) if out.stdout.strip() else None


def nodes(tree):
    yield tree
    for child in tree.get("nodes", []) + tree.get("floating_nodes", []):
        yield from nodes(child)


def focused_window():
    """The app_id (native) or X11 class of the window with the keyboard focus."""
    for node in nodes(swaymsg("-t", "get_tree")):
        if node.get("focused") and node.get("type") in ("con", "floating_con"):
            return node.get("app_id") or (node.get("window_properties") or {}).get("class")
    return None


class FocusWatch:
    """Every focus change sway reports from now on, as the window's app_id
    or X11 class."""

    MARK = "bv-focus-watch"

    def __init__(self, app_id):
        self.changes = []
        self.marked = threading.Event()
        # swaymsg writes into a pipe in blocks: line by line, each event comes as it happens.
        self.process = subprocess.Popen(["stdbuf", "-oL", "swaymsg", "-r", "-t", "subscribe", "-m", '["window"]'],
                                        stdout=subprocess.PIPE, text=True)
        threading.Thread(target=self._read, daemon=True).start()
        # A mark on the window is an event too: once one is heard, the
        # subscription is in place and no focus change is missed.
        def heard_a_mark():
            subprocess.run(["swaymsg", "--", f'[app_id="{app_id}"] mark --add --toggle {self.MARK}'],
                           capture_output=True, timeout=10)
            return self.marked.wait(0.2)
        wait_for(heard_a_mark, what="sway's window events followed")

    def _read(self):
        for line in self.process.stdout:
            event = json.loads(line)
            if event.get("change") == "mark":
                self.marked.set()
            if event.get("change") == "focus":
                c = event["container"]
                self.changes.append(c.get("app_id") or (c.get("window_properties") or {}).get("class"))

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=5)


def wayland_clipboard():
    """The clipboard as a native Wayland program reads it; None when empty."""
    out = subprocess.run(["wl-paste", "--no-newline", "--type", "text/plain;charset=utf-8"],
                         capture_output=True, timeout=5)
    return out.stdout.decode() if out.returncode == 0 else None


def wayland_copy(text):
    """Copies as a native program would; wl-copy keeps serving it until replaced."""
    subprocess.run(["wl-copy", "--type", "text/plain;charset=utf-8", text], check=True, timeout=5,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_for(lambda: wayland_clipboard() == text, what="copied text on the Wayland clipboard")


class Keyboard:
    """bv_wayland_keys: one virtual keyboard for the whole test."""

    def __init__(self):
        self.process = subprocess.Popen([KEYS], stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True)
        if self.process.stdout.readline().strip() != "ready":
            raise AssertionError("the test keyboard did not start")

    def _send(self, verb, keysym):
        self.process.stdin.write(f"{verb} {keysym}\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline().strip()
        if answer != "ok":
            raise AssertionError(f"{verb} {keysym}: {answer}")

    def down(self, *keysyms):
        for k in keysyms:
            self._send("down", k)

    def up(self, *keysyms):
        for k in reversed(keysyms):
            self._send("up", k)

    def click(self, x, y):
        """A left click at (x, y) of the screen, with the test's virtual pointer."""
        self.process.stdin.write(f"click {x} {y}\n")
        self.process.stdin.flush()
        answer = self.process.stdout.readline().strip()
        if answer != "ok":
            raise AssertionError(f"click {x} {y}: {answer}")

    def close(self):
        self.process.stdin.close()
        self.process.wait(timeout=5)


class NativeTarget:
    """bv_paste_target as a native Wayland program (GDK_BACKEND=wayland)."""

    APP_ID = "bv_paste_target"

    def __init__(self, title):
        self.title = title
        self.changes = []
        self._ready = threading.Event()
        env = dict(os.environ, GDK_BACKEND="wayland")
        self.process = subprocess.Popen([TARGET, title], stdout=subprocess.PIPE, text=True, env=env)
        threading.Thread(target=self._read, daemon=True).start()
        if not self._ready.wait(10):
            raise AssertionError("the native paste target did not show its window")

    def _read(self):
        for line in self.process.stdout:
            line = line.rstrip("\n")
            if line == "ready":
                self._ready.set()
                continue
            ns, text = line.split(" ", 1)
            self.changes.append((int(ns), json.loads(text)))

    def text(self):
        return self.changes[-1][1] if self.changes else ""

    def focus(self):
        # The window may be mapped a moment before sway lists it.
        def focused():
            out = subprocess.run(["swaymsg", f'[app_id="{self.APP_ID}"]', "focus"], capture_output=True)
            return out.returncode == 0 and focused_window() == self.APP_ID
        wait_for(focused, what="native target focused")

    def close(self):
        self.process.terminate()
        self.process.wait(timeout=5)


class BindingRelay:
    """The compositor's key bindings, carried to the program's command line.

    sway runs its bindings' commands as its own (unprivileged) user, whose
    launch the program rightly refuses. The bindings therefore write their
    edge into a pipe, and this relay runs `borvanta-voice --hotkey EDGE` as
    the test's user for each, without waiting, as sway would: two launches
    may cross."""

    def __init__(self, folder, binary, env):
        self.fifo = os.path.join(folder, "bindings")
        os.mkfifo(self.fifo)
        os.chmod(folder, 0o755)
        os.chmod(self.fifo, 0o666)
        self.binary, self.env = binary, env
        self.launches = []
        self._fd = os.open(self.fifo, os.O_RDWR)
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        with os.fdopen(self._fd, "r") as lines:
            for line in lines:
                edge = line.strip()
                self.launches.append(subprocess.Popen([self.binary, "--hotkey", edge], env=self.env))

    def bind(self, combo):
        """The two lines the settings page shows for sway, with the relay as the command."""
        with open(os.environ["BV_SWAY_CONFIG"], "a") as config:
            config.write(f"bindsym --no-repeat {combo} exec echo press > {self.fifo}\n")
            config.write(f"bindsym --release {combo} exec echo release > {self.fifo}\n")
        swaymsg("reload")


class NativeTerminal:
    """lxterminal as a native Wayland program (GTK picks Wayland first),
    whose shell reads one line into a file, as TerminalTarget's does."""

    APP_ID = "lxterminal"

    def __init__(self, folder):
        self.line_file = os.path.join(folder, "native-terminal-line.txt")
        ready = os.path.join(folder, "native-terminal-ready")
        script = (f': > "{ready}"; IFS= read -r line; '
                  f'printf %s "$line" > "{self.line_file}.part" && mv "{self.line_file}.part" "{self.line_file}"')
        self.process = subprocess.Popen(["lxterminal", "--no-remote", "-e", f"sh -c '{script}'"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: os.path.exists(ready), timeout=15, what="the shell in lxterminal")

    def focus(self):
        def focused():
            out = subprocess.run(["swaymsg", f'[app_id="{self.APP_ID}"]', "focus"], capture_output=True)
            return out.returncode == 0 and focused_window() == self.APP_ID
        wait_for(focused, what="the terminal focused")

    def line(self):
        wait_for(lambda: os.path.exists(self.line_file), what="the terminal's line")
        with open(self.line_file) as f:
            return f.read()

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
        self.process.wait(timeout=5)
