"""The settings page's Recording, Local Whisper and Hotkey tabs and the
welcome screen, with the real program: keys pressed with xdotool, speech
played into the virtual microphone, a stand-in whisper-cli for dictations.

Runs under scripts/with-desktop.sh and scripts/with-pulseaudio.sh
(tests/CMakeLists.txt).
"""
import os
import shutil
import subprocess
import tempfile
import time
import unittest

from dictation_support import (App, DictationHome, PasteTarget, WhisperStandIn, pill_state, set_settings, speak,
                               speech_file, wait_for, wait_pill_state, xdotool)
from test_app import Geometry

WORDS = "testing the settings tabs"
OLD_HOTKEY = "ctrl+shift+space"
NEW_HOTKEY = "ctrl+alt+d"


class NoService:
    """The dictations here are local; no speech service is reached."""
    root = "http://127.0.0.1:9/v1"


def main_x_window():
    for window_id in xdotool("search", "--name", "^Borvanta Voice$").split():
        if Geometry.of(window_id)["WIDTH"] == 820:
            return window_id
    return None


class SettingsTabs(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="bv-settings-tabs-")
        cls.addClassCleanup(shutil.rmtree, cls.folder, ignore_errors=True)
        cls.speech = speech_file(cls.folder, WORDS)
        cls.whisper = WhisperStandIn(cls.folder)
        cls.whisper.answer(WORDS)
        cls.home = DictationHome(NoService(), cls.whisper)
        cls.addClassCleanup(cls.home.remove)
        cls.app = App(cls.home)
        cls.addClassCleanup(cls.app.quit)
        cls.app.pass_welcome()
        cls.target = PasteTarget("bv settings target")
        cls.addClassCleanup(cls.target.close)

        # Local dictations in toggle mode, without cues (they would be heard
        # by the virtual microphone), with a model file the stand-in accepts.
        set_settings(cls.app, mode="local", pushToTalk=False, localWhisperModel="base.en", language="auto",
                     playStartSound=False, playStopSound=False, globalHotkey="Ctrl+Shift+Space")
        status, model_path = cls.app.invoke("pill", "get_whisper_model_path", {"model": "base.en"})
        assert status == "ok", model_path
        os.makedirs(os.path.dirname(model_path), exist_ok=True)
        with open(model_path, "wb") as f:
            f.write(b"ggml stand-in model")
        cls.models = os.path.dirname(model_path)

    def setUp(self):
        wait_pill_state(self.app, "idle")
        self.target.clear()

    # -- the main window ------------------------------------------------

    def main(self):
        return self.app.use("main")

    def open_tab(self, name):
        # Tabs open on the press of the button.
        self.main().execute_script(
            "document.querySelector(`[data-testid=\"tab-${arguments[0]}\"]`)"
            ".dispatchEvent(new MouseEvent('mousedown', {bubbles: true, button: 0}))", name)
        wait_for(lambda: self.main().execute_script(
            "return !!document.querySelector(`[data-testid=\"panel-${arguments[0]}\"]:not([hidden]) h1`)", name),
            what=f"the {name} tab")

    def click(self, testid):
        self.main().execute_script(f"document.querySelector('[data-testid=\"{testid}\"]').click()")

    def text(self, testid):
        return self.main().execute_script(
            f"const e = document.querySelector('[data-testid=\"{testid}\"]'); return e ? e.textContent : null")

    def focus_main(self):
        window_id = wait_for(main_x_window, what="main window")
        xdotool("windowactivate", "--sync", window_id)
        wait_for(lambda: xdotool("getactivewindow") == window_id, what="main window focused")

    def stored_hotkey(self):
        return self.main().execute_script(
            "return JSON.parse(localStorage.getItem('borvanta-voice-settings')).state.globalHotkey")

    def dictate(self, hotkey):
        """A toggle-mode dictation into the paste target with the given keys."""
        self.target.clear()
        calls = len(self.whisper.calls())
        xdotool("key", hotkey)
        wait_pill_state(self.app, "recording")
        speak(self.speech)
        xdotool("key", hotkey)
        wait_for(lambda: self.target.text() == WORDS, timeout=15, what="dictated text in the entry")
        self.assertEqual(len(self.whisper.calls()), calls + 1)
        wait_pill_state(self.app, "idle")

    def assert_starts_nothing(self, keys):
        xdotool("key", keys)
        time.sleep(1)
        self.assertEqual(pill_state(self.app), "idle")

    # -- the tests ------------------------------------------------------

    def test_a_captured_hotkey_dictates_and_the_old_one_no_longer_does(self):
        self.open_tab("hotkey")
        self.assertEqual(self.text("hotkey-current"), "CtrlShiftSpace")

        # While capturing, the current hotkey is let go: pressing it is
        # captured and starts no dictation.
        self.focus_main()
        self.click("hotkey-change")
        wait_for(lambda: self.text("hotkey-change") == "Cancel", what="capturing")
        xdotool("key", OLD_HOTKEY)
        wait_for(lambda: self.text("hotkey-change") == "Click to change", what="the capture committed")
        self.assertEqual(pill_state(self.app), "idle")
        self.assertEqual(self.stored_hotkey(), "Ctrl+Shift+Space")

        self.click("hotkey-change")
        wait_for(lambda: self.text("hotkey-change") == "Cancel", what="capturing")
        xdotool("key", NEW_HOTKEY)
        wait_for(lambda: self.stored_hotkey() == "Ctrl+Alt+D", what="the new hotkey stored")
        self.assertEqual(self.text("hotkey-current"), "CtrlAltD")
        self.assertIsNone(self.text("hotkey-error"))

        self.dictate(NEW_HOTKEY)
        self.target.focus()
        self.assert_starts_nothing(OLD_HOTKEY)

        # Cancelling a capture gives the hotkey back.
        self.focus_main()
        self.click("hotkey-change")
        wait_for(lambda: self.text("hotkey-change") == "Cancel", what="capturing")
        self.click("hotkey-change")
        wait_for(lambda: self.text("hotkey-change") == "Click to change", what="the capture cancelled")
        self.dictate(NEW_HOTKEY)

        # The default back, for the other tests.
        self.focus_main()
        self.click("hotkey-change")
        wait_for(lambda: self.text("hotkey-change") == "Cancel", what="capturing")
        xdotool("key", OLD_HOTKEY)
        wait_for(lambda: self.stored_hotkey() == "Ctrl+Shift+Space", what="the default back")

    def test_the_meter_moves_while_speech_plays(self):
        self.open_tab("recording")
        self.click("mic-test-button")
        wait_for(lambda: self.text("mic-test-button") == "Stop test", what="the test running")
        self.assertEqual(self.text("mic-test-status"), "Speak — the meter should react to your voice.")
        lit = lambda: int(self.main().execute_script(
            "return document.querySelector('[data-testid=mic-meter]').dataset.lit"))
        self.assertEqual(lit(), 0, "silence lights nothing")
        player = subprocess.Popen(["paplay", "-d", "vmic_sink", self.speech])
        try:
            wait_for(lambda: lit() > 4, timeout=10, interval=0.02, what="bars lit by the speech")
        finally:
            player.wait()
        wait_for(lambda: self.main().execute_script(
            "return document.querySelector('[data-testid=mic-meter]').dataset.lit") == "0",
            timeout=10, what="the meter falling back in the silence")
        self.click("mic-test-button")
        wait_for(lambda: self.text("mic-test-button") == "Test microphone", what="the test stopped")
        self.open_tab("home")

    def test_a_dictation_outlives_the_microphone_test_and_the_tab(self):
        self.open_tab("recording")
        self.click("mic-test-button")
        wait_for(lambda: self.text("mic-test-button") == "Stop test", what="the test running")

        # The hotkey takes the microphone from the test: the tab shows the
        # test ended, and leaving the tab leaves the recording running.
        self.target.focus()
        calls = len(self.whisper.calls())
        xdotool("key", OLD_HOTKEY)
        wait_pill_state(self.app, "recording")
        wait_for(lambda: self.text("mic-test-button") == "Test microphone", what="the test shown as ended")
        self.open_tab("home")
        speak(self.speech)
        self.assertEqual(pill_state(self.app), "recording")
        xdotool("key", OLD_HOTKEY)
        wait_for(lambda: self.target.text() == WORDS, timeout=15, what="dictated text in the entry")
        self.assertEqual(len(self.whisper.calls()), calls + 1)

        # And the other way: the tab opened and left during a recording.
        self.target.clear()
        wait_pill_state(self.app, "idle")
        xdotool("key", OLD_HOTKEY)
        wait_pill_state(self.app, "recording")
        self.open_tab("recording")
        self.assertEqual(self.text("mic-test-status"), "Check your microphone is picking up sound before recording.")
        self.open_tab("home")
        speak(self.speech)
        xdotool("key", OLD_HOTKEY)
        wait_for(lambda: self.target.text() == WORDS, timeout=15, what="dictated text in the entry")
        self.assertEqual(len(self.whisper.calls()), calls + 2)

    def test_a_model_file_on_disk_shows_installed(self):
        with open(os.path.join(self.models, "ggml-tiny.en.bin"), "wb") as f:
            f.write(b"ggml stand-in model")
        self.open_tab("local-whisper")
        wait_for(lambda: "Installed" in (self.text("model-tiny.en-state") or "")
                 and "Not installed" not in self.text("model-tiny.en-state"), what="tiny.en installed")
        self.assertIn("Not installed", self.text("model-large-v3-state"))
        self.assertEqual(self.text("model-tiny.en-button"), "Use")
        self.assertEqual(self.text("model-base.en-button"), "Active")
        self.open_tab("home")


class WelcomeScreen(unittest.TestCase):
    def test_a_first_start_greets_once(self):
        home = DictationHome(NoService())
        self.addCleanup(home.remove)
        app = App(home)
        try:
            self.assertEqual(app.main_screen(), "welcome")
            main = app.use("main")
            self.assertEqual(main.execute_script("return document.querySelector('h1').textContent"),
                             "Welcome to Borvanta Voice")
            main.execute_script("document.querySelector('[data-testid=welcome-start]').click()")
            wait_for(lambda: app.main_screen() == "shell", what="the settings page")
            self.assertEqual(main.execute_script(
                "return document.querySelector('[role=tab][aria-selected=true]').dataset.testid"), "tab-home")
        finally:
            app.quit()

        app = App(home)
        try:
            self.assertEqual(app.main_screen(), "shell")
        finally:
            app.quit()


if __name__ == "__main__":
    unittest.main()
