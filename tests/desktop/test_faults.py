"""Faults a desktop really meets, made on purpose while the real program
dictates: each ends with a message where the user looks, nothing lost (the
recording, the key, the user's clipboard) and the next dictation working.

Runs under scripts/with-desktop.sh, scripts/with-keyring.sh --keep-display
and scripts/with-pulseaudio.sh (tests/CMakeLists.txt). The disk-full case
mounts a small tmpfs, which needs root; without it that case is skipped.
"""
import os
import shutil
import signal
import tempfile
import threading
import unittest

from dictation_support import (HOTKEY, PROVIDER_RECORD_ID, App, DictationHome, PasteTarget, SpeechService,
                               WhisperStandIn, clipboard, copy, loudest_sample, pill_state, provider_record,
                               set_settings, speak, speech_file, stats, store_key, wait_for, wait_pill_state,
                               xdotool)
from fault_support import (AudioServers, ClipboardHolder, Keyring, ModelServer, copy_from_process, cut_body,
                           hang_until, hang_up, html_500, module_of_source, mount_small_disk, pactl, recordings,
                           stored_key, unmount, use_first_microphone, wav_sizes_agree)

API_KEY = "dg-fault-0123456789abcdef"
WORDS = "testing one two three"
BEFORE = "what the user had copied"
# The program's own limit on one request to a speech service, in seconds.
REQUEST_TIME_LIMIT = 120


class FaultHome(DictationHome):
    """The dictation home, with models downloaded from a loopback repository."""

    def __init__(self, service, whisper, models):
        super().__init__(service, whisper)
        self.models = models

    def env(self):
        env = super().env()
        env["BORVANTA_VOICE_MODEL_REPO"] = self.models.root
        return env


class Faults(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="bv-faults-")
        cls.addClassCleanup(shutil.rmtree, cls.folder, ignore_errors=True)
        cls.speech = speech_file(cls.folder, WORDS)

        cls.service = SpeechService()
        cls.addClassCleanup(cls.service.close)
        cls.released = threading.Event()
        cls.addClassCleanup(cls.released.set)
        cls.models = ModelServer(512 * 1024)
        cls.addClassCleanup(cls.models.close)
        cls.whisper = WhisperStandIn(cls.folder)
        cls.home = FaultHome(cls.service, cls.whisper, cls.models)
        cls.addClassCleanup(cls.home.remove)
        cls.home.write_data_file("providers.json", provider_record())
        store_key(PROVIDER_RECORD_ID, API_KEY)
        cls.audio_servers = AudioServers()
        cls.addClassCleanup(cls.audio_servers.stop)
        cls.keyring = Keyring()
        cls.addClassCleanup(cls.keyring.stop)

        cls.start_program()
        cls.addClassCleanup(lambda: cls.app.quit())
        cls.target = PasteTarget("bv faults target")
        cls.addClassCleanup(cls.target.close)

    @classmethod
    def start_program(cls):
        cls.app = App(cls.home)
        cls.app.pass_welcome()
        # Cloud dictations with the key held; no cues, which the virtual
        # microphone would hear as speech.
        set_settings(cls.app, mode="cloud", activeProviderId=PROVIDER_RECORD_ID, pushToTalk=True,
                     language="auto", playStartSound=False, playStopSound=False)

    def setUp(self):
        wait_pill_state(self.app, "idle")
        self.service.fault = None
        self.service.answer(WORDS)
        self.service.requests.clear()
        self.target.clear()
        copy(BEFORE)
        self.target.focus()

    # -- steps ------------------------------------------------------------

    def hold_hotkey(self, while_held):
        xdotool("keydown", HOTKEY)
        try:
            wait_pill_state(self.app, "recording")
            while_held()
        finally:
            xdotool("keyup", HOTKEY)

    def dictate(self):
        self.hold_hotkey(lambda: speak(self.speech))

    def pill_error(self, timeout=20):
        """The message the pill's tooltip shows while it is red."""
        wait_pill_state(self.app, "error", timeout=timeout)
        return self.app.use("pill").execute_script("return document.querySelector('.bv-pill').title")

    def assert_next_dictation_works(self):
        """A plain dictation afterwards is pasted and leaves the clipboard as it was."""
        wait_pill_state(self.app, "idle", timeout=10)
        self.service.fault = None
        self.service.answer(WORDS)
        self.target.clear()
        self.target.focus()
        self.dictate()
        wait_for(lambda: self.target.text() == WORDS, timeout=20, what="the next dictation in the entry")
        wait_for(lambda: clipboard() == BEFORE, what="the user's clipboard back")
        wait_pill_state(self.app, "idle")

    def assert_recording_kept(self, known):
        """One new recording, complete, with the speech in it."""
        new = recordings(self.home) - known
        self.assertEqual(len(new), 1, new)
        path = new.pop()
        self.assertTrue(wav_sizes_agree(path), path)
        with open(path, "rb") as f:
            self.assertGreater(loudest_sample(f.read()), 1000, "the speech is in the recording")
        return path

    def assert_failed_dictation_lost_nothing(self, known):
        self.assert_recording_kept(known)
        self.assertEqual(self.target.text(), "")
        self.assertEqual(clipboard(), BEFORE)

    # -- the speech service --------------------------------------------------

    def service_fault(self, fault, timeout=20):
        known = recordings(self.home)
        self.service.fault = fault
        self.dictate()
        message = self.pill_error(timeout)
        self.assertEqual(len(self.service.requests), 1)
        self.assert_failed_dictation_lost_nothing(known)
        return message

    def test_speech_service_hangs_past_the_time_limit(self):
        self.addCleanup(self.released.clear)
        try:
            message = self.service_fault(hang_until(self.released), timeout=REQUEST_TIME_LIMIT + 20)
        finally:
            self.released.set()
        self.assertTrue(message.startswith(f"Deepgram: request failed: error sending request for url "
                                           f"({self.service.root}/listen?"), message)
        self.assert_next_dictation_works()

    def test_speech_service_cuts_the_reply_short(self):
        message = self.service_fault(cut_body)
        self.assertTrue(message.startswith("Deepgram: failed to read response body (HTTP 200 OK): "), message)
        self.assert_next_dictation_works()

    def test_speech_service_answers_500_with_an_html_page(self):
        message = self.service_fault(html_500)
        self.assertTrue(message.startswith("Deepgram error: HTTP 500 Internal Server Error — <!DOCTYPE html>"),
                        message)
        self.assert_next_dictation_works()

    def test_speech_service_closes_the_connection(self):
        message = self.service_fault(hang_up)
        self.assertTrue(message.startswith("Deepgram: request failed: error sending request for url ("), message)
        self.assert_next_dictation_works()


if __name__ == "__main__":
    unittest.main()
