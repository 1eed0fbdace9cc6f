"""Closing the real program in the middle of a recording leaves a complete file.

Runs under scripts/with-desktop.sh and scripts/with-pulseaudio.sh: the
recording comes from the default virtual microphone, fed with speech.
"""
import os
import struct
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from selenium.common.exceptions import WebDriverException  # noqa: E402

from harness import App, Home  # noqa: E402


def speech_file(folder):
    """Speech at the default virtual microphone's rate, stereo as its sink takes it."""
    spoken = os.path.join(folder, "spoken.wav")
    played = os.path.join(folder, "played.wav")
    subprocess.run(["espeak-ng", "-w", spoken, "hello world, this is a recording test"], check=True)
    subprocess.run(["sox", spoken, "-r", "44100", "-c", "2", "-b", "16", played], check=True)
    return played


def soxi(path, flag):
    return subprocess.run(["soxi", flag, path], check=True, capture_output=True, text=True).stdout.strip()


class ExitMidRecording(unittest.TestCase):
    def test_closing_the_main_window_finalises_the_recording(self):
        home = Home()
        folder = tempfile.mkdtemp(prefix="bv-speech-")
        app = App(home)
        try:
            played = speech_file(folder)
            self.assertEqual(app.invoke("main", "start_recording", {"deviceId": None})[0], "ok")
            # Blocks until the speech has been played into the microphone.
            subprocess.run(["paplay", "-d", "vmic_sink", played], check=True)

            button = app.use("main").find_element("css selector", "[data-testid=titlebar-close]")
            try:
                button.click()
            except WebDriverException:
                pass  # the session ends with the program
            self.assertEqual(app.wait_exit(), 0)
        finally:
            app.quit()

        try:
            recordings = os.path.join(home.data, "dev.quorbentide.voice", "recordings")
            files = os.listdir(recordings)
            self.assertEqual(len(files), 1, files)
            path = os.path.join(recordings, files[0])
            with open(path, "rb") as f:
                header = f.read(44)
            size = os.path.getsize(path)
            riff_size, = struct.unpack_from("<I", header, 4)
            data_size, = struct.unpack_from("<I", header, 40)
            self.assertEqual((riff_size, data_size), (size - 8, size - 44))
            self.assertEqual((soxi(path, "-c"), soxi(path, "-b"), soxi(path, "-r")), ("1", "16", "44100"))
            # Everything spoken is in the file, not just a buffer's worth.
            self.assertGreater(float(soxi(path, "-D")), 2.0)
        finally:
            home.remove()
            subprocess.run(["rm", "-rf", folder], check=False)


if __name__ == "__main__":
    unittest.main()
