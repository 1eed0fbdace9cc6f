"""Pastes of the real program into a GTK entry of another program, with the
clipboard as xclip sees it."""
import subprocess
import unittest

from desktop_support import ProgramWithTarget, clipboard, copy, settle, wait_for, xdotool

EARLIER = "copied earlier"
# Restored about 220 ms after the command; this leaves room on a busy machine.
AFTER_RESTORE = 0.8


class Paste(ProgramWithTarget):
    def setUp(self):
        self.target.clear()
        copy(EARLIER)

    def paste(self, text, restore=True):
        return self.app.invoke("pill", "paste_to_active_app", {"text": text, "restorePrevious": restore})

    def wait_entry(self, text):
        wait_for(lambda: self.target.text() == text, timeout=5, what=f"entry shows {text!r}")

    def test_text_arrives_and_the_earlier_clipboard_comes_back(self):
        text = "Grüße — 世界, dictated"
        self.assertEqual(self.paste(text), ["ok", None])
        self.wait_entry(text)
        wait_for(lambda: clipboard() == EARLIER, what="earlier text restored")
        settle(AFTER_RESTORE)
        self.assertEqual(clipboard(), EARLIER)

    def test_without_restore_the_dictated_text_stays(self):
        self.assertEqual(self.paste("kept on the clipboard", restore=False), ["ok", None])
        self.wait_entry("kept on the clipboard")
        settle(AFTER_RESTORE)
        self.assertEqual(clipboard(), "kept on the clipboard")

    def test_empty_text_touches_nothing(self):
        self.assertEqual(self.paste(""), ["ok", None])
        settle(AFTER_RESTORE)
        self.assertEqual(clipboard(), EARLIER)
        self.assertEqual(self.target.changes[-1][1], "")

    def test_overlapping_pastes_leave_the_earlier_clipboard(self):
        both = self.app.use("pill").execute_async_script(
            "const done = arguments[0];"
            "const paste = (text) => window.borvantaVoice.invoke('paste_to_active_app', {text, restorePrevious: true});"
            "Promise.all([paste('first '), paste('second')]).then(done, (e) => done(String(e)));")
        self.assertEqual(both, [None, None])
        self.wait_entry("first second")
        settle(AFTER_RESTORE)
        self.assertEqual(clipboard(), EARLIER)

    def test_line_ends_and_nuls_are_pasted_and_the_earlier_clipboard_comes_back(self):
        # The clipboard reads "\r" back as "\n" and stops at a NUL; neither
        # may pass for another program's text.
        for text in ["one\rtwo", "one\r\ntwo\r\n", "one\u0000two"]:
            with self.subTest(text=text):
                self.target.clear()
                self.assertEqual(self.paste(text), ["ok", None])
                wait_for(lambda: "one" in self.target.text() and "two" in self.target.text(), timeout=5,
                         what=f"entry shows {text!r}")
                wait_for(lambda: clipboard() == EARLIER, what="earlier text restored")
                settle(AFTER_RESTORE)
                self.assertEqual(clipboard(), EARLIER)

    def test_a_copy_made_before_the_restore_is_kept(self):
        self.assertEqual(self.paste("dictated"), ["ok", None])
        self.wait_entry("dictated")
        copy("copied by the user")
        settle(AFTER_RESTORE)
        self.assertEqual(clipboard(), "copied by the user")

    def test_a_held_shift_does_not_turn_the_paste_into_another_shortcut(self):
        xdotool("keydown", "shift")
        try:
            self.assertEqual(self.paste("while shift is held"), ["ok", None])
            self.wait_entry("while shift is held")
        finally:
            xdotool("keyup", "shift")

    def test_layout_without_a_v_key(self):
        v = next(line.split()[1] for line in
                 subprocess.run(["xmodmap", "-pke"], capture_output=True, text=True).stdout.splitlines()
                 if line.split()[3:5] == ["v", "V"])
        subprocess.run(["xmodmap", "-e", f"keycode {v} = w W"], check=True)
        try:
            settle(0.2)
            self.assertEqual(self.paste("no v key"), ["ok", None])
            self.wait_entry("no v key")
        finally:
            subprocess.run(["xmodmap", "-e", f"keycode {v} = v V"], check=True)

    def test_paste_text_only_copies(self):
        self.assertEqual(self.app.invoke("pill", "paste_text", {"text": "only copied"}), ["ok", None])
        self.assertEqual(clipboard(), "only copied")
        settle(AFTER_RESTORE)
        self.assertEqual(clipboard(), "only copied")
        self.assertEqual(self.target.text(), "")


if __name__ == "__main__":
    unittest.main()
