"""A new user's first dictation, offline, with the whisper.cpp engine that
ships with the program and a small generated model: the fresh profile's
setup card, the model fetched from a loopback model repository, a press
without a model that fails at once and says why, and a hotkey dictation
into another program's entry that pastes exactly what the shipped
whisper-cli prints for the same recording.

Runs under scripts/with-desktop.sh and scripts/with-pulseaudio.sh
(tests/CMakeLists.txt).
"""
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest

from dictation_support import (HOTKEY, App, Home, PasteTarget, pill_state, set_settings, speak, speech_file,
                               wait_for, wait_pill_state, xdotool)

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures")
# The program's default model: what the setup card offers.
MODEL = "small.en"
ENGINE = os.path.join(os.path.dirname(os.environ.get("BORVANTA_VOICE_BINARY", "")), "whisper-engine", "whisper-cli")
ENGINE_VERSION = os.environ.get("BV_WHISPER_ENGINE_VERSION", "")


class ModelRepository:
    """A loopback stand-in for the model repository, serving one file."""

    def __init__(self, name, body):
        self.requests = []
        repository = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                repository.requests.append(self.path)
                if self.path != f"/repo/resolve/main/{name}":
                    self.send_error(404)
                    return
                self.send_response(200)
                self.send_header("Content-Type", "application/octet-stream")
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    @property
    def root(self):
        return f"http://127.0.0.1:{self.server.server_address[1]}/repo"

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class FirstRunHome(Home):
    def __init__(self, repository):
        super().__init__()
        self.repository = repository

    def env(self):
        env = super().env()
        env["BORVANTA_VOICE_MODEL_REPO"] = self.repository.root
        # Only the shipped engine: nothing of the machine's own on the PATH.
        env["PATH"] = "/usr/bin:/bin"
        return env


def engine_text(audio, model):
    """What the shipped whisper-cli gives for the recording, run by hand with
    the arguments the program passes, joined and trimmed as the program does."""
    out = tempfile.mkdtemp(prefix="bv-engine-")
    try:
        subprocess.run([ENGINE, "-m", model, "-f", audio, "-l", "auto", "--output-json", "--no-prints",
                        "-of", os.path.join(out, "take")], check=True, capture_output=True, timeout=60)
        with open(os.path.join(out, "take.json")) as f:
            segments = json.load(f).get("transcription", [])
        return "".join(s.get("text", "") for s in segments).strip()
    finally:
        shutil.rmtree(out, ignore_errors=True)


class FirstRun(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="bv-first-run-")
        cls.addClassCleanup(shutil.rmtree, cls.folder, ignore_errors=True)
        cls.speech = speech_file(cls.folder, "hello from a new user", seconds=3)
        model_file = os.path.join(cls.folder, "model.bin")
        subprocess.run([sys.executable, os.path.join(FIXTURES, "make_whisper_model.py"), model_file], check=True)
        with open(model_file, "rb") as f:
            cls.model_bytes = f.read()
        cls.repository = ModelRepository(f"ggml-{MODEL}.bin", cls.model_bytes)
        cls.addClassCleanup(cls.repository.close)
        cls.home = FirstRunHome(cls.repository)
        cls.addClassCleanup(cls.home.remove)
        cls.app = App(cls.home)
        cls.addClassCleanup(cls.app.quit)
        cls.target = PasteTarget("bv first run target")
        cls.addClassCleanup(cls.target.close)

    def main(self):
        return self.app.use("main")

    def present(self, test_id):
        return self.main().execute_script(
            "return document.querySelector(`[data-testid='${arguments[0]}']`) !== null", test_id)

    def click(self, test_id):
        self.main().execute_script("document.querySelector(`[data-testid='${arguments[0]}']`).click()", test_id)

    def text(self, test_id):
        return self.main().execute_script(
            "const e = document.querySelector(`[data-testid='${arguments[0]}']`); return e && e.textContent", test_id)

    def recordings(self):
        folder = os.path.join(self.home.data, "dev.quorbentide.voice", "recordings")
        return sorted(os.listdir(folder)) if os.path.isdir(folder) else []

    def press_hotkey(self):
        xdotool("keydown", HOTKEY)
        xdotool("keyup", HOTKEY)

    def test_first_dictation_offline(self):
        # The welcome screen as before; then Home leads to a model.
        self.assertEqual(self.app.main_screen(), "welcome")
        self.app.pass_welcome()
        wait_for(lambda: self.present("setup-card"), what="the setup card")
        self.assertEqual(self.text("setup-model"), f"ggml-{MODEL}")
        # The cues would play into the virtual microphone and be heard as speech.
        set_settings(self.app, pushToTalk=False, playStartSound=False, playStopSound=False)

        # No model yet: the press fails at once, records nothing, and the
        # banner says why, with the way to Local Whisper.
        self.target.focus()
        self.press_hotkey()
        wait_pill_state(self.app, "error")
        title = self.app.use("pill").execute_script("return document.querySelector('.bv-pill').title")
        self.assertEqual(title, f"model {MODEL} is not downloaded")
        self.assertEqual(self.recordings(), [], "nothing was recorded")
        wait_for(lambda: self.present("blocked-banner"), what="the banner")
        self.assertEqual(self.text("blocked-banner"),
                         f"The speech model {MODEL} is not on this computer yet.Open Local Whisper")
        self.click("blocked-banner-fix")
        wait_for(lambda: self.present("local-whisper-tab"), what="the Local Whisper tab")
        wait_for(lambda: self.text("whisper-binary-status") == f"Bundled whisper.cpp {ENGINE_VERSION}",
                 what="the bundled engine named")

        # The model from the loopback repository, from the setup card on Home.
        # Tabs open on the press of the button.
        self.main().execute_script("document.querySelector('[data-testid=tab-home]')"
                                   ".dispatchEvent(new MouseEvent('mousedown', {bubbles: true, button: 0}))")
        wait_for(lambda: self.present("setup-download"), what="the download button")
        self.click("setup-download")
        wait_for(lambda: not self.present("setup-card"), timeout=30, what="the model on disk")
        model_path = os.path.join(self.home.data, "borvanta-voice", "models", f"ggml-{MODEL}.bin")
        with open(model_path, "rb") as f:
            self.assertEqual(f.read(), self.model_bytes)
        self.assertEqual(self.repository.requests, [f"/repo/resolve/main/ggml-{MODEL}.bin"])

        # A hotkey dictation with the shipped engine into another program.
        wait_pill_state(self.app, "idle", timeout=5)
        self.target.focus()
        self.press_hotkey()
        wait_pill_state(self.app, "recording")
        speak(self.speech)
        self.press_hotkey()
        wait_for(lambda: pill_state(self.app) == "idle" and len(self.recordings()) >= 1, timeout=60,
                 what="the dictation done")
        audio = [name for name in self.recordings() if name.endswith(".wav")]
        self.assertEqual(len(audio), 1, self.recordings())
        folder = os.path.join(self.home.data, "dev.quorbentide.voice", "recordings")
        # The engine hears what was sent: the recording without the silence
        # around the speech, a copy beside the recordings, when one was made.
        trimmed = os.path.join(self.home.data, "dev.quorbentide.voice", "trimmed", audio[0])
        sent = trimmed if os.path.exists(trimmed) else os.path.join(folder, audio[0])
        expected = engine_text(sent, model_path)
        self.assertNotEqual(expected, "", "the generated model says something for speech")
        wait_for(lambda: self.target.text() == expected, timeout=15, what=f"{expected!r} in the entry")
        self.assertFalse(self.present("blocked-banner"), "the banner went once a press got through")


if __name__ == "__main__":
    unittest.main()
