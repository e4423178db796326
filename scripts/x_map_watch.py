"""Watches an X server for the first top-level window to be mapped, and says when.

Speaks the X11 protocol itself over the display's local socket (no library to
install): it selects SubstructureNotify on the root window, waits for the server
to confirm the selection, and from then on every MapNotify of a child of the root
reaches it the moment the server maps the window. Meant for an Xvfb of the
scripts' own, started without access control, where the measured program is the
only other client."""

import os
import select
import socket
import struct
import time

_SUBSTRUCTURE_NOTIFY = 1 << 19
_CW_EVENT_MASK = 1 << 11
_CHANGE_WINDOW_ATTRIBUTES = 2
_GET_INPUT_FOCUS = 43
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
        # A round trip: once its reply is in, the selection is in force.
        self._sock.sendall(struct.pack("<BxH", _GET_INPUT_FOCUS, 1))
        while True:
            packet = self._packet()
            if packet[0] == _ERROR:
                raise RuntimeError(f"X server {display} refused the root's events")
            if packet[0] == _REPLY:
                break
        self._sock.setblocking(False)
        self._stamp = time.monotonic()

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

    def first_map(self, deadline):
        """The time.monotonic() at which the first window that is not
        override-redirect was mapped, or None if none was by `deadline`."""
        while True:
            while len(self._buffer) >= 32:
                packet = self._packet()
                if packet[0] & 0x7F == _MAP_NOTIFY and not packet[12]:
                    return self._stamp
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


if __name__ == "__main__":
    import sys
    with MapWatch(os.environ["DISPLAY"]) as watch:
        print("watching", flush=True)
        print(watch.first_map(time.monotonic() + float(sys.argv[1] if len(sys.argv) > 1 else 30)))
