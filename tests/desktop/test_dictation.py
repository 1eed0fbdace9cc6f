"""Whole dictations with the real program: the hotkey held or pressed while
speech plays into the virtual microphone, the recording sent to a loopback
speech service (or a stand-in whisper-cli), the text corrected by the
dictionary and the snippets and pasted into another program's GTK entry.

Runs under scripts/with-desktop.sh, scripts/with-keyring.sh --keep-display
and scripts/with-pulseaudio.sh (tests/CMakeLists.txt).
"""
import json
import os
import shutil
import tempfile
import time
import unittest

from dictation_support import (HOTKEY, PROVIDER_RECORD_ID, App, DictationHome, PasteTarget, SpeechService,
                               TerminalTarget, WhisperStandIn, clipboard, copy, loudest_sample, padded_file,
                               pill_notice, pill_state, provider_record, set_settings, silence_file, speak,
                               speech_file, stats, store_key, wait_for, wait_pill_state, wav_seconds, xdotool)

API_KEY = "dg-e2e-0123456789abcdef"
# What the services answer: blanks around it, a phrase the dictionary
# corrects and a trigger the snippets expand.
HEARD = "  please ask the dot net team about my sign off  "
WRITTEN = "please ask the .NET team about Best regards, Borvanta Voice"
HEARD_LOCALLY = "local dot net works"
WRITTEN_LOCALLY = "local .NET works"
BEFORE = "what the user had copied"


