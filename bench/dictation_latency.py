"""From the hotkey's release to the dictated text in another program's entry.

The real program dictates a ~5 s utterance in push-to-talk mode: speech
plays into the virtual microphone while the hotkey is held, a loopback
stand-in for the speech service answers at once, and the text goes through
the dictionary and snippets into the GTK entry of bv_paste_target. The
release is sent with XTest from this process, timed on CLOCK_MONOTONIC just
before it is flushed to the X server; the entry's change is timed by the
target on the same clock. The paste waits a fixed 60 ms before its keys;
what remains beyond it is our own path (stop the recorder, finish the WAV,
send it, post-process, record, put it on the clipboard, the keys, the
target's read of the clipboard).

Run it on a desktop with a keyring and PulseAudio:
  scripts/with-desktop.sh scripts/with-keyring.sh --keep-display \\
    scripts/with-pulseaudio.sh /usr/bin/python3 bench/dictation_latency.py
or `cmake --build build --target bench_dictation_latency`.
"""
import argparse
import ctypes
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "desktop"))

import dictation_support as support  # noqa: E402

PASTE_DELAY_MS = 60
TARGET_TOTAL_MS = 80
HEARD = "the quarterly report is ready for review dot net"
WRITTEN = "the quarterly report is ready for review .NET"


class Keys:
    """Ctrl+Shift+Space pressed and released through XTest, so the moment of
    the release is known to this process."""

    def __init__(self):
        x = self.x = ctypes.CDLL("libX11.so.6")
        xtst = self.xtst = ctypes.CDLL("libXtst.so.6")
        x.XOpenDisplay.restype = ctypes.c_void_p
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XStringToKeysym.restype = ctypes.c_ulong
        x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        x.XKeysymToKeycode.restype = ctypes.c_ubyte
        x.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x.XFlush.argtypes = [ctypes.c_void_p]
        x.XCloseDisplay.argtypes = [ctypes.c_void_p]
        xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.display = x.XOpenDisplay(None)
        if not self.display:
            raise SystemExit("no X display")
        self.codes = [x.XKeysymToKeycode(self.display, x.XStringToKeysym(name))
                      for name in (b"Control_L", b"Shift_L", b"space")]

    def press(self):
        for code in self.codes:
            self.xtst.XTestFakeKeyEvent(self.display, code, 1, 0)
        self.x.XFlush(self.display)

    def release(self):
        """Returns the CLOCK_MONOTONIC time of the release, in ns."""
        for code in reversed(self.codes):
            self.xtst.XTestFakeKeyEvent(self.display, code, 0, 0)
        released = time.monotonic_ns()
        self.x.XFlush(self.display)
        return released

    def close(self):
        self.x.XCloseDisplay(self.display)


# Stamps the release's event in the pill page with the page's clock; read
# after the text has arrived, so nothing polls the page in between. (The
# page's bridge to the core is sealed, so its commands cannot be stamped.)
STAMP_PAGE = """
window.__bvReleases = [];
if (!window.__bvStamping) {
  window.__bvStamping = true;
  window.borvantaVoice.listen('hotkey:up',
    () => window.__bvReleases.push(performance.timeOrigin + performance.now()));
}
"""


def wall_to_monotonic_ms(wall_ns):
    return (wall_ns - (time.time_ns() - time.monotonic_ns())) / 1e6


def newest_recording(home):
    folder = os.path.join(home.data, "dev.quorbentide.voice", "recordings")
    paths = [os.path.join(folder, name) for name in os.listdir(folder) if name.endswith(".wav")]
    return max(paths, key=os.path.getmtime)


def steps(app, home, released_ns, received_ns, arrived_ns):
    """The path cut where it can be seen from outside: the page's event,
    the recording's last write, the stand-in's request, the entry."""
    cuts = [released_ns / 1e6]
    page = app.use("pill").execute_script("return window.__bvReleases")
    cuts.append(wall_to_monotonic_ms(page[0] * 1e6) if page else None)
    cuts.append(wall_to_monotonic_ms(os.stat(newest_recording(home)).st_mtime_ns))
    cuts += [received_ns / 1e6, arrived_ns / 1e6]
    names = ["release -> hotkey:up in the page", "hotkey:up -> recording finished",
             "recording finished -> request", "request -> text in the entry"]
    return {name: cuts[i + 1] - cuts[i] for i, name in enumerate(names)
            if cuts[i] is not None and cuts[i + 1] is not None}


def arrival_after(target, since_ns, text, timeout=10):
    """When the entry first showed `text` after `since_ns`."""
    def found():
        for ns, shown in list(target.changes):
            if ns > since_ns and shown == text:
                return ns
        return None
    return support.wait_for(found, timeout=timeout, interval=0.005, what="the text in the entry")


