"""The start scenario of scripts/measure: from exec to the first window's map.

Each start gets a fresh Xvfb at 1920x1080; a watcher on it (x_map_watch) selects
the root's substructure events before the program is started, so the time runs
from just before the exec to the server's MapNotify of the program's first
top-level window (the first whose _NET_WM_PID is the program's). The programs of a round run one after the other, the order
rotating from round to round, so every program meets each part of the machine's
load in turn; a ratio is taken within each round."""

import os
import pathlib
import statistics
import subprocess
import time

import x_map_watch
import xvfb_server

REFAPP_ARGS = ["--interval", "100", "--precise", "--controls"]


def build_refapp(source, build_dir):
    """The yardstick app, a minimal Qt program with the same controls, built
    out of its own tree (Release) into `build_dir`; returns its path."""
    source = pathlib.Path(source)
    if not (source / "CMakeLists.txt").is_file():
        raise SystemExit(f"measure: no refapp sources at {source} (CMakeLists.txt missing); "
                         "give their folder with --refapp-source DIR or NEBULOR_REFAPP_SOURCE")
    subprocess.run(["cmake", "-S", str(source), "-B", str(build_dir), "-G", "Ninja",
                    "-DCMAKE_BUILD_TYPE=Release"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(build_dir)], check=True, stdout=subprocess.DEVNULL)
    return pathlib.Path(build_dir) / "refapp"


def start_ms(command, timeout=30):
    """Milliseconds from just before the exec of `command` to its first map."""
    server, display = xvfb_server.start_xvfb(
        ["-screen", "0", "1920x1080x24", "-nolisten", "tcp"])
    try:
        with x_map_watch.MapWatch(display) as watch:
            # The platform is left to the program, as when a user starts it.
            env = dict(os.environ, DISPLAY=display)
            for name in ("QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE"):
                env.pop(name, None)
            began = time.monotonic()
            proc = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
            try:
                mapped = watch.first_map(began + timeout, proc.pid)
            finally:
                xvfb_server.stop(proc)
        if mapped is None:
            raise RuntimeError(f"{command[0]} mapped no window within {timeout} s")
        return (mapped - began) * 1000.0
    finally:
        xvfb_server.stop(server)


def run(programs, rounds):
    """Times each of `programs` ({name: command}) once per round, the first to
    go rotating; returns {name: [ms per round]}."""
    names = list(programs)
    times = {name: [] for name in names}
    for index in range(rounds):
        shift = index % len(names)
        for name in names[shift:] + names[:shift]:
            times[name].append(start_ms(programs[name]))
        print(f"start round {index + 1} of {rounds} done", flush=True)
    return times


def print_table(times, pairs):
    """Median, lowest and highest per program, then for each (a, b) of `pairs`
    the median of the per-round ratios a/b with the lowest and highest of them."""
    rounds = len(next(iter(times.values())))
    print(f"\nstart: exec to the first window's MapNotify, ms ({rounds} interleaved rounds,"
          " a fresh Xvfb 1920x1080 each)")
    print(f"  {'':26}{'median':>10}{'lowest':>10}{'highest':>10}")
    for name, values in times.items():
        print(f"  {name:26}{statistics.median(values):10.2f}{min(values):10.2f}"
              f"{max(values):10.2f}")
    for a, b in pairs:
        ratios = sorted(x / y for x, y in zip(times[a], times[b]))
        print(f"  {a + '/' + b:26}{statistics.median(ratios):10.3f}{ratios[0]:10.3f}"
              f"{ratios[-1]:10.3f}   (ratio within each round)")
