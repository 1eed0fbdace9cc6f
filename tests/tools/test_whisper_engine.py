"""The shipped whisper.cpp engine as built for this machine: it starts from
its own folder, and of its CPU backends ggml loads one that uses what this
processor has (AVX2, AVX-512) rather than the baseline one."""
import os
import re
import subprocess
import sys
import tempfile
import unittest

# The engine as built for this machine, built now if it is not in the cache yet.
ENGINE = os.path.join(subprocess.run([os.environ["BV_WHISPER_ENGINE_SCRIPT"]], capture_output=True, text=True,
                                     check=True).stdout.strip().splitlines()[-1], "whisper-cli")
FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "fixtures")
# Backends that use AVX2, and those that use AVX-512, by ggml's names for them.
AVX2 = {"haswell", "skylakex", "icelake", "cascadelake", "cooperlake", "cannonlake", "alderlake",
        "sapphirerapids", "zen4"}
AVX512 = {"skylakex", "icelake", "cascadelake", "cooperlake", "cannonlake", "sapphirerapids", "zen4"}


def cpu_flags():
    with open("/proc/cpuinfo") as f:
        for line in f:
            if line.startswith("flags"):
                return set(line.split(":", 1)[1].split())
    return set()


class ShippedEngine(unittest.TestCase):
    def test_runs_with_the_backend_this_processor_can_use_best(self):
        with tempfile.TemporaryDirectory() as work:
            model = os.path.join(work, "model.bin")
            subprocess.run([sys.executable, os.path.join(FIXTURES, "make_whisper_model.py"), model], check=True)
            wav = os.path.join(work, "tone.wav")
            subprocess.run(["sox", "-n", "-r", "16000", "-c", "1", "-b", "16", wav, "synth", "1", "sine", "440"],
                           check=True)
            env = {k: v for k, v in os.environ.items() if k != "LD_LIBRARY_PATH"}
            run = subprocess.run([ENGINE, "-m", model, "-f", wav, "-l", "en", "--output-json",
                                  "-of", os.path.join(work, "out")], capture_output=True, text=True, env=env,
                                 timeout=60)
            self.assertEqual(run.returncode, 0, run.stderr)
            self.assertTrue(os.path.isfile(os.path.join(work, "out.json")))
        loaded = re.search(r"loaded CPU backend from .*libggml-cpu-(\w+)\.so", run.stderr)
        self.assertIsNotNone(loaded, run.stderr)
        flags = cpu_flags()
        if "avx512f" in flags:
            self.assertIn(loaded.group(1), AVX512)
        elif "avx2" in flags:
            self.assertIn(loaded.group(1), AVX2 - AVX512)


if __name__ == "__main__":
    unittest.main()
