"""From process start to the moment a hotkey press starts a recording.

What a user at login waits for is not the paint but the hotkey: the global
shortcut registered, the pill page's controller listening and the recorder
able to open the microphone. This starts the real program, with a profile
set up for cloud dictation (the loopback stand-in for the speech service, a
key in a private keyring), and from the moment the process is started
presses Ctrl+Shift+Space through XTest every few milliseconds, holding it a
moment each time, until a press starts a recording (its WAV file appears).
That press's time, from process start, is "ready to dictate": an upper bound
by at most one probe. The target is the bare WebKitGTK program's paint time
(bench/startup_memory.py's baseline), measured in the same run, alternating.

Run it on a desktop with a keyring and PulseAudio:
  scripts/with-desktop.sh scripts/with-keyring.sh --keep-display \\
    scripts/with-pulseaudio.sh /usr/bin/python3 bench/ready_to_dictate.py
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "desktop"))

import dictation_support as support  # noqa: E402
import harness  # noqa: E402
import program_run  # noqa: E402
import x11_client  # noqa: E402
from dictation_latency import Keys  # noqa: E402

BUILD = os.path.join(os.path.dirname(HERE), "build")
# How long each probe holds the hotkey before it looks for a recording.
HOLD_S = 0.03


def recordings(home):
    folder = os.path.join(home.data, "dev.quorbentide.voice", "recordings")
    try:
        return {name for name in os.listdir(folder) if name.endswith(".wav")}
    except FileNotFoundError:
        return set()


def configure(home):
    """One start with WebDriver, to store the settings a user would have."""
    app = support.App(home)
    try:
        support.set_settings(app, mode="cloud", activeProviderId=support.PROVIDER_RECORD_ID,
                             pushToTalk=True)
    finally:
        app.quit()


def ready_once(binary, home, keys, timeout_s):
    env = home.env()
    env.pop("BORVANTA_VOICE_AUTOMATION", None)
    before = recordings(home)
    log = open(os.path.join(home.root, "ready.log"), "ab")
    t0 = time.monotonic()
    process = subprocess.Popen([binary], env=env, stdout=log, stderr=subprocess.STDOUT,
                               stdin=subprocess.DEVNULL)
    try:
        while time.monotonic() - t0 < timeout_s:
            if process.poll() is not None:
                raise program_run.MeasureError(f"the program exited with {process.returncode}")
            pressed = time.monotonic()
            keys.press()
            time.sleep(HOLD_S)
            started = recordings(home) - before
            keys.release()
            if started:
                return (pressed - t0) * 1000
            time.sleep(0.005)
        raise program_run.MeasureError(f"no press started a recording in {timeout_s:.0f} s")
    finally:
        # Let the take end and its text go out before the program is asked to end.
        time.sleep(1.0)
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()
        log.close()


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--ours", default=os.path.join(BUILD, "borvanta-voice"))
    parser.add_argument("--bare", default=os.path.join(BUILD, "bench", "bare_webview"))
    parser.add_argument("--before", default=None,
                        help="an earlier build of ours, measured in the same rounds")
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--timeout", type=float, default=30.0)
    args = parser.parse_args()

    service = support.SpeechService()
    service.answer("ready")
    home = support.DictationHome(service)
    home.write_data_file("providers.json", support.provider_record())
    support.store_key(support.PROVIDER_RECORD_ID, "bench-key")
    bare = program_run.Program(
        "bare", args.bare, "Bare WebView", window_count=1,
        arguments=lambda root: [os.path.join(root, "data", "bare-webview", "webview")])
    keys = None
    contenders = [("ours", args.ours), ("bare", args.bare)]
    if args.before:
        contenders.append(("before", args.before))
    figures = {name: [] for name, _ in contenders}
    try:
        x = x11_client.Connection()
        harness.BINARY = args.ours
        configure(home)
        keys = Keys()
        for name, binary in contenders:
            print(f"{name}: {binary}")
        print(f"load average before: {os.getloadavg()}")
        for i in range(args.runs + 1):
            # Each takes every place in the order in turn.
            order = contenders[i % len(contenders):] + contenders[:i % len(contenders)]
            for name, binary in order:
                if name == "bare":
                    ms = program_run.measure(x, bare, settle_s=0).startup_ms
                else:
                    ms = ready_once(binary, home, keys, args.timeout)
                label = "warm-up" if i == 0 else f"run {i}  "
                print(f"{label} {name:6}  {'painted' if name == 'bare' else 'ready to dictate'} "
                      f"{ms:6.0f} ms", flush=True)
                if i > 0:
                    figures[name].append(ms)
    except (program_run.MeasureError, OSError) as e:
        print(f"could not measure: {e}", file=sys.stderr)
        return 1
    finally:
        if keys:
            keys.close()
        service.close()
        home.remove()
    p = statistics.median(figures["bare"])
    print(f"\nMedians of {args.runs} runs; bare painted {p:.0f} ms "
          f"(range {min(figures['bare']):.0f}-{max(figures['bare']):.0f})")
    for name in [n for n, _ in contenders if n != "bare"]:
        r = statistics.median(figures[name])
        print(f"{name:6} ready to dictate {r:.0f} ms (range {min(figures[name]):.0f}-"
              f"{max(figures[name]):.0f}), {r / p:.2f}x the bare paint   target < 1.00x  "
              f"{'met' if r < p else 'MISSED'}")
    print(f"load average after: {os.getloadavg()}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
