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
import time
import unittest

from dictation_support import (HOTKEY, PROVIDER_RECORD_ID, App, DictationHome, PasteTarget, SpeechService,
                               WhisperStandIn, clipboard, copy, loudest_sample, provider_record,
                               set_settings, speak, speech_file, stats, store_key, wait_for, wait_pill_state,
                               xdotool)
from fault_support import (AudioServers, ClipboardHolder, Keyring, ModelServer, copy_from_process, cut_body,
                           hang_until, hang_up, html_500, module_of_source, mount_small_disk, pactl, recordings,
                           stored_key, unmount, use_first_microphone, wav_sizes_agree)

API_KEY = "dg-fault-0123456789abcdef"
WORDS = "testing one two three"
BEFORE = "what the user had copied"
# The limit on one request to a speech service, in seconds: the program's
# 120 shortened for the loopback stand-in, yet far above the second or so a
# loaded machine takes for a dictation's request.
REQUEST_TIME_LIMIT = 10


class FaultHome(DictationHome):
    """The dictation home, with models downloaded from a loopback repository
    and the shorter request time limit."""

    def __init__(self, service, whisper, models):
        super().__init__(service, whisper)
        self.models = models

    def env(self):
        env = super().env()
        env["BORVANTA_VOICE_MODEL_REPO"] = self.models.root
        env["BORVANTA_VOICE_REQUEST_TIME_LIMIT_MS"] = str(REQUEST_TIME_LIMIT * 1000)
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
        # The request starts after the dictation, so no sooner than this.
        started_before = time.monotonic()
        try:
            message = self.service_fault(hang_until(self.released), timeout=REQUEST_TIME_LIMIT + 20)
        finally:
            self.released.set()
        self.assertGreaterEqual(time.monotonic() - started_before, REQUEST_TIME_LIMIT,
                                "the request was given up before its time limit")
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

    # -- the audio server and the microphone ------------------------------------

    def test_audio_server_dies_mid_dictation(self):
        known = recordings(self.home)

        def speak_then_lose_the_server():
            speak(self.speech)
            self.audio_servers.kill_current()
        self.hold_hotkey(speak_then_lose_the_server)

        # What was heard before the server went is transcribed and pasted.
        wait_for(lambda: self.target.text() == WORDS, timeout=20, what="the words heard before the end")
        self.assertEqual(len(self.service.requests), 1)
        self.assertGreater(loudest_sample(self.service.requests[0]["body"]), 1000)
        self.assert_recording_kept(known)
        wait_for(lambda: clipboard() == BEFORE, what="the user's clipboard back")

        # While there is no server, a dictation says so at once.
        wait_pill_state(self.app, "idle")
        xdotool("keydown", HOTKEY)
        try:
            message = self.pill_error()
        finally:
            xdotool("keyup", HOTKEY)
        self.assertIn("PulseAudio server", message)

        self.audio_servers.start_again()
        self.assert_next_dictation_works()

    def test_microphone_unplugged_mid_dictation(self):
        known = recordings(self.home)
        module = module_of_source("vmic")

        def speak_then_unplug():
            speak(self.speech)
            self.assertEqual(pactl("unload-module", module).returncode, 0)
        self.hold_hotkey(speak_then_unplug)

        wait_for(lambda: self.target.text() == WORDS, timeout=20, what="the words heard before the unplugging")
        self.assertGreater(loudest_sample(self.service.requests[0]["body"]), 1000)
        self.assert_recording_kept(known)

        # Plugged in again, and chosen again as the default input.
        self.assertEqual(pactl("load-module", "module-remap-source", "source_name=vmic", "master=vmic_sink.monitor",
                               "source_properties=device.description=VirtualMic").returncode, 0)
        use_first_microphone()
        self.assert_next_dictation_works()

    # -- the key -----------------------------------------------------------------

    def key_fault(self, make, mend):
        # The key is read at the press: a store that cannot give it fails the
        # dictation there, before anything is recorded.
        known = recordings(self.home)
        make()
        try:
            xdotool("keydown", HOTKEY)
            xdotool("keyup", HOTKEY)
            message = self.pill_error()
        finally:
            mend()
        self.assertEqual(self.service.requests, [], "nothing went out without the key")
        self.assertEqual(recordings(self.home) - known, set(), "nothing was recorded")
        self.assertEqual(self.target.text(), "")
        self.assertEqual(clipboard(), BEFORE)
        self.assertEqual(stored_key(PROVIDER_RECORD_ID), API_KEY)
        self.assert_next_dictation_works()
        self.assertEqual(self.service.requests[-1]["authorization"], f"Token {API_KEY}")
        return message

    def test_keyring_locked_when_the_key_is_needed(self):
        message = self.key_fault(self.keyring.lock, self.keyring.unlock)
        self.assertEqual(message, 'Couldn\'t access platform secure storage: the keyring "Login" is locked')

    def test_secret_service_gone_when_the_key_is_needed(self):
        message = self.key_fault(self.keyring.kill, self.keyring.start_again)
        self.assertTrue(message.startswith("Couldn't access platform secure storage: "), message)

    # -- the clipboard ---------------------------------------------------------------

    def test_clipboard_owner_exits_between_paste_and_restore(self):
        owner = copy_from_process(BEFORE)
        wait_for(lambda: clipboard() == BEFORE, what="the copied text on the clipboard")
        self.target.focus()
        self.dictate()
        wait_for(lambda: self.target.text() == WORDS, timeout=20, what="the words in the entry")
        # The program took the clipboard for the paste, and its owner left.
        self.assertIsNotNone(owner.wait(timeout=10))
        wait_for(lambda: clipboard() == BEFORE, what="the copied text back, served by the program")
        self.assertEqual(stats(self.app)["history"][0]["text"], WORDS)

    def test_clipboard_held_by_a_program_that_will_not_let_go(self):
        held = "the clipboard tool's own text"
        holder = ClipboardHolder(held)
        self.addCleanup(holder.close)
        wait_for(lambda: clipboard() == held, what="the holder's text on the clipboard")
        self.target.focus()
        self.dictate()
        # The holder's text is never pasted in place of the words, and the
        # words stay in the history.
        self.assertEqual(self.pill_error(), "not pasted: another program keeps taking the clipboard")
        self.assertEqual(self.target.text(), "")
        self.assertEqual(stats(self.app)["history"][0]["text"], WORDS)
        holder.close()
        copy(BEFORE)
        self.assert_next_dictation_works()

    # -- the program itself -------------------------------------------------------------

    def test_killed_mid_recording_keeps_the_recording_and_starts_normally(self):
        known = recordings(self.home)

        def speak_then_die():
            speak(self.speech)
            self.app.process.send_signal(signal.SIGKILL)
            self.app.process.wait(timeout=10)
        self.hold_hotkey(speak_then_die)
        self.app.quit()
        orphans = recordings(self.home) - known
        self.assertEqual(len(orphans), 1, orphans)
        orphan = orphans.pop()
        self.assertFalse(wav_sizes_agree(orphan), "cut off before its sizes were written")

        type(self).start_program()
        self.assertEqual(self.app.main_screen(), "shell")
        wait_pill_state(self.app, "idle")
        # Left where it was, with its sizes put right and its speech in it.
        self.assertIn(orphan, recordings(self.home))
        self.assertTrue(wav_sizes_agree(orphan), orphan)
        with open(orphan, "rb") as f:
            self.assertGreater(loudest_sample(f.read()), 1000)
        self.target.focus()
        self.assert_next_dictation_works()

    # -- the disk -------------------------------------------------------------------

    def test_disk_fills_during_a_model_download(self):
        status, model_path = self.app.invoke("main", "get_whisper_model_path", {"model": "tiny.en"})
        self.assertEqual(status, "ok", model_path)
        models = os.path.dirname(model_path)
        # Smaller than the model the loopback repository serves.
        if not mount_small_disk(models, "128k"):
            self.skipTest("cannot mount a small tmpfs here (mounting needs root): the full disk is not tested")
        self.addCleanup(unmount, models)

        main = self.app.use("main")
        main.execute_script(
            "document.querySelector('[data-testid=\"tab-local-whisper\"]')"
            ".dispatchEvent(new MouseEvent('mousedown', {bubbles: true, button: 0}))")
        button = "[data-testid='model-tiny.en-button']"
        wait_for(lambda: main.execute_script(f"const b = document.querySelector(\"{button}\"); return b && !b.disabled"),
                 what="the download button")
        main.execute_script(f"document.querySelector(\"{button}\").click()")

        error = "[data-testid='model-tiny.en-error']"
        message = wait_for(lambda: main.execute_script(
            f"const e = document.querySelector(\"{error}\"); return e && e.textContent"), timeout=30,
            what="the download's message")
        self.assertIn("No space left on device", message)
        self.assertEqual(os.listdir(models), [], "neither a partial model nor its download file is left")

        # With room again, the same button downloads it.
        unmount(models)
        main.execute_script(f"document.querySelector(\"{button}\").click()")
        wait_for(lambda: os.path.isfile(model_path), timeout=30, what="the model downloaded")
        self.assertEqual(os.path.getsize(model_path), self.models.size)


if __name__ == "__main__":
    unittest.main()