def dictate(app, home, target, keys, service, speech):
    target.clear()
    target.focus()
    support.wait_pill_state(app, "idle")
    service.requests.clear()
    app.use("pill").execute_script(STAMP_PAGE)
    keys.press()
    try:
        support.wait_pill_state(app, "recording")
        support.speak(speech)
    finally:
        released = keys.release()
    arrived = arrival_after(target, released, WRITTEN)
    received = service.requests[0]["received_ns"] if service.requests else arrived
    return {
        "total": (arrived - released) / 1e6,
        "to_service": (received - released) / 1e6,
        "from_service": (arrived - received) / 1e6,
        "steps": steps(app, home, released, received, arrived),
    }



def dictation_setup():
    """The stand-in speech service and a profile that dictates through it, with one dictionary entry."""
    service = support.SpeechService()
    service.answer(HEARD)
    home = support.DictationHome(service)
    home.write_data_file("providers.json", support.provider_record())
    home.write_data_file("dictionary.json", {"version": 1, "entries": [
        {"id": "d1", "from": "dot net", "to": ".NET", "enabled": True, "matchMode": "phrase"}]})
    support.store_key(support.PROVIDER_RECORD_ID, "bench-key")
    return service, home

def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=10)
    parser.add_argument("--warm-up", type=int, default=1)
    parser.add_argument("--seconds", type=float, default=5.0, help="length of the utterance")
    options = parser.parse_args()

    folder = tempfile.mkdtemp(prefix="bv-bench-dictation-")
    service, home = dictation_setup()
    speech = support.speech_file(folder, HEARD, seconds=options.seconds)
    app = target = keys = None
    try:
        app = support.App(home)
        target = support.PasteTarget("bv bench target")
        keys = Keys()
        support.set_settings(app, mode="cloud", activeProviderId=support.PROVIDER_RECORD_ID, pushToTalk=True)
        # The first dictation after the start loads what the later ones
        # find ready (the HTTP library, the pages' code for it): it is
        # reported apart and left out of the medians.
        first = None
        for _ in range(options.warm_up):
            run = dictate(app, home, target, keys, service, speech)
            first = first or run
            print(f"first dictation after the start: total {run['total']:6.1f} ms  (release -> request "
                  f"{run['to_service']:5.1f} ms, request -> text {run['from_service']:5.1f} ms)", flush=True)
        runs = []
        for i in range(options.runs):
            run = dictate(app, home, target, keys, service, speech)
            runs.append(run)
            print(f"run {i + 1:2}: total {run['total']:6.1f} ms  (release -> request {run['to_service']:5.1f} ms, "
                  f"request -> text {run['from_service']:5.1f} ms)", flush=True)
    finally:
        if keys:
            keys.close()
        if target:
            target.close()
        if app:
            app.quit()
        service.close()
        home.remove()
        shutil.rmtree(folder, ignore_errors=True)

    median = {k: statistics.median(r[k] for r in runs) for k in runs[0] if k != "steps"}
    ours = median["total"] - PASTE_DELAY_MS
    print()
    print(f"hotkey release -> text in the entry, {options.seconds:g} s utterance, median of {len(runs)}:")
    print(f"  total                          {median['total']:6.1f} ms   target <= {TARGET_TOTAL_MS} ms "
          f"({'met' if median['total'] <= TARGET_TOTAL_MS else 'missed'})")
    print(f"  ours beyond the 60 ms delay    {ours:6.1f} ms   (budget {TARGET_TOTAL_MS - PASTE_DELAY_MS} ms)")
    print(f"    release -> request received  {median['to_service']:6.1f} ms")
    print(f"    request -> text in the entry {median['from_service']:6.1f} ms   (includes the 60 ms delay)")
    print("  the same path cut where it shows from outside (medians; the page's and the file's")
    print("  wall clocks made monotonic, good to about a millisecond):")
    for name in runs[0]["steps"]:
        values = [r["steps"][name] for r in runs if name in r["steps"]]
        if values:
            print(f"    {name:34} {statistics.median(values):6.1f} ms")
    if first:
        print(f"  first dictation after the start {first['total']:6.1f} ms   (not in the medians)")
    print(f"  load average                   {os.getloadavg()[0]:.1f} (1 min), {os.getloadavg()[1]:.1f} (5 min)")
    print(f"  range of totals                {min(r['total'] for r in runs):6.1f} .. "
          f"{max(r['total'] for r in runs):6.1f} ms")


if __name__ == "__main__":
    main()
