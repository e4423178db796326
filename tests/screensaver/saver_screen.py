#!/usr/bin/env python3
"""Judges a screenshot of a whole X screen on which the screensaver draws: Level 1
stars of all five classes, drawn at their size for the screen (495 twips, 33 pixels
at 96 DPI) and laid out over the whole screen, their cloud about its centre, not in
a corner as a scene of some other size would put them.

    saver_screen.py SCREEN.ppm [DPI]   exit 0 when it shows that, 1 (with reasons) if not
"""

import statistics
import sys

# The fill colours of classes A..E.
CLASS_COLOURS = {
    "A blue": b"\x00\x00\xff",
    "B red": b"\xff\x00\x00",
    "C yellow": b"\xff\xff\x00",
    "D orange": b"\xff\x80\x00",
    "E magenta": b"\xff\x00\xff",
}
STAR_TWIPS = 495
# A third of a star's disc, so a class counts only when one of its stars is seen.
MIN_STAR_SHARE = 1 / 3
# Stars gather about their classes' clouds, which lie about the scene's centre.
CENTRE_SLACK = 0.15
MIN_SPREAD = 0.25


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    at = 0
    while len(fields) < 4:
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    magic, width, height, maxval = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
    if magic != b"P6" or maxval != 255:
        raise ValueError("%s: not an 8-bit binary PPM" % path)
    return width, height, data[at + 1:at + 1 + width * height * 3]


def star_pixels(width, height, pixels):
    """Each class's pixels, as a set of (x, y)."""
    by_colour = {rgb: set() for rgb in CLASS_COLOURS.values()}
    for y in range(height):
        row = pixels[y * width * 3:(y + 1) * width * 3]
        for x in range(width):
            found = by_colour.get(row[x * 3:x * 3 + 3])
            if found is not None:
                found.add((x, y))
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


def judge(width, height, pixels, dpi):
    faults = []
    star = STAR_TWIPS * dpi / 1440
    by_colour = star_pixels(width, height, pixels)
    least = MIN_STAR_SHARE * 3.14159 * (star / 2) ** 2
    for name, rgb in CLASS_COLOURS.items():
        if len(by_colour[rgb]) < least:
            faults.append("no star of class %s (%d pixels)" % (name, len(by_colour[rgb])))
    every = set().union(*by_colour.values())
    if not every:
        return faults, "no star pixels"

    # A lone star is a round patch; overlapping stars make larger, cut ones smaller
    # or lopsided patches, so the size is the median of the round ones.
    round_sizes = [w for points in by_colour.values() for w, h in discs(points)
                   if abs(w - h) <= 2 and w >= star / 2]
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
    summary = ("%dx%d screen; star pixels %s; stars %g px across (%d whole); centre %.2f, %.2f;"
               " spread %.2f x %.2f" % (
                   width, height,
                   ", ".join("%s %d" % (n, len(by_colour[c])) for n, c in CLASS_COLOURS.items()),
                   size, len(round_sizes), centre[0], centre[1], spread[0], spread[1]))
    return faults, summary


def main():
    width, height, pixels = read_ppm(sys.argv[1])
    dpi = float(sys.argv[2]) if len(sys.argv) > 2 else 96
    faults, summary = judge(width, height, pixels, dpi)
    print(summary)
    for fault in faults:
        print("screen: " + fault, file=sys.stderr)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