class Dictation(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.mkdtemp(prefix="bv-dictation-")
        cls.addClassCleanup(shutil.rmtree, cls.folder, ignore_errors=True)
        cls.speech = speech_file(cls.folder, "please ask the dot net team about my sign off")

        cls.service = SpeechService()
        cls.addClassCleanup(cls.service.close)
        cls.whisper = WhisperStandIn(cls.folder)
        cls.home = DictationHome(cls.service, cls.whisper)
        cls.addClassCleanup(cls.home.remove)

        # The lists and the provider as files beside the program's data,
        # where a user or another tool may keep them; the pages read them at
        # load. The key goes where the Providers tab would save it.
        cls.home.write_data_file("providers.json", provider_record())
        cls.home.write_data_file("dictionary.json", {"version": 1, "entries": [
            {"id": "d1", "from": "dot net", "to": ".NET", "enabled": True, "matchMode": "phrase",
             "caseSensitive": False}]})
        cls.home.write_data_file("snippets.json", {"version": 1, "snippets": [
            {"id": "s1", "trigger": "my sign off", "expansion": "Best regards, Borvanta Voice", "enabled": True}]})
        store_key(PROVIDER_RECORD_ID, API_KEY)

        cls.app = App(cls.home)
        cls.addClassCleanup(cls.app.quit)
        cls.target = PasteTarget("bv dictation target")
        cls.addClassCleanup(cls.target.close)

    def setUp(self):
        wait_pill_state(self.app, "idle")
        self.service.requests.clear()
        self.target.clear()
        copy(BEFORE)
        self.target.focus()

    def cloud_settings(self, push_to_talk):
        # Through the page's storage, as the settings page stores them: there
        # is no Providers tab yet to make the record active. The cues would
        # play into the virtual microphone too, and be heard as the speech.
        set_settings(self.app, mode="cloud", activeProviderId=PROVIDER_RECORD_ID, pushToTalk=push_to_talk,
                     language="auto", playStartSound=False, playStopSound=False)

    def hold_hotkey_while_speaking(self):
        xdotool("keydown", HOTKEY)
        try:
            wait_pill_state(self.app, "recording")
            speak(self.speech)
        finally:
            xdotool("keyup", HOTKEY)

    def press_hotkey(self):
        xdotool("keydown", HOTKEY)
        xdotool("keyup", HOTKEY)

    def test_cloud_dictation_is_corrected_pasted_and_counted(self):
        self.cloud_settings(push_to_talk=True)
        self.service.answer(HEARD)
        sessions_before = (stats(self.app) or {}).get("lifetime", {}).get("sessions", 0)

        self.hold_hotkey_while_speaking()

        wait_for(lambda: self.target.text() == WRITTEN, timeout=15, what="corrected text in the entry")
        wait_for(lambda: clipboard() == BEFORE, what="the user's clipboard back")
        wait_pill_state(self.app, "idle")

        self.assertEqual(len(self.service.requests), 1)
        request = self.service.requests[0]
        self.assertTrue(request["path"].startswith("/v1/listen?model=nova-3&language=en&"), request["path"])
        self.assertEqual(request["authorization"], f"Token {API_KEY}")
        self.assertEqual(request["content_type"], "audio/wav")
        self.assertGreater(loudest_sample(request["body"]), 1000, "the speech is in the recording")

        recorded = stats(self.app)
        self.assertEqual(recorded["lifetime"]["sessions"], sessions_before + 1)
        latest = recorded["history"][0]
        self.assertEqual((latest["text"], latest["providerId"], latest["model"]), (WRITTEN, "deepgram", "nova-3"))
        self.assertTrue(os.path.isfile(latest["audioPath"]), latest["audioPath"])

    def test_a_press_before_the_text_arrives_does_not_lose_it(self):
        # The service takes a second; the user presses the hotkey again
        # before the text is back. While the key is held the desktop hands
        # every key to the program: the paste waits for the release.
        self.cloud_settings(push_to_talk=True)
        first = len(self.service.requests) + 1

        def slow_answer(handler):
            time.sleep(1.0)
            heard = HEARD if len(self.service.requests) == first else ""
            data = json.dumps({"results": {"channels": [{"alternatives": [{"transcript": heard}]}]}}).encode()
            handler.send_response(200)
            handler.send_header("Content-Type", "application/json")
            handler.send_header("Content-Length", str(len(data)))
            handler.end_headers()
            handler.wfile.write(data)

        self.service.fault = slow_answer
        self.addCleanup(setattr, self.service, "fault", None)
        self.hold_hotkey_while_speaking()
        time.sleep(0.4)
        xdotool("keydown", HOTKEY)
        try:
            wait_for(lambda: len(self.service.requests) >= first, timeout=10, what="the first recording sent")
            wait_for(lambda: (stats(self.app) or {}).get("history", [{}])[0].get("text") == WRITTEN, timeout=10,
                     what="the first text transcribed")
            time.sleep(0.5)
            self.assertEqual(self.target.text(), "", "nothing is pasted while the hotkey is held")
        finally:
            xdotool("keyup", HOTKEY)
        wait_for(lambda: self.target.text() == WRITTEN, timeout=15, what="the first text in the entry")
        wait_for(lambda: clipboard() == BEFORE, what="the user's clipboard back")

    def test_a_pattern_that_would_take_seconds_is_left_out_and_flagged(self):
        # (.*a){20} over 2,000 characters with 18 a's takes a backtracking
        # engine about a minute; the dictation must not wait for it.
        self.cloud_settings(push_to_talk=True)
        self.app.pass_welcome()
        main = self.app.use("main")
        main.execute_script("document.querySelector('[data-testid=tab-dictionary]')"
                            ".dispatchEvent(new MouseEvent('mousedown', {bubbles: true, button: 0}))")
        click = "document.querySelector(`[data-testid=${arguments[0]}]`).click()"
        wait_for(lambda: main.execute_script("return !!document.querySelector('[data-testid=add-another]')"),
                 what="the Dictionary tab")
        main.execute_script(click, "add-another")
        main.execute_script(click, "form-mode-regex")
        main.execute_script("""
          const input = document.querySelector('[data-testid=form-from]');
          Object.getOwnPropertyDescriptor(HTMLInputElement.prototype, 'value').set.call(input, arguments[0]);
          input.dispatchEvent(new Event('input', {bubbles: true}));""", "(.*a){20}")
        warning = wait_for(lambda: main.execute_script(
            "return document.querySelector('[data-testid=form-slow-pattern]')?.textContent"), what="the warning")
        self.assertIn("(a+)+", warning)
        main.execute_script(click, "form-save")
        wait_for(lambda: "(.*a){20}" in open(self.home.data_dir + "/dictionary.json").read(),
                 what="the entry in dictionary.json")
        self.addCleanup(lambda: self.app.use("main").execute_script(
            "[...document.querySelectorAll('[data-testid=dictionary-row]')]"
            ".find(r => r.textContent.includes('(.*a){20}'))?.querySelector('[data-testid=row-remove]')?.click()"))

        scream = "".join("x" * 110 + "a" for _ in range(18))
        self.service.answer(scream)
        self.target.focus()
        self.hold_hotkey_while_speaking()
        released = time.monotonic()
        wait_for(lambda: self.target.text() == scream, timeout=15, what="the text in the entry")
        took = time.monotonic() - released
        print(f"\n  release to text with a slow pattern: {took:.1f} s", flush=True)
        self.assertLess(took, 8)
        main = self.app.use("main")
        flagged = wait_for(lambda: main.execute_script(
            "return document.querySelector('[data-testid=row-slow]')?.textContent"), what="the entry flagged")
        self.assertEqual(flagged, "Too slow")

    def test_refused_key_shows_the_error_and_pastes_nothing(self):
        self.cloud_settings(push_to_talk=True)
        self.service.answer(status=401)
        history_before = len((stats(self.app) or {}).get("history", []))

        self.hold_hotkey_while_speaking()

        wait_pill_state(self.app, "error")
        title = self.app.use("pill").execute_script("return document.querySelector('.bv-pill').title")
        self.assertTrue(title.startswith("Deepgram error: HTTP 401 Unauthorized — "), title)
        self.assertEqual(len(self.service.requests), 1)
        # The error colour gives way to idle by itself.
        wait_pill_state(self.app, "idle", timeout=5)
        self.assertEqual(self.target.text(), "")
        self.assertEqual(clipboard(), BEFORE)
        self.assertEqual(len((stats(self.app) or {}).get("history", [])), history_before)

    def test_local_dictation_in_toggle_mode(self):
        set_settings(self.app, mode="local", pushToTalk=False, localWhisperModel="base.en", language="auto")
        status, model_path = self.app.invoke("pill", "get_whisper_model_path", {"model": "base.en"})
        self.assertEqual(status, "ok", model_path)
        os.makedirs(os.path.dirname(model_path), exist_ok=True)
        with open(model_path, "wb") as f:
            f.write(b"ggml stand-in model")
        self.whisper.answer(HEARD_LOCALLY)
        calls_before = len(self.whisper.calls())

        self.press_hotkey()
        wait_pill_state(self.app, "recording")
        self.assertEqual(pill_state(self.app), "recording", "a release does not stop in toggle mode")
        speak(self.speech)
        self.press_hotkey()

        wait_for(lambda: self.target.text() == WRITTEN_LOCALLY, timeout=15, what="local text in the entry")
        wait_for(lambda: clipboard() == BEFORE, what="the user's clipboard back")
        self.assertEqual(self.service.requests, [], "nothing went to the cloud")
        calls = self.whisper.calls()[calls_before:]
        self.assertEqual(len(calls), 1, calls)
        args = calls[0]
        audio = args[args.index("-f") + 1]
        self.assertEqual(args, ["-m", model_path, "-f", audio, "-l", "auto", "--output-json", "--no-prints",
                                "-of", os.path.splitext(audio)[0]])
        self.assertEqual(stats(self.app)["history"][0]["providerId"], "local")


    # -- what is sent: nothing for silence, the speech without its silence --

    def dictate_in_toggle_mode(self, played):
        self.press_hotkey()
        wait_pill_state(self.app, "recording")
        speak(played)
        self.press_hotkey()

    def test_silent_take_sends_nothing_and_pastes_nothing(self):
        self.cloud_settings(push_to_talk=False)
        self.service.answer(HEARD)
        history_before = len((stats(self.app) or {}).get("history", []))

        self.dictate_in_toggle_mode(silence_file(self.folder, 1.5))

        wait_for(lambda: pill_notice(self.app) == "Nothing heard", interval=0.02, what='"Nothing heard"')
        self.assertEqual(pill_state(self.app), "idle")
        wait_for(lambda: pill_notice(self.app) is None, timeout=5, what="the notice gone")
        self.assertEqual(self.service.requests, [])
        self.assertEqual(self.target.text(), "")
        self.assertEqual(clipboard(), BEFORE)
        self.assertEqual(len((stats(self.app) or {}).get("history", [])), history_before)

    def test_silence_around_the_speech_is_not_uploaded(self):
        self.cloud_settings(push_to_talk=False)
        self.service.answer(HEARD)

        self.dictate_in_toggle_mode(padded_file(self.folder, self.speech, 2))

        wait_for(lambda: self.target.text() == WRITTEN, timeout=15, what="corrected text in the entry")
        self.assertEqual(len(self.service.requests), 1)
        sent = wav_seconds(self.service.requests[0]["body"])
        with open(stats(self.app)["history"][0]["audioPath"], "rb") as f:
            recorded = wav_seconds(f.read())
        # Four seconds of silence were played, and half a second of it is kept.
        self.assertGreater(recorded - sent, 3.0, (recorded, sent))
        self.assertGreater(loudest_sample(self.service.requests[0]["body"]), 1000, "the speech was sent")

    # -- terminals ---------------------------------------------------------

    def dictate_into_terminal(self, program):
        self.cloud_settings(push_to_talk=True)
        self.service.answer(HEARD)
        terminal = TerminalTarget(self.folder, program, f"bv {program} target")
        self.addCleanup(terminal.close)
        terminal.focus()
        history_before = len((stats(self.app) or {}).get("history", []))
        self.hold_hotkey_while_speaking()
        # Made, then handed to the paste, then idle; the user's text comes
        # back on the clipboard only after the keys went.
        wait_for(lambda: len((stats(self.app) or {}).get("history", [])) > history_before, timeout=15,
                 what="the transcript")
        wait_pill_state(self.app, "idle")
        wait_for(lambda: clipboard() == BEFORE, what="the user's clipboard back")
        self.assertEqual(terminal.enter(), WRITTEN)

    def test_dictation_lands_in_xterms_line(self):
        self.dictate_into_terminal("xterm")

    def test_dictation_lands_in_a_vte_terminals_line(self):
        self.dictate_into_terminal("lxterminal")


if __name__ == "__main__":
    unittest.main()
