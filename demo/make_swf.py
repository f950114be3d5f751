#!/usr/bin/env python3
"""Writes the demo package's Flash movie, content/movie.swf: an uncompressed
SWF file of our own making. A square slides across a stage and back while a
diamond stays in the middle; 48 frames at 24 frames a second, looping.

usage: demo/make_swf.py [OUTPUT]   (default: content/movie.swf beside this script)

Only the few tags the movie needs are written: SetBackgroundColor,
DefineShape (solid fills, straight edges), PlaceObject2, ShowFrame and End.
"""

import os
import struct
import sys

TWIPS = 20  # twentieths of a pixel, the unit of every coordinate
WIDTH, HEIGHT = 400, 300
FRAMES = 48
FRAME_RATE = 24
BACKGROUND = (0x12, 0x34, 0x5A)
SQUARE_COLOUR = (0xF2, 0xA9, 0x3B)
DIAMOND_COLOUR = (0xFF, 0xE0, 0x8A)
SQUARE = 60


class Bits:
    """Bit fields, most significant bit first, as SWF packs them."""

    def __init__(self):
        self.bits = []

    def unsigned(self, value, count):
        assert 0 <= value < (1 << count) or count == 0
        self.bits += [(value >> (count - 1 - i)) & 1 for i in range(count)]

    def signed(self, value, count):
        assert -(1 << (count - 1)) <= value < (1 << (count - 1))
        self.unsigned(value & ((1 << count) - 1), count)

    def to_bytes(self):
        bits = self.bits + [0] * (-len(self.bits) % 8)
        return bytes(int("".join(map(str, bits[i:i + 8])), 2) for i in range(0, len(bits), 8))


def signed_size(*values):
    """Bits needed to hold every value as a signed field."""
    size = 1
    while not all(-(1 << (size - 1)) <= v < (1 << (size - 1)) for v in values):
        size += 1
    return size


def rect(xmin, xmax, ymin, ymax):
    bits = Bits()
    size = signed_size(xmin, xmax, ymin, ymax)
    bits.unsigned(size, 5)
    for value in (xmin, xmax, ymin, ymax):
        bits.signed(value, size)
    return bits.to_bytes()


def translation(x, y):
    """A MATRIX that only moves."""
    bits = Bits()
    bits.unsigned(0, 1)  # HasScale
    bits.unsigned(0, 1)  # HasRotate
    size = signed_size(x, y)
    bits.unsigned(size, 5)
    bits.signed(x, size)
    bits.signed(y, size)
    return bits.to_bytes()


def tag(code, body):
    if len(body) < 0x3F:
        return struct.pack("<H", (code << 6) | len(body)) + body
    return struct.pack("<HI", (code << 6) | 0x3F, len(body)) + body


def define_shape(shape_id, colour, points):
    """A closed polygon with one solid fill; points in twips, relative to the
    shape's origin."""
    xs = [p[0] for p in points]
    ys = [p[1] for p in points]
    body = struct.pack("<H", shape_id) + rect(min(xs), max(xs), min(ys), max(ys))
    body += bytes([1, 0x00]) + bytes(colour)  # one solid fill style
    body += bytes([0])  # no line styles
    bits = Bits()
    bits.unsigned(1, 4)  # NumFillBits
    bits.unsigned(0, 4)  # NumLineBits
    # Style change: move to the first point with fill style 1 on the left.
    bits.unsigned(0, 1)  # TypeFlag: not an edge
    bits.unsigned(0, 1)  # StateNewStyles
    bits.unsigned(0, 1)  # StateLineStyle
    bits.unsigned(1, 1)  # StateFillStyle1
    bits.unsigned(0, 1)  # StateFillStyle0
    bits.unsigned(1, 1)  # StateMoveTo
    size = signed_size(*points[0])
    bits.unsigned(size, 5)
    bits.signed(points[0][0], size)
    bits.signed(points[0][1], size)
    bits.unsigned(1, 1)  # FillStyle1
    # Straight edges round the polygon and back to the start.
    for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
        dx, dy = x1 - x0, y1 - y0
        size = max(signed_size(dx, dy), 2)
        bits.unsigned(1, 1)  # TypeFlag: an edge
        bits.unsigned(1, 1)  # StraightFlag
        bits.unsigned(size - 2, 4)  # NumBits
        bits.unsigned(1, 1)  # GeneralLineFlag
        bits.signed(dx, size)
        bits.signed(dy, size)
    bits.unsigned(0, 6)  # EndShapeRecord
    return tag(2, body + bits.to_bytes())


def place(depth, x, y, character=None):
    """PlaceObject2: a new character at `depth`, or the one there moved."""
    if character is not None:
        body = bytes([0x06]) + struct.pack("<HH", depth, character)  # HasCharacter | HasMatrix
    else:
        body = bytes([0x05]) + struct.pack("<H", depth)  # HasMatrix | Move
    return tag(26, body + translation(x, y))


def movie():
    side = SQUARE * TWIPS
    tags = tag(9, bytes(BACKGROUND))
    tags += define_shape(1, SQUARE_COLOUR, [(0, 0), (side, 0), (side, side), (0, side)])
    half = 50 * TWIPS
    tags += define_shape(2, DIAMOND_COLOUR, [(0, -half), (half, 0), (0, half), (-half, 0)])
    tags += place(1, WIDTH * TWIPS // 2, HEIGHT * TWIPS // 2, character=2)
    margin = 20 * TWIPS
    travel = WIDTH * TWIPS - side - 2 * margin
    y = (HEIGHT - SQUARE) * TWIPS // 2
    for frame in range(FRAMES):
        # There and back again: a triangle wave over the frames.
        phase = frame / (FRAMES // 2)
        share = phase if phase <= 1 else 2 - phase
        x = margin + round(travel * share)
        tags += place(2, x, y, character=1 if frame == 0 else None)
        tags += tag(1, b"")  # ShowFrame
    tags += tag(0, b"")  # End
    header_tail = rect(0, WIDTH * TWIPS, 0, HEIGHT * TWIPS) + struct.pack("<HH", FRAME_RATE << 8, FRAMES)
    length = 8 + len(header_tail) + len(tags)
    return b"FWS" + bytes([6]) + struct.pack("<I", length) + header_tail + tags


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    output = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "content", "movie.swf")
    with open(output, "wb") as f:
        f.write(movie())


if __name__ == "__main__":
    main()
