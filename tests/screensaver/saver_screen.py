#!/usr/bin/env python3
"""Judges screenshots of a whole X screen on which the screensaver draws, taken a
moment apart: Level 1 stars of all five classes, drawn at their size for the screen
(495 twips, 33 pixels at 96 DPI) and laid out over the whole screen, their cloud
about its centre and spread over much of it, not in a corner as a scene of some
other size would put them. The stars of every shot are pooled, so the cloud's
place does not hang on one moment's few stars.

    saver_screen.py DPI SCREEN.ppm...   exit 0 when they show that, 1 (with reasons) if not
"""

import os
import re
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import screen_ppm  # noqa: E402

# The fill colours of classes A..E, as bytes to look for in the pixels.
CLASS_COLOURS = {name: bytes(rgb) for name, rgb in screen_ppm.CLASS_COLOURS.items()}
STAR_TWIPS = 495
# A third of a star's disc, so a class counts only when one of its stars is seen.
MIN_STAR_SHARE = 1 / 3
# Stars gather about their classes' clouds, which lie about the scene's centre.
CENTRE_SLACK = 0.2
MIN_SPREAD = 0.4


def star_pixels(width, height, pixels):
    """Each class's pixels, as a set of (x, y). A colour's bytes are looked for
    anywhere, overlapping, and kept where they start a pixel."""
    by_colour = {}
    for rgb in CLASS_COLOURS.values():
        starts = (m.start() for m in re.finditer(b"(?=" + re.escape(rgb) + b")", pixels))
        by_colour[rgb] = {(at // 3 % width, at // 3 // width) for at in starts if at % 3 == 0}
    return by_colour


def discs(points):
    """The bounding boxes' (width, height) of the 4-connected patches of `points`."""
    left = set(points)
    sizes = []
    while left:
        stack = [left.pop()]
        xs, ys = [], []
        while stack:
            x, y = stack.pop()
            xs.append(x)
            ys.append(y)
            for near in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if near in left:
                    left.remove(near)
                    stack.append(near)
        sizes.append((max(xs) - min(xs) + 1, max(ys) - min(ys) + 1))
    return sizes


def judge(shots, dpi):
    """`shots` are (width, height, pixels) of one screen."""
    faults = []
    star = STAR_TWIPS * dpi / 1440
    width, height = shots[0][0], shots[0][1]
    if any(shot[:2] != (width, height) for shot in shots):
        return ["the shots differ in size"], None
    frames = [star_pixels(*shot) for shot in shots]
    by_colour = {rgb: set() for rgb in CLASS_COLOURS.values()}
    for frame in frames:
        for rgb, points in frame.items():
            by_colour[rgb].update(points)
    least = MIN_STAR_SHARE * 3.14159 * (star / 2) ** 2
    for name, rgb in CLASS_COLOURS.items():
        if len(by_colour[rgb]) < least:
            faults.append("no star of class %s (%d pixels)" % (name, len(by_colour[rgb])))
    every = set().union(*by_colour.values())
    if not every:
        return faults, None

    # A lone star is a round patch; overlapping stars make larger, cut ones smaller
    # or lopsided patches, so the size is the median of the round ones.
    round_sizes = [w for frame in frames for points in frame.values()
                   for w, h in discs(points) if abs(w - h) <= 2 and w >= star / 2]
    size = statistics.median(round_sizes) if round_sizes else 0
    if not round_sizes:
        faults.append("no star drawn whole")
    elif abs(size - star) > 0.15 * star:
        faults.append("stars are %g pixels across, not %.0f" % (size, star))

    xs = [x for x, _ in every]
    ys = [y for _, y in every]
    centre = (statistics.mean(xs) / width, statistics.mean(ys) / height)
    spread = ((max(xs) - min(xs) + 1) / width, (max(ys) - min(ys) + 1) / height)
    if abs(centre[0] - 0.5) > CENTRE_SLACK or abs(centre[1] - 0.5) > CENTRE_SLACK:
        faults.append("the stars' centre is at %.2f, %.2f of the screen, not near its middle"
                      % centre)
    if min(spread) < MIN_SPREAD:
        faults.append("the stars cover only %.2f x %.2f of the screen" % spread)
    summary = ("%d shots of %dx%d; star pixels %s; stars %g px across (%d whole);"
               " centre %.2f, %.2f; spread %.2f x %.2f" % (
                   len(shots), width, height,
                   ", ".join("%s %d" % (n, len(by_colour[c])) for n, c in CLASS_COLOURS.items()),
                   size, len(round_sizes), centre[0], centre[1], spread[0], spread[1]))
    return faults, summary


def main():
    dpi = float(sys.argv[1])
    faults, summary = judge([screen_ppm.read_ppm(path) for path in sys.argv[2:]], dpi)
    return screen_ppm.report(faults, summary)


if __name__ == "__main__":
    sys.exit(main())
