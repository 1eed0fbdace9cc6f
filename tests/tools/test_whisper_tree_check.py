"""The check of the whisper.cpp tree the shipped engine is built from
(scripts/check-whisper-tree.py), on a small tree laid out like the npm
package's: a pristine one passes, each kind of change is named."""
import json
import os
import shutil
import subprocess
import tempfile
import unittest

CHECK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "scripts", "check-whisper-tree.py")


def lay_out(root):
    tree = os.path.join(root, "cpp", "whisper.cpp")
    files = {
        "package.json": json.dumps({"name": "nodejs-whisper", "version": "0.3.1"}),
        "cpp/whisper.cpp/CMakeLists.txt": 'project("whisper.cpp" VERSION 1.9.1)\n',
        "cpp/whisper.cpp/bindings/javascript/package.json": json.dumps({"version": "1.9.1"}),
        "cpp/whisper.cpp/ggml/CMakeLists.txt":
            "set(GGML_VERSION_MAJOR 0)\nset(GGML_VERSION_MINOR 15)\nset(GGML_VERSION_PATCH 1)\n",
        "cpp/whisper.cpp/LICENSE": "MIT License\n\nCopyright (c) 2023-2026 The ggml authors\n",
        "cpp/whisper.cpp/src/whisper.cpp": "// the library\n",
    }
    for relative, text in files.items():
        path = os.path.join(root, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write(text)
    return tree


class WhisperTreeCheck(unittest.TestCase):
    def check(self, root):
        return subprocess.run(["/usr/bin/python3", CHECK, root, "nodejs-whisper", "0.3.1", "1.9.1", "0.15.1"],
                              capture_output=True, text=True)

    def test_pristine_passes_and_each_change_is_named(self):
        def write(relative, data):
            def change(root):
                path = os.path.join(root, relative)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "wb") as f:
                    f.write(data)
            return change
        cases = [
            ("another engine version", write("cpp/whisper.cpp/CMakeLists.txt", b'project("whisper.cpp" VERSION 1.9.2)'),
             "CMakeLists.txt does not declare whisper.cpp 1.9.1"),
            ("another ggml", write("cpp/whisper.cpp/ggml/CMakeLists.txt", b"set(GGML_VERSION_MINOR 16)"),
             "ggml is ?.16.?, not 0.15.1"),
            ("another package", write("package.json", b'{"name": "nodejs-whisper", "version": "0.3.2"}'),
             "package.json names nodejs-whisper@0.3.2"),
            ("a licence changed", write("cpp/whisper.cpp/LICENSE", b"GPL"), "LICENSE is not the MIT licence"),
            ("an object file", write("cpp/whisper.cpp/src/whisper.o", b""), "file src/whisper.o"),
            ("an executable without a suffix", write("cpp/whisper.cpp/bin/tool", b"\x7fELF\x02"), "file bin/tool"),
            ("a patch left behind", write("cpp/whisper.cpp/src/whisper.cpp.orig", b""), "file src/whisper.cpp.orig"),
            ("a build folder", write("cpp/whisper.cpp/build/x.txt", b""), "folder build"),
        ]
        with tempfile.TemporaryDirectory() as pristine:
            lay_out(pristine)
            self.assertEqual(self.check(pristine).returncode, 0, self.check(pristine).stderr)
        for what, change, named in cases:
            with self.subTest(what), tempfile.TemporaryDirectory() as root:
                lay_out(root)
                change(root)
                result = self.check(root)
                self.assertEqual(result.returncode, 1, what)
                self.assertIn(named, result.stderr)


if __name__ == "__main__":
    unittest.main()
