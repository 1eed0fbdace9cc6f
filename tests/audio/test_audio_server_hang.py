"""The windows stay responsive while the audio server hangs.

Runs under scripts/with-desktop.sh and scripts/with-pulseaudio.sh. The
private PulseAudio server is stopped with SIGSTOP, so that whatever asks it
anything waits without an answer, while the main window lists the input
devices; meanwhile the window must keep painting frames and answering the
core's commands. Once the server goes on (SIGCONT) the listing answers and a
recording works as before.
"""
import os
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from harness import App, Home, wait_for  # noqa: E402

# Far above a frame (16 ms) and a loaded machine's worst step, far below the
# seconds a hung server holds whoever waits on it.
LONGEST_FRAME_GAP_MS = 750
SLOWEST_ROUND_TRIP_MS = 750
HANG_S = 3.0

# For two seconds, repaints a corner of the page every frame and times the
# gaps, while asking the core for its version over and over and timing each
# answer. The repaint makes every frame go through the window's process.
MEASURE = """
const done = arguments[arguments.length - 1];
const spot = document.createElement('div');
spot.style.cssText = 'position:fixed;left:0;top:0;width:4px;height:4px;z-index:99999';
document.body.append(spot);
const frames = [];
const trips = [];
const end = performance.now() + 2000;
function frame(now) {
  frames.push(now);
  spot.style.background = frames.length % 2 ? '#f00' : '#0f0';
  if (now < end) requestAnimationFrame(frame);
}
requestAnimationFrame(frame);
(async () => {
  while (performance.now() < end) {
    const start = performance.now();
    await window.borvantaVoice.invoke('get_app_version', {});
    trips.push(performance.now() - start);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  await new Promise((resolve) => setTimeout(resolve, 100));
  spot.remove();
  const gaps = frames.slice(1).map((t, i) => t - frames[i]);
  done({frames: frames.length, longestGap: Math.max(...gaps), gaps, trips});
})();
"""

START_LISTING = """
window.__listing = null;
window.borvantaVoice.invoke('list_audio_devices', {}).then(
  (devices) => { window.__listing = ['ok', devices]; },
  (e) => { window.__listing = ['error', String(e)]; });
"""


def pulse_server_pid():
    with open(os.path.join(os.environ["XDG_RUNTIME_DIR"], "pulse", "pid")) as f:
        return int(f.read().strip())


def summary(measured):
    gaps = sorted(measured["gaps"])
    trips = sorted(measured["trips"])
    return (f"{measured['frames']} frames, median gap {gaps[len(gaps) // 2]:.1f} ms, "
            f"longest {gaps[-1]:.1f} ms; {len(trips)} round trips, median {trips[len(trips) // 2]:.1f} ms, "
            f"slowest {trips[-1]:.1f} ms")


class AudioServerHang(unittest.TestCase):
    def setUp(self):
        self.home = Home()
        self.addCleanup(self.home.remove)
        self.app = App(self.home)
        self.addCleanup(self.app.quit)
        self.server = pulse_server_pid()
        # Whatever happens, the server goes on before the next test's.
        self.addCleanup(os.kill, self.server, signal.SIGCONT)
        self.app.main_screen()
        self.main = self.app.use("main")
        # A window that stopped answering fails the test, not hangs it.
        self.main.set_script_timeout(30)

    def measure(self, what):
        measured = self.main.execute_async_script(MEASURE)
        print(f"\n{what}: {summary(measured)}", flush=True)
        return measured

    def test_windows_answer_while_the_audio_server_hangs_and_recording_works_after(self):
        status, devices = self.app.invoke("main", "list_audio_devices")
        self.assertEqual(status, "ok", devices)
        self.measure("server running")

        os.kill(self.server, signal.SIGSTOP)
        try:
            hung = time.monotonic()
            self.main.execute_script(START_LISTING)
            self.assertLess(time.monotonic() - hung, 2.0, "the window waited on the audio server")
            measured = self.measure("server stopped")
            self.assertIsNone(self.main.execute_script("return window.__listing"),
                              "the listing answered: the server did not hang")
            self.assertGreater(measured["frames"], 10)
            self.assertLess(measured["longestGap"], LONGEST_FRAME_GAP_MS)
            self.assertLess(max(measured["trips"]), SLOWEST_ROUND_TRIP_MS)
            time.sleep(max(0.0, HANG_S - (time.monotonic() - hung)))
        finally:
            os.kill(self.server, signal.SIGCONT)

        listing = wait_for(lambda: self.main.execute_script("return window.__listing"), timeout=60,
                           what="the listing once the server went on")
        self.assertEqual(listing[0], "ok", listing)

        status, started = self.app.invoke("main", "start_recording", {"deviceId": None})
        self.assertEqual(status, "ok", started)
        time.sleep(1.5)
        status, path = self.app.invoke("main", "stop_recording")
        self.assertEqual(status, "ok", path)
        # A second and a half of 16-bit mono at the microphone's 44100 Hz.
        self.assertGreater(os.path.getsize(path), 44 + 44100 * 2)


if __name__ == "__main__":
    unittest.main()
