"""What a whole dictation needs besides the program: speech for the virtual
microphone, a loopback stand-in for the speech service, a stand-in
whisper-cli, the data files and the stored key, and a way to set settings
while the program runs.

Runs under scripts/with-desktop.sh, scripts/with-keyring.sh --keep-display
and scripts/with-pulseaudio.sh (in that order: the keyring's D-Bus session
replaces the desktop's, and PulseAudio's runtime folder the keyring's).
"""
import http.server
import io
import json
import os
import stat
import subprocess
import sys
import threading
import time
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from desktop_support import PasteTarget, clipboard, copy  # noqa: E402,F401
from harness import App, Home, wait_for, xdotool  # noqa: E402,F401
from test_pill_settings import pill_window, window_opacity  # noqa: E402

HOTKEY = "ctrl+shift+space"  # the default combination
PROVIDER_RECORD_ID = "e2e-deepgram"
STATS_KEY = "borvanta-voice-stats"
SETTINGS_KEY = "borvanta-voice-settings"


# -- the speech --------------------------------------------------------------

def speech_file(folder, words, seconds=None):
    """espeak-ng's speech at the default virtual microphone's rate, stereo as
    its sink takes it; padded with silence or cut to `seconds` when given."""
    spoken = os.path.join(folder, "spoken.wav")
    played = os.path.join(folder, "played.wav")
    subprocess.run(["espeak-ng", "-w", spoken, words], check=True)
    length = ["pad", "0", str(seconds), "trim", "0", str(seconds)] if seconds else []
    subprocess.run(["sox", "-V1", spoken, "-r", "44100", "-c", "2", "-b", "16", played, *length], check=True)
    return played


def silence_file(folder, seconds):
    """Silence in the virtual microphone's format: a take nobody speaks in."""
    played = os.path.join(folder, f"silence-{seconds}.wav")
    subprocess.run(["sox", "-V1", "-n", "-r", "44100", "-c", "2", "-b", "16", played, "trim", "0", str(seconds)],
                   check=True)
    return played


def padded_file(folder, played, seconds):
    """The speech with `seconds` of silence before and after it."""
    padded = os.path.join(folder, f"padded-{seconds}.wav")
    subprocess.run(["sox", "-V1", played, padded, "pad", str(seconds), str(seconds)], check=True)
    return padded


def wav_seconds(wav_bytes):
    with wave.open(io.BytesIO(wav_bytes)) as w:
        return w.getnframes() / w.getframerate()


def speak(played):
    """Plays into the default virtual microphone; returns once it was heard."""
    subprocess.run(["paplay", "-d", "vmic_sink", played], check=True)


def loudest_sample(wav_bytes):
    """The largest magnitude of any 16-bit sample in a WAV file's bytes."""
    with wave.open(io.BytesIO(wav_bytes)) as w:
        if w.getsampwidth() != 2:
            raise AssertionError(f"expected 16-bit samples, got {w.getsampwidth() * 8}")
        frames = w.readframes(w.getnframes())
    samples = memoryview(frames).cast("h")
    return max((abs(s) for s in samples), default=0)


# -- the speech service ------------------------------------------------------

class SpeechService:
    """A loopback stand-in for Deepgram's listen endpoint. It keeps every
    request it received and answers each with the current reply."""

    def __init__(self):
        self.requests = []  # dicts: path, authorization, body, received_ns
        # When set, answers in place of the reply: called with the handler.
        self.fault = None
        self.status = 200
        self.transcript = ""
        service = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_POST(self):
                body = self.rfile.read(int(self.headers.get("Content-Length", 0)))
                service.requests.append({
                    "path": self.path,
                    "authorization": self.headers.get("Authorization"),
                    "content_type": self.headers.get("Content-Type"),
                    "body": body,
                    "received_ns": time.monotonic_ns(),
                })
                if service.fault:
                    service.fault(self)
                    return
                if service.status == 200:
                    reply = {"results": {"channels": [{"alternatives": [{"transcript": service.transcript}]}]}}
                else:
                    reply = {"err_code": "INVALID_AUTH", "err_msg": "Invalid credentials."}
                data = json.dumps(reply).encode()
                self.send_response(service.status)
                self.send_header("Content-Type", "application/json")
                self.send_header("Content-Length", str(len(data)))
                self.end_headers()
                self.wfile.write(data)

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    @property
    def root(self):
        return f"http://127.0.0.1:{self.server.server_address[1]}/v1"

    def answer(self, transcript="", status=200):
        self.transcript, self.status = transcript, status

    def close(self):
        self.server.shutdown()
        self.server.server_close()


