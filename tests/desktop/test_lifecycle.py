"""The program as it lives on the desktop, run for real: one instance per
session, driven from the command line as a desktop's own shortcut would
drive it, and ended by the signals a session sends.

Runs under scripts/with-desktop.sh (its private D-Bus session is the bus
the instance's name lives on) and scripts/with-pulseaudio.sh
(tests/CMakeLists.txt). The dictations are local, through the stand-in
whisper-cli; speech plays into the virtual microphone.
"""
import json
import os
import shutil
import signal
import subprocess
import tempfile
import time
import unittest

from dictation_support import (SETTINGS_KEY, App, DictationHome, PasteTarget, WhisperStandIn, loudest_sample,
                               set_settings, speak, speech_file, wait_for, wait_pill_state, xdotool)
from fault_support import wav_sizes_agree
from harness import BINARY
from test_device_tabs import NoService as NoSpeechService, main_x_window
from test_pill_settings import is_visible, pill_window

HEARD = "toggled from the command line"


def main_window_shown():
    window_id = main_x_window()
    return window_id if window_id and is_visible(window_id) else None


class Lifecycle(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="bv-lifecycle-")
        cls.addClassCleanup(shutil.rmtree, cls.folder, ignore_errors=True)
        cls.speech = speech_file(cls.folder, "toggled from the command line")
        cls.whisper = WhisperStandIn(cls.folder)
        cls.whisper.answer(HEARD)
        cls.target = PasteTarget("bv lifecycle target")
        cls.addClassCleanup(cls.target.close)

    def setUp(self):
        self.home = DictationHome(NoSpeechService(), self.whisper)
        self.addCleanup(self.home.remove)

    def start(self, *args):
        app = App(self.home, args)
        self.addCleanup(app.quit)
        return app

    def launch(self, *args):
        """Another launch of the program, as a desktop shortcut makes it."""
        return subprocess.run([BINARY, *args], env=self.home.env(), capture_output=True, text=True, timeout=30)

    def recordings(self):
        folder = os.path.join(self.home.data, "dev.quorbentide.voice", "recordings")
        return [os.path.join(folder, name) for name in os.listdir(folder) if name.endswith(".wav")]

    def test_a_second_launch_hands_over_and_raises_the_running_window(self):
        app = self.start()
        app.pass_welcome()
        main = wait_for(main_window_shown, what="the main window")
        self.target.focus()

        second = self.launch()

        self.assertEqual((second.returncode, second.stderr), (0, ""))
        wait_for(lambda: xdotool("getactivewindow") == main, what="the running main window raised")
        self.assertIsNone(app.process.poll(), "the running program goes on")

        # A request for the running program alone ends it, the way the
        # program ends for an update.
        self.assertEqual(self.launch("--quit").returncode, 0)
        self.assertEqual(app.wait_exit(), 0)
        stopped = self.launch("--stop")
        self.assertEqual(stopped.returncode, 0)
        self.assertIn("not running", stopped.stderr)

    def test_started_hidden_the_window_waits_until_asked_for(self):
        app = self.start("--hidden")
        app.main_screen()
        self.assertIsNone(main_window_shown(), "the main window stays hidden")
        wait_for(lambda: (pill := pill_window()) and is_visible(pill), what="the pill shown")

        self.assertEqual(self.launch("--show").returncode, 0)
        main = wait_for(main_window_shown, what="the main window shown")
        wait_for(lambda: xdotool("getactivewindow") == main, what="the main window active")

    def test_toggle_dictates_into_the_focused_program(self):
        app = self.start()
        app.pass_welcome()
        stand_in_model(app)
        # Held keys would stop a push-to-talk dictation; a shortcut's
        # launch has none, and toggles whatever the setting.
        set_settings(app, pushToTalk=True, playStartSound=False, playStopSound=False)
        self.target.clear()

        self.assertEqual(self.launch("--toggle").returncode, 0)
        wait_pill_state(app, "recording")
        self.assertEqual(xdotool("getactivewindow"), self.target.window, "the focus stays where the user types")
        speak(self.speech)
        self.assertEqual(self.launch("--toggle").returncode, 0)

        wait_for(lambda: self.target.text() == HEARD, timeout=15, what="the text in the other program")
        wait_pill_state(app, "idle")

    def test_toggle_with_none_running_starts_the_program_and_dictates(self):
        # The model and quiet cues first, from a run of its own.
        first = self.start()
        stand_in_model(first)
        set_settings(first, playStartSound=False, playStopSound=False)
        self.assertEqual(self.launch("--quit").returncode, 0)
        self.assertEqual(first.wait_exit(), 0)
        self.target.clear()
        self.target.focus()

        app = self.start("--toggle")

        wait_pill_state(app, "recording", timeout=20)
        self.assertIsNone(main_window_shown(), "the main window does not take the focus")
        self.assertEqual(xdotool("getactivewindow"), self.target.window)
        speak(self.speech)
        self.assertEqual(self.launch("--toggle").returncode, 0)
        wait_for(lambda: self.target.text() == HEARD, timeout=15, what="the text in the other program")

    def test_the_login_setting_writes_and_removes_the_autostart_entry(self):
        app = self.start()
        app.pass_welcome()
        entry = os.path.join(self.home.root, ".config", "autostart", "dev.quorbentide.voice.desktop")
        self.assertFalse(os.path.exists(entry))
        page = app.use("main")
        page.find_element("css selector", "[data-testid=tab-appearance]").click()
        switch = wait_for(lambda: page.find_elements("css selector", "[data-testid=start-at-login]"),
                          what="the setting's switch")[0]
        self.assertEqual(switch.get_attribute("aria-checked"), "false")

        switch.click()
        wait_for(lambda: os.path.isfile(entry), what="the autostart entry")
        checked = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
        self.assertEqual((checked.returncode, checked.stdout), (0, ""))
        with open(entry) as f:
            text = f.read()
        self.assertIn(f'Exec="{os.path.realpath(BINARY)}" "--hidden"\n', text)

        switch.click()
        wait_for(lambda: not os.path.exists(entry), what="the entry removed")

    def test_signals_end_the_program_cleanly(self):
        for name in ("SIGTERM", "SIGINT", "SIGHUP"):
            with self.subTest(signal=name):
                app = self.start()
                app.main_screen()
                app.process.send_signal(getattr(signal, name))
                self.assertEqual(app.wait_exit(), 0)
                app.quit()

    def test_sigterm_mid_dictation_keeps_the_speech_and_the_last_changes(self):
        app = self.start()
        app.pass_welcome()
        stand_in_model(app)
        self.assertEqual(self.launch("--start").returncode, 0)
        wait_pill_state(app, "recording")
        speak(self.speech)

        # Changed just before the end: a setting in the pages' storage and
        # a dictionary entry, whose file the page writes a moment later.
        set_settings(app, themeName="nord")
        add_dictionary_entry(app, "lifecycle", "Lifecycle")
        time.sleep(0.1)  # the change is 100 ms old when the session ends
        sent = time.monotonic()
        app.process.send_signal(signal.SIGTERM)
        self.assertEqual(app.wait_exit(), 0)
        took = time.monotonic() - sent
        print(f"\nSIGTERM to exit: {took:.2f} s")
        app.quit()

        [recording] = self.recordings()
        self.assertTrue(wav_sizes_agree(recording), "the header's sizes match the file")
        with open(recording, "rb") as f:
            self.assertGreater(loudest_sample(f.read()), 1000, "the speech is in the recording")
        with open(os.path.join(self.home.data_dir, "dictionary.json")) as f:
            entries = json.load(f)["entries"]
        self.assertIn(("lifecycle", "Lifecycle"), [(e["from"], e["to"]) for e in entries])

        again = self.start()
        stored = again.use("main").execute_script("return localStorage.getItem(arguments[0])", SETTINGS_KEY)
        self.assertEqual(json.loads(stored)["state"]["themeName"], "nord")


def stand_in_model(app):
    """A file where the default model belongs, for the stand-in whisper-cli."""
    status, path = app.invoke("pill", "get_whisper_model_path", {"model": "small.en"})
    assert status == "ok", path
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"ggml stand-in model")
    return path


def add_dictionary_entry(app, written, meant):
    """Adds an entry through the Dictionary tab, as the user does."""
    page = app.use("main")
    page.find_element("css selector", "[data-testid=tab-dictionary]").click()
    wait_for(lambda: page.find_elements("css selector", "[data-testid=add-first]"), what="the empty list")[0].click()
    wait_for(lambda: page.find_elements("css selector", "[data-testid=form-from]"), what="the form")[0].send_keys(written)
    page.find_element("css selector", "[data-testid=form-to]").send_keys(meant)
    page.find_element("css selector", "[data-testid=form-save]").click()


if __name__ == "__main__":
    unittest.main()
