#!/usr/bin/env python3
"""Judges a screenshot of the program's main window on an otherwise empty X screen:
the scene's frame is a rectangle drawn in one colour near the screen's edges, with
room for the button row below it, and Level 1 stars of all five classes are drawn
inside it and nowhere else.

    fresh_root_screen.py SCREEN.ppm     exit 0 when it shows both, 1 (with reasons) if not
"""

import collections
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
import screen_ppm  # noqa: E402

# The fill colours of classes A..E.
CLASS_COLOURS = screen_ppm.CLASS_COLOURS
# A star is some 30 pixels across at 96 DPI; a third of one is surely a star.
MIN_STAR_PIXELS = 100
# A border line is drawn whole; stars laid over it may hide a little of it.
LINE_SHARE = 0.9


def read_ppm(path):
    width, height, pixels = screen_ppm.read_ppm(path)
    rows = [[tuple(pixels[(y * width + x) * 3:(y * width + x) * 3 + 3]) for x in range(width)]
            for y in range(height)]
    return width, height, rows


def line_colour(values):
    """The colour most of `values` share, or None when no colour has LINE_SHARE of them."""
    colour, count = collections.Counter(values).most_common(1)[0]
    return colour if count >= LINE_SHARE * len(values) else None


def find_frame(width, height, rows, background):
    """The frame's (left, top, right, bottom) and colour: the outermost rows and columns
    drawn in one colour other than the background across the middle of the screen."""
    def row_colour(y):
        return line_colour(rows[y][width // 10:width - width // 10])

    lines = {}
    for y in range(height):
        colour = row_colour(y)
        if colour is not None and colour != background:
            lines.setdefault(colour, []).append(y)
    for colour, ys in lines.items():
        top, bottom = ys[0], ys[-1]
        if bottom - top < height // 2:
            continue
        middle = range(top + (bottom - top) // 10, bottom - (bottom - top) // 10)
        xs = [x for x in range(width) if line_colour([rows[y][x] for y in middle]) == colour]
        if xs and xs[-1] - xs[0] >= width // 2:
            return (xs[0], top, xs[-1], bottom), colour
    return None, None


def judge(width, height, rows):
    faults = []
    background = collections.Counter(rows[height // 2]).most_common(1)[0][0]
    frame, colour = find_frame(width, height, rows, background)
    if frame is None:
        return ["no frame: no rectangle of one colour spans the screen"], None
    left, top, right, bottom = frame
    # Near the screen's left, right and top edges, and the button row below it.
    if not (left <= width * 0.02 and right >= width * 0.98 and top <= height * 0.05):
        faults.append("the frame %s is not near the screen's edges" % (frame,))
    if not height * 0.8 <= bottom <= height * 0.97:
        faults.append("the frame's bottom %d leaves no room for the buttons, or too much" % bottom)

    inside = collections.Counter()
    outside = collections.Counter()
    wanted = set(CLASS_COLOURS.values())
    for y, row in enumerate(rows):
        for x, pixel in enumerate(row):
            if pixel in wanted:
                within = left < x < right and top < y < bottom
                (inside if within else outside)[pixel] += 1
    for name, rgb in CLASS_COLOURS.items():
        if inside[rgb] < MIN_STAR_PIXELS:
            faults.append("no star of class %s in the frame (%d pixels)" % (name, inside[rgb]))
    if outside:
        faults.append("star colours outside the frame: %d pixels" % sum(outside.values()))
    summary = "frame %s in %s on %s; star pixels %s" % (
        frame, colour, background,
        ", ".join("%s %d" % (name, inside[rgb]) for name, rgb in CLASS_COLOURS.items()))
    return faults, summary


def main():
    width, height, rows = read_ppm(sys.argv[1])
    faults, summary = judge(width, height, rows)
    return screen_ppm.report(faults, summary)


if __name__ == "__main__":
    sys.exit(main())
