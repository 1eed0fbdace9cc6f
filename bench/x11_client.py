"""Finds a program's windows and reads their pixels straight from the X server.

A tiny client of the X11 wire protocol over the display's local socket. The
benchmark polls every 15 ms while the measured program starts; starting
xdotool or a capture tool for each poll costs about 14 ms of CPU apiece on
a 2-core machine and would slow the very start-up being timed. One
persistent connection answers a window search or a capture in a
millisecond or two. It speaks just enough of the protocol for that, and
expects a server without access control (as the benchmark's private Xvfb
is).
"""
import os
import re
import socket
import struct

_GET_WINDOW_ATTRIBUTES = 3
_GET_GEOMETRY = 14
_QUERY_TREE = 15
_INTERN_ATOM = 16
_GET_PROPERTY = 20
_GET_IMAGE = 73

_Z_PIXMAP = 2
_IS_VIEWABLE = 2
_ATOM_WM_NAME = 39


class XError(Exception):
    """The server refused a request (for example, the window is gone)."""


def _socket_path(display):
    if not display:
        raise ValueError("DISPLAY is not set")
    match = re.fullmatch(r"(?:unix)?:(\d+)(?:\.\d+)?", display)
    if not match:
        raise ValueError(f"only a local display is supported, not {display!r}")
    return f"/tmp/.X11-unix/X{match.group(1)}"


def _pad(data):
    return data + b"\0" * (-len(data) % 4)


class Connection:
    def __init__(self, display=None):
        self._sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._sock.connect(_socket_path(display or os.environ.get("DISPLAY")))
        self._sequence = 0
        # Little-endian, protocol 11.0, no authorization.
        self._sock.sendall(struct.pack("<BxHHHHxx", 0x6C, 11, 0, 0, 0))
        status, reason_length, _, _, extra = struct.unpack("<BBHHH", self._read(8))
        setup = self._read(extra * 4)
        if status != 1:
            reason = setup[:reason_length].decode(errors="replace") if status == 0 else "auth"
            raise ConnectionError(f"the X server refused the connection: {reason}")
        vendor_length, = struct.unpack_from("<H", setup, 16)
        format_count = setup[21]
        screens = 32 + len(_pad(b"\0" * vendor_length)) + 8 * format_count
        self.root, = struct.unpack_from("<I", setup, screens)
        self._net_wm_pid = self._intern(b"_NET_WM_PID")
        self._net_wm_name = self._intern(b"_NET_WM_NAME")
        self._net_client_list = self._intern(b"_NET_CLIENT_LIST")

    def close(self):
        self._sock.close()

    def _read(self, size):
        # Captures run to megabytes: read into one buffer rather than join chunks.
        buffer = bytearray(size)
        view = memoryview(buffer)
        while view:
            got = self._sock.recv_into(view)
            if not got:
                raise ConnectionError("the X server closed the connection")
            view = view[got:]
        return buffer

    def _send(self, requests):
        """Sends requests in one write; returns their sequence numbers."""
        self._sock.sendall(b"".join(requests))
        first = self._sequence + 1
        self._sequence += len(requests)
        return [(first + i) & 0xFFFF for i in range(len(requests))]

    def _replies(self, sequences):
        """(header, body) of each reply in request order; None where the server refused."""
        pending = set(sequences)
        found = {}
        while pending:
            head = self._read(32)
            kind, _, seq = struct.unpack_from("<BBH", head)
            if kind == 0:
                if seq in pending:
                    found[seq] = None
                    pending.discard(seq)
            elif kind == 1:
                body = self._read(struct.unpack_from("<I", head, 4)[0] * 4)
                if seq in pending:
                    found[seq] = (head, body)
                    pending.discard(seq)
            # Anything else is an event nobody here asked for.
        return [found[s] for s in sequences]

    def _batch(self, requests):
        return self._replies(self._send(requests)) if requests else []

    def _intern(self, name):
        request = struct.pack("<BBHHxx", _INTERN_ATOM, 0, 2 + len(_pad(name)) // 4, len(name))
        (head, _), = self._batch([request + _pad(name)])
        return struct.unpack_from("<I", head, 8)[0]

    def _candidate_windows(self):
        """The window manager's client list, or else every window on the screen.

        The list is one request; walking the tree takes a few milliseconds,
        as a reparenting window manager keeps a hundred windows or more.
        """
        clients, = self._properties([self.root], self._net_client_list, 4096)
        if clients:
            return list(struct.unpack(f"<{len(clients) // 4}I", clients))
        windows, level = [], [self.root]
        while level:
            replies = self._batch([struct.pack("<BxHI", _QUERY_TREE, 2, w) for w in level])
            level = []
            for reply in replies:
                if reply:
                    head, body = reply
                    count, = struct.unpack_from("<H", head, 16)
                    level.extend(struct.unpack_from(f"<{count}I", body))
            windows.extend(level)
        return windows

    def _properties(self, windows, prop, length):
        requests = [struct.pack("<BBHIIIII", _GET_PROPERTY, 0, 6, w, prop, 0, 0, length)
                    for w in windows]
        values = []
        for reply in self._batch(requests):
            if not reply or reply[0][1] == 0:  # refused, or no such property
                values.append(None)
                continue
            head, body = reply
            item_count, = struct.unpack_from("<I", head, 16)
            values.append(bytes(body[:item_count * head[1] // 8]))
        return values

    def find_windows(self, pid, title):
        """Mapped windows of process `pid` whose title is exactly `title`."""
        windows = self._candidate_windows()
        pids = self._properties(windows, self._net_wm_pid, 1)
        owned = [w for w, p in zip(windows, pids) if p and struct.unpack("<I", p[:4])[0] == pid]
        attributes = self._batch(
            [struct.pack("<BxHI", _GET_WINDOW_ATTRIBUTES, 2, w) for w in owned])
        mapped = [w for w, a in zip(owned, attributes) if a and a[0][26] == _IS_VIEWABLE]
        names = self._properties(mapped, self._net_wm_name, 256)
        legacy = self._properties(mapped, _ATOM_WM_NAME, 256)
        wanted = title.encode()
        return [w for w, n, old in zip(mapped, names, legacy) if (n or old) == wanted]

    def image(self, window):
        """(width, height, pixel bytes) of a window's current contents."""
        geometry, = self._batch([struct.pack("<BxHI", _GET_GEOMETRY, 2, window)])
        if not geometry:
            raise XError("the window is gone")
        width, height = struct.unpack_from("<HH", geometry[0], 16)
        reply, = self._batch([
            struct.pack("<BBHIhhHHI", _GET_IMAGE, _Z_PIXMAP, 5, window, 0, 0, width, height,
                        0xFFFFFFFF)
        ])
        if not reply:
            raise XError("the window cannot be captured (not mapped?)")
        return width, height, reply[1]

