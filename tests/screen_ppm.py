"""Screenshots as the tests take them, binary PPM files from ImageMagick's import,
and the fill colours the scene gives stars of classes A..E."""

import sys

CLASS_COLOURS = {
    "A blue": (0, 0, 255),
    "B red": (255, 0, 0),
    "C yellow": (255, 255, 0),
    "D orange": (255, 128, 0),
    "E magenta": (255, 0, 255),
}


def read_ppm(path):
    """The width, the height and the pixels, three bytes each, row by row."""
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    at = 0
    while len(fields) < 4:
        # A file cut short (an import killed mid-write) ends the header early.
        if at >= len(data):
            raise ValueError("%s: not a whole PPM header" % path)
        while data[at:at + 1].isspace():
            at += 1
        if data[at:at + 1] == b"#":
            at = data.index(b"\n", at)
            continue
        end = at
        while end < len(data) and not data[end:end + 1].isspace():
            end += 1
        fields.append(data[at:end])
        at = end
    magic, width, height, maxval = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
    if magic != b"P6" or maxval != 255:
        raise ValueError("%s: not an 8-bit binary PPM" % path)
    return width, height, data[at + 1:at + 1 + width * height * 3]


def report(faults, summary):
    """Prints what a judge found, the summary on standard output and each fault on
    standard error, and gives the exit status: 0 when nothing is wrong."""
    if summary:
        print(summary)
    for fault in faults:
        print("screen: " + fault, file=sys.stderr)
    return 1 if faults else 0
