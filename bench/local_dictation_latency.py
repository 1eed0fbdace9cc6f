"""A local dictation from the hotkey's release to the text in another
program's entry, with the whisper.cpp engine that ships with the program,
against that whisper-cli run by hand on the same recording and model in the
same run.

The real program dictates a 5 s utterance in push-to-talk mode with a model
of base.en's real size and shape (random weights, so it loads and runs as
long as the trained one; tests/fixtures/make_whisper_model.py). After each
dictation the recording it made is transcribed again by whisper-cli with the
arguments the program passes. Target: ours at most 1.10 times whisper-cli's
own time (ours includes stopping the recorder, the text passes and the
paste's fixed 60 ms wait).

  scripts/with-desktop.sh scripts/with-pulseaudio.sh /usr/bin/python3 bench/local_dictation_latency.py
or `cmake --build build --target bench_local_dictation`.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "desktop"))

import dictation_support as support  # noqa: E402
import harness  # noqa: E402
from dictation_latency import Keys, newest_recording  # noqa: E402

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "fixtures")
TARGET_RATIO = 1.10


def first_text_after(target, since_ns, timeout=60):
    def found():
        for ns, shown in list(target.changes):
            if ns > since_ns and shown:
                return ns
        return None
    return support.wait_for(found, timeout=timeout, interval=0.005, what="the text in the entry")


def by_hand_seconds(engine, model, audio):
    base = os.path.splitext(audio)[0] + ".by-hand"
    start = time.monotonic()
    subprocess.run([engine, "-m", model, "-f", audio, "-l", "auto", "--output-json", "--no-prints", "-of", base],
                   check=True, capture_output=True)
    return time.monotonic() - start


def dictate(app, home, target, keys, speech):
    target.clear()
    target.focus()
    support.wait_pill_state(app, "idle", timeout=30)
    keys.press()
    try:
        support.wait_pill_state(app, "recording")
        support.speak(speech)
    finally:
        released = keys.release()
    arrived = first_text_after(target, released)
    return (arrived - released) / 1e9


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--shape", default="base.en", choices=["base.en", "small.en"])
    options = parser.parse_args()
    # The engine the program finds beside itself.
    engine = os.path.join(os.path.dirname(os.path.abspath(harness.BINARY)), "whisper-engine", "whisper-cli")

    folder = tempfile.mkdtemp(prefix="bv-bench-local-")
    home = support.Home()
    models = os.path.join(home.data, "borvanta-voice", "models")
    os.makedirs(models)
    model = os.path.join(models, f"ggml-{options.shape}.bin")
    subprocess.run([sys.executable, os.path.join(FIXTURES, "make_whisper_model.py"), model, "--shape", options.shape],
                   check=True)
    speech = support.speech_file(folder, "the quarterly report is ready for review", seconds=5)
    app = target = keys = None
    ours, hand = [], []
    try:
        app = support.App(home)
        app.pass_welcome()
        target = support.PasteTarget("bv bench target")
        keys = Keys()
        support.set_settings(app, mode="local", localWhisperModel=options.shape, pushToTalk=True,
                             playStartSound=False, playStopSound=False)
        dictate(app, home, target, keys, speech)  # warm-up: the model into the page cache
        for i in range(options.runs):
            ours.append(dictate(app, home, target, keys, speech))
            hand.append(by_hand_seconds(engine, model, newest_recording(home)))
            print(f"run {i + 1}: ours {ours[-1]:.3f} s, whisper-cli by hand {hand[-1]:.3f} s", flush=True)
    finally:
        if keys:
            keys.close()
        if target:
            target.close()
        if app:
            app.quit()
        home.remove()
        shutil.rmtree(folder, ignore_errors=True)

    ratio = statistics.median(ours) / statistics.median(hand)
    print(f"\nlocal dictation, {options.shape}-sized model, 5 s utterance, medians of {len(ours)}:")
    print(f"  release -> text in the entry   {statistics.median(ours):.3f} s")
    print(f"  whisper-cli by hand            {statistics.median(hand):.3f} s")
    print(f"  ratio {ratio:.3f}   target <= {TARGET_RATIO} ({'met' if ratio <= TARGET_RATIO else 'missed'})")


if __name__ == "__main__":
    main()