# -- the stand-in whisper-cli ------------------------------------------------

WHISPER_CLI = r'''#!/usr/bin/python3
# Stands in for whisper.cpp's whisper-cli: reads the arguments the program
# passes, checks the model and the recording exist, keeps the command line
# in a log beside itself and writes the JSON result the real one writes.
import json, os, sys
args = sys.argv[1:]
options = dict(zip(args[0::2], args[1::2]))
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "calls.jsonl"), "a") as log:
    log.write(json.dumps(args) + "\n")
if not {"--output-json", "--no-prints"} <= set(args):
    sys.exit(3)
if not os.path.isfile(options.get("-m", "")) or not os.path.isfile(options.get("-f", "")):
    print("error: failed to open model or audio", file=sys.stderr)
    sys.exit(2)
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "reply.txt")) as reply:
    words = reply.read().split(" ")
segments = [{"timestamps": {"from": "00:00:00,000", "to": "00:00:01,000"},
             "offsets": {"from": 1000 * i, "to": 1000 * (i + 1)}, "text": " " + word}
            for i, word in enumerate(words)]
with open(options["-of"] + ".json", "w") as out:
    json.dump({"result": {"language": options.get("-l")}, "transcription": segments}, out)
print("whisper stand-in: done")
'''


class WhisperStandIn:
    """An executable whisper-cli in a folder of its own, to put first on PATH."""

    def __init__(self, root):
        self.folder = os.path.join(root, "bin")
        os.makedirs(self.folder, exist_ok=True)
        path = os.path.join(self.folder, "whisper-cli")
        with open(path, "w") as f:
            f.write(WHISPER_CLI)
        os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR | stat.S_IXGRP | stat.S_IXOTH)
        self.answer("")

    def answer(self, text):
        with open(os.path.join(self.folder, "reply.txt"), "w") as f:
            f.write(text)

    def calls(self):
        try:
            with open(os.path.join(self.folder, "calls.jsonl")) as f:
                return [json.loads(line) for line in f]
        except FileNotFoundError:
            return []


# -- the program's data ------------------------------------------------------

class DictationHome(Home):
    """A private home whose program talks to the stand-ins: the speech
    service's root and the stand-in whisper-cli first on PATH."""

    def __init__(self, service, whisper=None):
        super().__init__()
        self.service = service
        self.whisper = whisper

    def env(self):
        env = super().env()
        env["BORVANTA_VOICE_DEEPGRAM_ROOT"] = self.service.root
        if self.whisper:
            env["PATH"] = self.whisper.folder + os.pathsep + env.get("PATH", "")
        return env

    @property
    def data_dir(self):
        return os.path.join(self.data, "borvanta-voice")

    def write_data_file(self, name, contents):
        os.makedirs(self.data_dir, exist_ok=True)
        with open(os.path.join(self.data_dir, name), "w") as f:
            json.dump(contents, f, indent=2)


def provider_record():
    """The providers file's one record: Deepgram, whose base URL the program
    does not use, so the service root decides where requests go."""
    return {"version": 1, "providers": [
        {"id": PROVIDER_RECORD_ID, "providerId": "deepgram", "label": "Deepgram (stand-in)", "model": "nova-3"}]}


