"""The faults a desktop meets, made on purpose: a speech service that
misbehaves, an audio server or a microphone that goes away, a Secret Service
that is locked or gone, a clipboard owner that will not let go, a disk that
fills, and what is left of a recording afterwards.

Runs under scripts/with-desktop.sh, scripts/with-keyring.sh --keep-display
and scripts/with-pulseaudio.sh, like the dictation tests.
"""
import http.server
import os
import signal
import socket
import struct
import subprocess
import threading
import time

from dictation_support import wait_for

# -- the speech service's faults ---------------------------------------------
# Each is called by the stand-in service's handler once it has read the
# request, in place of its reply.


def hang_until(released):
    """Answers nothing until `released` is set (or long after any time limit)."""
    def fault(handler):
        released.wait(300)
        handler.close_connection = True
    return fault


def cut_body(handler):
    """Promises a whole JSON reply, sends its first bytes and hangs up."""
    handler.send_response(200)
    handler.send_header("Content-Type", "application/json")
    handler.send_header("Content-Length", "4096")
    handler.end_headers()
    handler.wfile.write(b'{"results": {"channels": [{"alternatives": [{"transcript": "half')
    handler.wfile.flush()
    hang_up(handler)


HTML_500 = (b"<!DOCTYPE html>\n<html><head><title>500 Internal Server Error</title></head>\n"
            b"<body><h1>Internal Server Error</h1><p>The server encountered an internal error.</p></body></html>\n")


def html_500(handler):
    """A proxy's error page instead of the service's JSON."""
    handler.send_response(500)
    handler.send_header("Content-Type", "text/html; charset=utf-8")
    handler.send_header("Content-Length", str(len(HTML_500)))
    handler.end_headers()
    handler.wfile.write(HTML_500)


def hang_up(handler):
    """Closes the connection without another byte."""
    handler.close_connection = True
    try:
        handler.connection.shutdown(socket.SHUT_RDWR)
    except OSError:
        pass


# -- recordings ----------------------------------------------------------------

def recordings_folder(home):
    return os.path.join(home.data, "dev.quorbentide.voice", "recordings")


def recordings(home):
    folder = recordings_folder(home)
    try:
        return {os.path.join(folder, name) for name in os.listdir(folder) if name.endswith(".wav")}
    except FileNotFoundError:
        return set()


def wav_sizes_agree(path):
    """Whether the RIFF and data sizes in the header match the file's length."""
    with open(path, "rb") as f:
        header = f.read(44)
    size = os.path.getsize(path)
    riff_size, = struct.unpack_from("<I", header, 4)
    data_size, = struct.unpack_from("<I", header, 40)
    return (riff_size, data_size) == (size - 8, size - 44)


# -- the audio server ----------------------------------------------------------

# The same server and virtual microphones scripts/with-pulseaudio.sh starts.
PULSE_COMMAND = [
    "pulseaudio", "--daemonize=no", "--exit-idle-time=-1", "--disallow-exit", "-n",
    "--load=module-native-protocol-unix auth-anonymous=1",
    "--load=module-null-sink sink_name=vmic_sink rate=44100 channels=2 norewinds=1"
    " sink_properties=device.description=VirtualMicSink",
    "--load=module-remap-source source_name=vmic master=vmic_sink.monitor"
    " source_properties=device.description=VirtualMic",
    "--load=module-null-sink sink_name=vmic2_sink rate=48000 channels=2 norewinds=1"
    " sink_properties=device.description=SecondMicSink",
    "--load=module-remap-source source_name=vmic2 master=vmic2_sink.monitor"
    " source_properties=device.description=SecondMic",
]


def pactl(*args):
    return subprocess.run(["pactl", *args], capture_output=True, text=True, timeout=10)


def audio_server_pid():
    with open(os.path.join(os.environ["XDG_RUNTIME_DIR"], "pulse", "pid")) as f:
        return int(f.read().strip())


class AudioServers:
    """Ends the running audio server and starts another in its place; the
    ones started here end with the test class."""

    def __init__(self):
        self.started = []

    def kill_current(self):
        pid = audio_server_pid()
        os.kill(pid, signal.SIGKILL)
        wait_for(lambda: pactl("info").returncode != 0, what="the audio server gone")

    def start_again(self):
        log = open(os.path.join(os.environ["XDG_RUNTIME_DIR"], "pulse-again.log"), "ab")
        self.started.append(subprocess.Popen(PULSE_COMMAND, stdout=log, stderr=log))
        log.close()
        wait_for(lambda: pactl("info").returncode == 0, what="the audio server back")
        use_first_microphone()

    def stop(self):
        for process in self.started:
            process.kill()
            process.wait()


def use_first_microphone():
    pactl("set-default-sink", "vmic_sink")
    pactl("set-default-source", "vmic")


def module_of_source(name):
    """The index of the module that made the source `name`."""
    out = pactl("list", "short", "modules").stdout
    for line in out.splitlines():
        fields = line.split("\t")
        if len(fields) > 2 and fields[1] == "module-remap-source" and f"source_name={name} " in fields[2] + " ":
            return fields[0]
    raise AssertionError(f"no module made the source {name}: {out}")


