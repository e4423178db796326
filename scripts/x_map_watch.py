"""Watches an X server for the first top-level window to be mapped, and says when.

Speaks the X11 protocol itself over the display's local socket (no library to
install): it selects SubstructureNotify on the root window, waits for the server
to confirm the selection, and from then on every MapNotify of a child of the root
reaches it the moment the server maps the window; a window counts when its
_NET_WM_PID names the process watched for. Meant for an Xvfb of the scripts' own,
started without access control."""

import select
import socket
import struct
import time

_SUBSTRUCTURE_NOTIFY = 1 << 19
_CW_EVENT_MASK = 1 << 11
_CHANGE_WINDOW_ATTRIBUTES = 2
_INTERN_ATOM = 16
_GET_PROPERTY = 20
_GET_INPUT_FOCUS = 43
_CARDINAL = 6
_MAP_NOTIFY = 19
_ERROR, _REPLY = 0, 1


class MapWatch:
    """Connected and listening once constructed: start the program after that."""

    def __init__(self, display, timeout=10):
        number = display.lstrip(":").split(".")[0]
        self._sock = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
        self._sock.settimeout(timeout)
        self._sock.connect(f"/tmp/.X11-unix/X{number}")
        self._buffer = b""
        # Little-endian, protocol 11.0, no authorisation.
        self._sock.sendall(struct.pack("<BxHHHHxx", ord("l"), 11, 0, 0, 0))
        head = self._read(8)
        if head[0] != 1:
            reason = self._read(struct.unpack_from("<H", head, 6)[0] * 4)[: head[1]]
            raise RuntimeError(f"X server {display} refused the watcher: {reason.decode()}")
        setup = self._read(struct.unpack_from("<H", head, 6)[0] * 4)
        vendor_length, _, _, formats = struct.unpack_from("<HHBB", setup, 16)
        screens = 32 + (vendor_length + 3) // 4 * 4 + 8 * formats
        root = struct.unpack_from("<I", setup, screens)[0]
        self._sock.sendall(struct.pack("<BxHIII", _CHANGE_WINDOW_ATTRIBUTES, 4, root,
                                       _CW_EVENT_MASK, _SUBSTRUCTURE_NOTIFY))
        self._events = []
        # A round trip: once its reply is in, the selection is in force.
        if self._request(struct.pack("<BxH", _GET_INPUT_FOCUS, 1)) is None:
            raise RuntimeError(f"X server {display} refused the root's events")
        name = b"_NET_WM_PID"
        reply = self._request(struct.pack("<BBHHxx", _INTERN_ATOM, 0, 2 + (len(name) + 3) // 4,
                                          len(name)) + name + b"\0" * (-len(name) % 4))
        self._pid_atom = struct.unpack_from("<I", reply, 8)[0]
        self._sock.setblocking(False)
        self._stamp = time.monotonic()

    def _request(self, data):
        """Sends one request and returns its reply (None for an error); events that
        come first are kept for first_map."""
        self._sock.sendall(data)
        while True:
            packet = self._packet()
            if packet[0] == _ERROR:
                return None
            if packet[0] == _REPLY:
                # Events read along with the reply are kept too, stamped as now.
                while len(self._buffer) >= 32:
                    self._events.append((self._packet(), time.monotonic()))
                return packet
            self._events.append((packet, time.monotonic()))

    def _window_pid(self, window):
        self._sock.setblocking(True)
        try:
            reply = self._request(struct.pack("<BxHIIIII", _GET_PROPERTY, 6, window,
                                              self._pid_atom, _CARDINAL, 0, 1))
        finally:
            self._sock.setblocking(False)
        if reply is None or reply[1] != 32 or struct.unpack_from("<I", reply, 16)[0] < 1:
            return None
        return struct.unpack_from("<I", reply, 32)[0]

    def _read(self, count):
        while len(self._buffer) < count:
            chunk = self._sock.recv(4096)
            if not chunk:
                raise RuntimeError("the X server closed the watcher's connection")
            self._buffer += chunk
        data, self._buffer = self._buffer[:count], self._buffer[count:]
        return data

    def _packet(self):
        packet = self._read(32)
        if packet[0] == _REPLY:
            packet += self._read(struct.unpack_from("<I", packet, 4)[0] * 4)
        return packet

    def first_map(self, deadline, pid):
        """The time.monotonic() at which the first top-level window of process
        `pid` that is not override-redirect was mapped, or None if none was by
        `deadline`."""
        while True:
            while self._events or len(self._buffer) >= 32:
                packet, stamp = self._events.pop(0) if self._events else (self._packet(),
                                                                          self._stamp)
                if packet[0] & 0x7F == _MAP_NOTIFY and not packet[12]:
                    if self._window_pid(struct.unpack_from("<I", packet, 8)[0]) == pid:
                        return stamp
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([self._sock], [], [], left)[0]:
                return None
            # Stamped as soon as the bytes arrive, before they are taken apart.
            self._stamp = time.monotonic()
            chunk = self._sock.recv(65536)
            if not chunk:
                raise RuntimeError("the X server closed the watcher's connection")
            self._buffer += chunk

    def close(self):
        self._sock.close()

    def __enter__(self):
        return self

    def __exit__(self, *_):
        self.close()