def store_key(record_id, key):
    """Saves a provider's key as another tool would, with the attributes the
    program's credential store looks for."""
    name = f"provider:{record_id}"
    subprocess.run(["secret-tool", "store", "--label", f"borvanta-voice: {name}",
                    "service", "borvanta-voice", "username", name, "target", f"{name}.borvanta-voice"],
                   input=key.encode(), check=True, timeout=10)


# -- the running program -----------------------------------------------------

_opacity_marks = iter(range(50, 95))


def set_settings(app, **fields):
    """Stores settings as the pages do. The pill page takes them from the
    storage notice; a fresh pill opacity rides along and tells when it has."""
    opacity = next(_opacity_marks) / 100
    fields["pillOpacity"] = opacity
    app.use("main").execute_async_script("""
      const [key, fields, done] = arguments;
      const entry = JSON.parse(localStorage.getItem(key) || '{"state":{},"version":0}');
      Object.assign(entry.state, fields);
      localStorage.setItem(key, JSON.stringify(entry));
      window.borvantaVoice.emit('bv:settings-changed').then(() => done());
    """, SETTINGS_KEY, fields)
    # The pill page draws its opacity on its window, where the compositing
    # manager reads it.
    window_id = wait_for(pill_window, what="pill window")
    wait_for(lambda: abs(window_opacity(window_id) - opacity) < 0.001, what="settings in the pill page")


def pill_notice(app):
    """The word the pill says in place of its wave, if any."""
    return app.use("pill").execute_script(
        "const n = document.querySelector('.bv-pill .bv-notice'); return n ? n.textContent : null")


class TerminalTarget:
    """A terminal emulator whose shell reads one line and keeps it in a file:
    what a dictation pasted into the terminal's line, once Return is pressed."""

    def __init__(self, folder, program, title):
        self.title = title
        self.line_file = os.path.join(folder, f"{program}-line.txt")
        ready = os.path.join(folder, f"{program}-ready")
        for stale in (self.line_file, ready):
            if os.path.exists(stale):
                os.remove(stale)
        # The shell says when it reads: a terminal that starts its shell after
        # showing its window (VTE does) drops what is pasted before that.
        script = (f': > "{ready}"; IFS= read -r line; '
                  f'printf %s "$line" > "{self.line_file}.part" && mv "{self.line_file}.part" "{self.line_file}"')
        if program == "xterm":
            command = ["xterm", "-T", title, "-e", "sh", "-c", script]
        else:
            # lxterminal splits its command line itself, shell-like.
            command = ["lxterminal", "--no-remote", "-t", title, "-e", f"sh -c '{script}'"]
        self.process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.window = wait_for(lambda: xdotool("search", "--onlyvisible", "--name", f"^{title}$"),
                               timeout=15, what=f"{program} window").split()[0]
        wait_for(lambda: os.path.exists(ready), what=f"the shell in {program}")

    def focus(self):
        xdotool("windowactivate", "--sync", self.window)
        wait_for(lambda: xdotool("getactivewindow") == self.window, what="terminal focused")

    def enter(self):
        """Return in the terminal, and the line the shell read."""
        self.focus()
        xdotool("key", "--clearmodifiers", "Return")
        wait_for(lambda: os.path.exists(self.line_file), what="the terminal's line")
        with open(self.line_file) as f:
            return f.read()

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
        self.process.wait(timeout=5)


def pill_state(app):
    return app.use("pill").execute_script("return document.querySelector('.bv-pill').dataset.state")


def wait_pill_state(app, state, timeout=10):
    wait_for(lambda: pill_state(app) == state, timeout=timeout, interval=0.02, what=f"pill {state}")


def stats(app):
    """The usage statistics as the pages keep them."""
    text = app.use("main").execute_script("return localStorage.getItem(arguments[0])", STATS_KEY)
    return json.loads(text)["state"] if text else None
