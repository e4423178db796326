"""An Xvfb of the scripts' own, on a display it picks itself (or one asked for),
stopped by its pid, never by name: other X servers on the machine are not ours."""

import os
import select
import subprocess
import time


def start_xvfb(arguments, number=None, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
               timeout=15):
    """Starts Xvfb with `arguments` on display `number`, or on a free one that the
    server reports itself; returns the process and the display's name (":N")."""
    if number is not None:
        proc = subprocess.Popen(["Xvfb", ":%d" % number] + arguments, stdout=stdout, stderr=stderr)
        return proc, ":%d" % number
    read_end, write_end = os.pipe()
    proc = subprocess.Popen(["Xvfb", "-displayfd", str(write_end)] + arguments,
                            pass_fds=(write_end,), stdout=stdout, stderr=stderr)
    os.close(write_end)
    reported = b""
    deadline = time.monotonic() + timeout
    try:
        while not reported.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0, deadline - time.monotonic()))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                stop(proc)
                raise RuntimeError("Xvfb did not report a display")
            reported += chunk
    finally:
        os.close(read_end)
    return proc, ":" + reported.decode().strip()


def stop(proc, timeout=10):
    """Ends a process started here: politely first, then for good."""
    if proc.poll() is not None:
        return
    proc.terminate()
    try:
        proc.wait(timeout=timeout)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
