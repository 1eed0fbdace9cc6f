"""Installing an update with the real program: a loopback release host
serves a manifest and a stand-in installer signed at test time by minisign.
A tampered installer is refused and the program keeps running; a good one
is started detached from a private folder with --relaunch, and the program
ends with exit code 0."""
import base64
import http.server
import json
import os
import subprocess
import tempfile
import threading
import time
import unittest

import harness
from harness import App, Home, wait_for

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "../.."))


class ReleaseHost:
    def __init__(self):
        self.files = {}
        files = self.files

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                body = files.get(self.path)
                self.send_response(200 if body is not None else 404)
                self.send_header("Content-Length", str(len(body or b"")))
                self.end_headers()
                self.wfile.write(body or b"")

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def url(self, path):
        return f"http://127.0.0.1:{self.server.server_address[1]}{path}"

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class UpdateHome(Home):
    def __init__(self, extra):
        super().__init__()
        self.extra = extra

    def env(self):
        env = super().env()
        env.update(self.extra)
        return env


class InstallUpdate(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="bv-update-")
        self.key, self.pub = os.path.join(self.dir, "k.key"), os.path.join(self.dir, "k.pub")
        subprocess.run(["minisign", "-G", "-W", "-p", self.pub, "-s", self.key],
                       stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, check=True)
        self.tmp = os.path.join(self.dir, "tmp")
        os.makedirs(self.tmp)
        self.marker = os.path.join(self.dir, "marker")
        self.installer = ("#!/bin/sh\n"
                          f"{{ echo \"$@\"; stat -c %a \"$(dirname \"$0\")\"; }} >'{self.marker}.part'\n"
                          f"mv '{self.marker}.part' '{self.marker}'\n").encode()
        self.host = ReleaseHost()
        with open(self.pub, "rb") as f:
            pubkey = base64.b64encode(f.read()).decode()
        self.home = UpdateHome({"BORVANTA_VOICE_UPDATE_ENDPOINT": self.host.url("/voice/latest.json"),
                                "BORVANTA_VOICE_UPDATE_PUBKEY": pubkey,
                                "TMPDIR": self.tmp})
        self.app = None

    def tearDown(self):
        if self.app:
            self.app.quit()
        self.host.close()
        self.home.remove()
        subprocess.run(["rm", "-rf", self.dir], check=False)

    def publish(self, served, signed):
        path = os.path.join(self.dir, "installer.run")
        with open(path, "wb") as f:
            f.write(signed)
        subprocess.run(["minisign", "-S", "-s", self.key, "-m", path], stdin=subprocess.DEVNULL,
                       stdout=subprocess.DEVNULL, check=True)
        with open(path + ".minisig") as f:
            signature = f.read()
        self.host.files["/dl/installer.run"] = served
        self.host.files["/voice/latest.json"] = json.dumps({
            "version": "0.2.0", "notes": "Test", "pub_date": "2026-12-01T10:00:00Z",
            "platforms": {"linux-x86_64": {"url": self.host.url("/dl/installer.run"), "signature": signature}},
        }).encode()

    def test_refuses_a_tampered_installer_then_installs_a_good_one(self):
        self.publish(served=self.installer, signed=self.installer)
        self.app = App(self.home)
        self.assertEqual(self.app.invoke("main", "check_for_update"),
                         ["ok", {"version": "0.2.0", "current_version": "0.1.0", "body": "Test"}])

        self.publish(served=self.installer.replace(b"echo", b"ECHO"), signed=self.installer)
        self.assertEqual(self.app.invoke("main", "install_update"),
                         ["error", "The signature verification failed"])
        self.assertIsNone(self.app.process.poll(), "a refused update leaves the program running")
        self.assertEqual(os.listdir(self.tmp), [], "nothing written for a refused update")
        self.assertFalse(os.path.exists(self.marker))

        self.publish(served=self.installer, signed=self.installer)
        pid = self.app.process.pid
        # The reply never comes: the program ends instead.
        self.app.use("main").execute_script("window.borvantaVoice.invoke('install_update', {}); return true;")
        self.assertEqual(self.app.wait_exit(timeout=30), 0)
        wait_for(lambda: os.path.exists(self.marker), timeout=10, what="the installer's marker")
        with open(self.marker) as f:
            args, mode = f.read().split("\n")[:2]
        self.assertEqual(args, f"--relaunch --wait-pid {pid}")
        self.assertEqual(mode, "700")


    def test_the_installed_program_replaces_itself_and_comes_back(self):
        """The whole way: the per-user installer of this build is installed
        into the test HOME; that program downloads a higher version's
        installer, which waits for it to end, swaps and relaunches."""
        build = os.path.dirname(os.path.abspath(harness.BINARY))
        stage = os.path.join(self.dir, "stage")
        subprocess.run(["cmake", "--install", build, "--prefix", stage, "--strip"],
                       stdout=subprocess.DEVNULL, check=True)
        runs = {}
        for version in ("0.1.0", "0.2.0"):
            with open(os.path.join(stage, "share", "test-version"), "w") as f:
                f.write(version)
            runs[version] = os.path.join(self.dir, f"borvanta-voice-{version}-linux-x86_64.run")
            subprocess.run([os.path.join(REPO, "packaging/linux/make-run.sh"), "--stage", stage,
                            "--version", version, "--out", runs[version]], check=True)
        env = self.home.env()
        subprocess.run(["sh", runs["0.1.0"]], env=env, stdout=subprocess.DEVNULL, check=True)
        installed = os.path.join(self.home.root, ".local/lib/borvanta-voice")
        with open(runs["0.2.0"], "rb") as f:
            v2 = f.read()
        self.publish(served=v2, signed=v2)

        harness.BINARY, built = os.path.join(self.home.root, ".local/bin/borvanta-voice"), harness.BINARY
        try:
            self.app = App(self.home)
        finally:
            harness.BINARY = built
        self.app.use("main").execute_script("window.borvantaVoice.invoke('install_update', {}); return true;")
        self.assertEqual(self.app.wait_exit(timeout=60), 0)

        def new_version_in_place():
            try:
                with open(os.path.join(installed, "share/test-version")) as f:
                    return f.read() == "0.2.0"
            except OSError:
                return False
        wait_for(new_version_in_place, timeout=30, what="the higher version in place")
        program = os.path.join(self.home.root, ".local/bin/borvanta-voice")
        relaunched = wait_for(
            lambda: subprocess.run(["pgrep", "-f", "-x", program], capture_output=True, text=True).stdout.split(),
            timeout=15, what="the relaunched program")
        for pid in relaunched:
            subprocess.run(["kill", pid], check=False)
        self.assertEqual([n for n in os.listdir(self.tmp) if n.startswith("borvanta-voice-update-")], [],
                         "the installer's private folder is removed")


if __name__ == "__main__":
    unittest.main()