# -- the Secret Service ----------------------------------------------------------

LOGIN_COLLECTION = "/org/freedesktop/secrets/collection/login"


def bus_name_owner_pid(name):
    out = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                          "/org/freedesktop/DBus", "org.freedesktop.DBus.GetConnectionUnixProcessID",
                          f"string:{name}"], capture_output=True, text=True, timeout=10).stdout
    words = out.split()
    return int(words[words.index("uint32") + 1]) if "uint32" in words else None


class Keyring:
    """The session's gnome-keyring: locked and unlocked with its password
    ("ci", scripts/with-keyring.sh), ended and started again on the same
    keyring files. A daemon started here ends with the test class."""

    def __init__(self):
        self.started = []

    def lock(self):
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.secrets",
                        "/org/freedesktop/secrets", "org.freedesktop.Secret.Service.Lock",
                        f"array:objpath:{LOGIN_COLLECTION}"], capture_output=True, check=True, timeout=10)

    def unlock(self):
        # Unlocking a running keyring takes a prompt; one started again with
        # the password unlocks at once, as at a login.
        self.kill()
        self.start_again()

    def kill(self):
        pid = bus_name_owner_pid("org.freedesktop.secrets")
        os.kill(pid, signal.SIGKILL)
        wait_for(lambda: bus_name_owner_pid("org.freedesktop.secrets") is None, what="the Secret Service gone")

    def start_again(self):
        subprocess.run(["gnome-keyring-daemon", "--unlock", "--components=secrets"], input=b"ci\n",
                       capture_output=True, check=True, timeout=10)
        self.started.append(wait_for(lambda: bus_name_owner_pid("org.freedesktop.secrets"),
                                     what="the Secret Service back"))

    def stop(self):
        for pid in self.started:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass


def stored_key(record_id):
    name = f"provider:{record_id}"
    out = subprocess.run(["secret-tool", "lookup", "service", "borvanta-voice", "username", name,
                          "target", f"{name}.borvanta-voice"], capture_output=True, timeout=10)
    return out.stdout.decode() if out.returncode == 0 else None


# -- the clipboard ---------------------------------------------------------------

CLIPBOARD_HOLDER = r'''
import sys
import gi
gi.require_version("Gdk", "3.0")
gi.require_version("Gtk", "3.0")
from gi.repository import Gdk, GLib, Gtk
# Owns the clipboard with its own text and takes it back each time another
# program takes it, as a misbehaving clipboard tool does.
text = sys.argv[1]
clipboard = Gtk.Clipboard.get(Gdk.SELECTION_CLIPBOARD)
def take(*_):
    if clipboard.wait_for_text() != text:
        clipboard.set_text(text, -1)
        clipboard.store()
clipboard.connect("owner-change", lambda *_: GLib.idle_add(take))
clipboard.set_text(text, -1)
print("ready", flush=True)
Gtk.main()
'''


class ClipboardHolder:
    """Another program that holds the clipboard and will not give it up."""

    def __init__(self, text):
        self.process = subprocess.Popen(["/usr/bin/python3", "-c", CLIPBOARD_HOLDER, text],
                                        stdout=subprocess.PIPE, text=True)
        if self.process.stdout.readline().strip() != "ready":
            raise AssertionError("the clipboard holder did not start")

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.process.stdout.close()


def copy_from_process(text):
    """Copies as xclip does, and returns the xclip process that serves the text."""
    process = subprocess.Popen(["xclip", "-i", "-selection", "clipboard", "-quiet"], stdin=subprocess.PIPE,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    process.stdin.write(text.encode())
    process.stdin.close()
    return process


# -- the model download ----------------------------------------------------------

class ModelServer:
    """A loopback model repository: every model is `size` bytes of zeros."""

    def __init__(self, size):
        server_self = self
        self.size = size

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                self.send_response(200)
                self.send_header("Content-Type", "application/octet-stream")
                self.send_header("Content-Length", str(server_self.size))
                self.end_headers()
                block = bytes(64 * 1024)
                left = server_self.size
                try:
                    while left > 0:
                        self.wfile.write(block[:min(left, len(block))])
                        left -= min(left, len(block))
                except OSError:
                    pass  # the program gave up on the download

            def log_message(self, *args):
                pass

        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    @property
    def root(self):
        return f"http://127.0.0.1:{self.server.server_address[1]}/repo"

    def close(self):
        self.server.shutdown()
        self.server.server_close()


def mount_small_disk(folder, size):
    """A tmpfs of `size` over `folder`; False when this machine will not mount one."""
    os.makedirs(folder, exist_ok=True)
    done = subprocess.run(["mount", "-t", "tmpfs", "-o", f"size={size}", "tmpfs", folder], capture_output=True)
    return done.returncode == 0


def unmount(folder):
    for _ in range(50):
        if subprocess.run(["umount", folder], capture_output=True).returncode == 0:
            return
        time.sleep(0.1)
    subprocess.run(["umount", "-l", folder], capture_output=True)
