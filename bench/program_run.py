"""One measured start of a program: time to painted windows, then memory.

The program runs with a fresh HOME and XDG_DATA_HOME and knows nothing of
the measurement: its windows are found and watched from outside, through
the X server. A window counts as painted from the first capture that shows
page content (see pixels.py).
"""
import dataclasses
import os
import shutil
import signal
import subprocess
import tempfile
import time
from typing import Callable

import pixels
import process_memory
import x11_client


class MeasureError(Exception):
    """The run could not be measured (the program failed or never painted)."""


@dataclasses.dataclass(frozen=True)
class Program:
    name: str
    binary: str
    title: str  # every window to watch carries exactly this title
    window_count: int
    arguments: Callable[[str], list] = lambda storage_root: []


@dataclasses.dataclass(frozen=True)
class Window:
    width: int
    height: int
    shown_ms: float  # first seen mapped
    painted_ms: float  # first capture showing page content


@dataclasses.dataclass(frozen=True)
class Run:
    startup_ms: float  # until the last window painted
    windows: list  # of Window, largest first
    processes: list  # of process_memory.Usage, read `settle_s` after start
    sharers: int  # unrelated processes that mapped WebKit meanwhile (they lower PSS)

    @property
    def pss_kib(self):
        return sum(p.pss_kib for p in self.processes)

    @property
    def rss_kib(self):
        return sum(p.rss_kib for p in self.processes)

    @property
    def cpu_ms(self):
        return sum(p.cpu_ms for p in self.processes)


def _fresh_environment(root):
    env = dict(os.environ)
    # Everything the program keeps goes under the fresh home.
    for name in ("XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME", "WEBKIT_INSPECTOR_SERVER",
                 "BORVANTA_VOICE_AUTOMATION"):
        env.pop(name, None)
    env.update(HOME=root, XDG_DATA_HOME=os.path.join(root, "data"))
    return env


def _wait_painted(x, process, program, t0, poll_s, timeout_s):
    shown, painted = {}, {}
    tick = t0
    while len(painted) < program.window_count:
        now = time.monotonic()
        if process.poll() is not None:
            raise MeasureError(f"{program.name} exited with code {process.returncode} "
                               "before painting")
        if now - t0 > timeout_s:
            raise MeasureError(f"{program.name}: {len(painted)} of {program.window_count} "
                               f"windows painted after {timeout_s:.0f} s "
                               f"({len(shown)} shown)")
        if len(shown) < program.window_count:
            for window in x.find_windows(process.pid, program.title):
                shown.setdefault(window, (now - t0) * 1000)
        for window in shown:
            if window in painted:
                continue
            asked = time.monotonic()
            try:
                width, height, image = x.image(window)
            except x11_client.XError:
                continue  # unmapped again or resized between the two requests
            if pixels.shows_content(image):
                painted[window] = Window(width, height, shown[window], (asked - t0) * 1000)
        # After a slow capture, poll again at once rather than bunch up.
        tick = max(tick + poll_s, time.monotonic())
        time.sleep(max(0.0, tick - time.monotonic()))
    return sorted(painted.values(), key=lambda w: w.width * w.height, reverse=True)


def _stop(process):
    """Ends the program, then any helper process that outlives it."""
    helpers = {pid: process_memory.identity(pid) for pid in process_memory.tree(process.pid)}
    helpers.pop(process.pid, None)
    if process.poll() is None:
        process.terminate()
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
    # Helpers end on their own once the program's connection to them closes.
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        if all(process_memory.identity(pid) != ident for pid, ident in helpers.items()):
            return
        time.sleep(0.05)
    for pid, ident in helpers.items():
        if process_memory.identity(pid) == ident:
            try:
                os.kill(pid, signal.SIGKILL)
            except ProcessLookupError:
                pass  # it ended meanwhile


def measure(x, program, settle_s=5.0, poll_s=0.015, timeout_s=30.0):
    """Starts `program` once and returns its Run; raises MeasureError."""
    root = tempfile.mkdtemp(prefix=f"bv-bench-{program.name}-")
    try:
        with open(os.path.join(root, "program.log"), "wb") as log:
            argv = [program.binary, *program.arguments(root)]
            t0 = time.monotonic()
            process = subprocess.Popen(argv, env=_fresh_environment(root), stdout=log,
                                       stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL)
            try:
                windows = _wait_painted(x, process, program, t0, poll_s, timeout_s)
                time.sleep(max(0.0, t0 + settle_s - time.monotonic()))
                if process.poll() is not None:
                    raise MeasureError(f"{program.name} exited with code {process.returncode}")
                usage = process_memory.tree_usage(process.pid)
                sharers = process_memory.sharing_processes([u.pid for u in usage])
            finally:
                _stop(process)
    except MeasureError as e:
        log_text = _tail(os.path.join(root, "program.log"))
        raise MeasureError(f"{e}\n{log_text}" if log_text else str(e)) from None
    finally:
        shutil.rmtree(root, ignore_errors=True)
    return Run(startup_ms=max(w.painted_ms for w in windows), windows=windows, processes=usage,
               sharers=sharers)


def _tail(path, lines=20):
    try:
        with open(path, errors="replace") as f:
            return "".join(f.readlines()[-lines:]).rstrip()
    except OSError:
        return ""
