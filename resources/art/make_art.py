#!/usr/bin/env python3
"""Draws the program's pictures and writes them next to this script.

    badge_203.bmp   bitmap 203: 88 x 31, 8 bits per pixel, 256-colour
                    palette, uncompressed; asks the user to get the player
    badge_203.png   the same picture as PNG
    icon_128.ico    icon group 128: 16, 24 and 48 pixels at 8 and 32 bits
                    per pixel, 32 pixels at 8 and 24
    icon_NN.png     the icon as RGBA PNG at 16, 24, 32 and 48 pixels (the
                    program's own) and 64, 128, 256 and 512 (the desktop's)
    icon.svg        the icon as a drawing, for the desktop
    package_NN.png  the icon of a package file in the file manager, at the
                    same eight sizes
    package.svg     that icon as a drawing

Everything is drawn here from shapes and a small pixel font: no picture is
read from anywhere. Python 3 with its standard library only.

    make_art.py              write the files
    make_art.py --check      fail when a written file differs from what
                             this script draws now (PNGs compared by pixels)
    make_art.py --preview D  also write 4x enlarged PNGs into directory D
"""

import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# ---------------------------------------------------------------------------
# The icon: a parcel seen from above at an angle, a play triangle on its left
# side and a band of tape over the lid and down the right side. Drawn on a
# 48-unit square; every size is rendered from the same shapes.

OUTLINE = (74, 37, 8)
TOP = (244, 194, 113)
LEFT = (227, 139, 44)
RIGHT = (185, 98, 27)
TAPE_TOP = (251, 227, 176)
TAPE_RIGHT = (217, 162, 94)
PLAY = (255, 255, 255)

# Corners of the parcel: back, right, front and left of the lid, and the
# bottom corners under right, front and left.
B, R, F, L = (24, 4), (44, 14), (24, 24), (4, 14)
R2, F2, L2 = (44, 36), (24, 46), (4, 36)


def lerp(p, q, t):
    return (p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t)


# Upright rather than in the side's slant, so that it reads as "play" even
# at 16 pixels.
PLAY_TRIANGLE = [(9.5, 23.0), (20.5, 30.0), (9.5, 37.0)]


def tape(p0, p1, q0, q1, t0=0.42, t1=0.58):
    """The band between edges p0-p1 and q0-q1, from fraction t0 to t1."""
    return [lerp(p0, p1, t0), lerp(p0, p1, t1), lerp(q0, q1, t1), lerp(q0, q1, t0)]


def offset_convex(poly, d):
    """The convex polygon `poly` (clockwise on screen) grown by d."""
    n = len(poly)
    lines = []
    for i in range(n):
        (x0, y0), (x1, y1) = poly[i], poly[(i + 1) % n]
        length = math.hypot(x1 - x0, y1 - y0)
        nx, ny = (y1 - y0) / length, -(x1 - x0) / length  # outward for clockwise
        lines.append(((x0 + nx * d, y0 + ny * d), (x1 + nx * d, y1 + ny * d)))
    out = []
    for i in range(n):
        (a0, a1), (b0, b1) = lines[i - 1], lines[i]
        dax, day = a1[0] - a0[0], a1[1] - a0[1]
        dbx, dby = b1[0] - b0[0], b1[1] - b0[1]
        den = dax * dby - day * dbx
        t = ((b0[0] - a0[0]) * dby - (b0[1] - a0[1]) * dbx) / den
        out.append((a0[0] + dax * t, a0[1] + day * t))
    return out


def icon_shapes(outline_width):
    """The icon's polygons with their colours, in painting order."""
    silhouette = [B, R, R2, F2, L2, L]
    return [
        (offset_convex(silhouette, outline_width), OUTLINE),
        ([B, R, F, L], TOP),
        ([L, F, F2, L2], LEFT),
        ([F, R, R2, F2], RIGHT),
        (tape(L, B, F, R), TAPE_TOP),
        (tape(F, R, F2, R2), TAPE_RIGHT),
        (PLAY_TRIANGLE, PLAY),
    ]


def outline_width_for(size):
    """About one pixel of outline at the small sizes; from 48 pixels up the
    drawing's own 1.5 units, as in the SVG."""
    return 1.5 if size >= 48 else 48.0 / size


def inside(poly, x, y):
    hit = False
    n = len(poly)
    for i in range(n):
        (x0, y0), (x1, y1) = poly[i], poly[(i + 1) % n]
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def crossings(poly, y):
    """Where the line at height y crosses the polygon's edges, sorted: a
    point (x, y) is inside when an odd number of them lie right of x, that
    is from the first of each pair up to (not including) the second."""
    xs = []
    n = len(poly)
    for i in range(n):
        (x0, y0), (x1, y1) = poly[i], poly[(i + 1) % n]
        if (y0 > y) != (y1 > y):
            xs.append(x0 + (y - y0) * (x1 - x0) / (y1 - y0))
    return sorted(xs)


def render(shapes, size, samples=8):
    """RGBA rows (lists of 4-tuples) of `shapes`, polygons on the 48-unit
    square painted in order, at `size` pixels. Each pixel is the mean of
    samples x samples points, each point the colour of the last shape that
    holds it. The points of one line are found from the edge crossings
    rather than one by one, so that 512 pixels take seconds, not minutes."""
    scale = 48.0 / size
    width = size * samples

    def point_x(j):
        px, sx = divmod(j, samples)
        return (px + (sx + 0.5) / samples) * scale

    def first_point_from(c):
        """The first point of the line whose x is c or more."""
        j = min(width, max(0, math.ceil(c / scale * samples - 0.5)))
        while j > 0 and point_x(j - 1) >= c:
            j -= 1
        while j < width and point_x(j) < c:
            j += 1
        return j

    rows = []
    for py in range(size):
        # Points of each shape per pixel: partial pixels directly, runs of
        # whole pixels as differences summed up afterwards.
        part = [[0] * size for _ in shapes]
        whole = [[0] * (size + 1) for _ in shapes]
        for sy in range(samples):
            y = (py + (sy + 0.5) / samples) * scale
            line = bytearray(width)  # shape number + 1 of each point, 0 for none
            bounds = {0, width}
            for k, (poly, _) in enumerate(shapes):
                xs = crossings(poly, y)
                for a, b in zip(xs[0::2], xs[1::2]):
                    ja, jb = first_point_from(a), first_point_from(b)
                    if ja < jb:
                        line[ja:jb] = bytes((k + 1,)) * (jb - ja)
                        bounds.update((ja, jb))
            bounds = sorted(bounds)
            for a, b in zip(bounds, bounds[1:]):
                k = line[a] - 1
                if k < 0:
                    continue
                pa, pb = a // samples, (b - 1) // samples
                if pa == pb:
                    part[k][pa] += b - a
                    continue
                part[k][pa] += (pa + 1) * samples - a
                part[k][pb] += b - pb * samples
                if pb > pa + 1:
                    whole[k][pa + 1] += samples
                    whole[k][pb] -= samples
        counts = []
        for k in range(len(shapes)):
            run, column = 0, part[k]
            if any(whole[k]):
                column = column[:]
                for px in range(size):
                    run += whole[k][px]
                    column[px] += run
            counts.append(column)
        used = [k for k in range(len(shapes)) if any(counts[k])]
        row = []
        for px in range(size):
            covered, acc = 0, [0, 0, 0]
            for k in used:
                n = counts[k][px]
                if n:
                    covered += n
                    colour = shapes[k][1]
                    for c in range(3):
                        acc[c] += n * colour[c]
            if covered == 0:
                row.append((0, 0, 0, 0))
            else:
                row.append(tuple(round(a / covered) for a in acc) + (round(255 * covered / samples ** 2),))
        rows.append(row)
    return rows


def render_icon(size):
    return render(icon_shapes(outline_width_for(size)), size)


# ---------------------------------------------------------------------------
# The icon of a package file (the MIME type application/x-mvk): a sheet of
# paper with a folded corner, the parcel on it.

SHEET_OUTLINE = (88, 88, 84)
SHEET = (250, 250, 246)
SHEET_FOLD = (210, 210, 202)

SHEET_CORNERS = [(9, 3), (31, 3), (40, 12), (40, 45), (9, 45)]
SHEET_FOLD_CORNERS = [(31, 3), (40, 12), (31, 12)]
# The parcel at half its size, its middle a little below the sheet's.
PARCEL_SCALE, PARCEL_FROM, PARCEL_TO = 0.5, (24, 25), (24.5, 30)


def on_sheet(poly):
    return [(PARCEL_TO[0] + (x - PARCEL_FROM[0]) * PARCEL_SCALE,
             PARCEL_TO[1] + (y - PARCEL_FROM[1]) * PARCEL_SCALE) for x, y in poly]


def package_shapes(outline_width):
    parcel = [(on_sheet(poly), c) for poly, c in icon_shapes(outline_width / PARCEL_SCALE)]
    return [
        (offset_convex(SHEET_CORNERS, outline_width), SHEET_OUTLINE),
        (SHEET_CORNERS, SHEET),
        (SHEET_FOLD_CORNERS, SHEET_FOLD),
    ] + parcel


def render_package(size):
    return render(package_shapes(outline_width_for(size)), size)


def svg(shapes):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<svg xmlns="http://www.w3.org/2000/svg" width="48" height="48" viewBox="0 0 48 48">']
    for poly, c in shapes:
        points = " ".join("%s,%s" % (fmt(x), fmt(y)) for x, y in poly)
        out.append('  <polygon points="%s" fill="#%02x%02x%02x"/>' % ((points,) + c))
    out.append('</svg>')
    return ("\n".join(out) + "\n").encode("ascii")


def fmt(v):
    text = "%.3f" % v
    return text.rstrip("0").rstrip(".")


# ---------------------------------------------------------------------------
# The badge: "GET THE / FLASH / PLAYER" in a pixel font on a dark blue ground,
# with a mark of our own: a gold disc with a play triangle.

BADGE_W, BADGE_H = 88, 31

SMALL_FONT = {  # 3 x 5
    "G": ["###", "#..", "#.#", "#.#", "###"],
    "E": ["###", "#..", "##.", "#..", "###"],
    "T": ["###", ".#.", ".#.", ".#.", ".#."],
    "H": ["#.#", "#.#", "###", "#.#", "#.#"],
    " ": ["..", "..", "..", "..", ".."],
}

LARGE_FONT = {  # 5 x 7
    "F": ["#####", "#....", "#....", "####.", "#....", "#....", "#...."],
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "A": [".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "S": [".####", "#....", "#....", ".###.", "....#", "....#", "####."],
    "H": ["#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"],
    "P": ["####.", "#...#", "#...#", "####.", "#....", "#....", "#...."],
    "Y": ["#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."],
    "E": ["#####", "#....", "#....", "####.", "#....", "#....", "#####"],
    "R": ["####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"],
}

GROUND_TOP = (30, 62, 128)
GROUND_BOTTOM = (8, 22, 62)
FRAME = (96, 136, 204)
SHADOW = (2, 8, 28)
SMALL_TEXT = (200, 216, 240)
FLASH_TEXT = (255, 208, 64)
PLAYER_TEXT = (255, 255, 255)
DISC_LIGHT = (255, 214, 92)
DISC_DARK = (222, 132, 18)
DISC_RIM = (120, 64, 8)
MARK_PLAY = (16, 36, 92)


def text_width(font, text):
    return sum(len(font[ch][0]) + 1 for ch in text) - 1


def draw_text(pixels, font, text, x, y, colour, shadow=None):
    for ch in text:
        glyph = font[ch]
        for gy, line in enumerate(glyph):
            for gx, bit in enumerate(line):
                if bit == "#":
                    if shadow is not None:
                        pixels[y + gy + 1][x + gx + 1] = shadow
                    pixels[y + gy][x + gx] = colour
        x += len(glyph[0]) + 1


def mix(a, b, t):
    return tuple(round(a[k] + (b[k] - a[k]) * t) for k in range(3))


def render_badge():
    pixels = []
    for y in range(BADGE_H):
        ground = mix(GROUND_TOP, GROUND_BOTTOM, y / (BADGE_H - 1))
        pixels.append([ground] * BADGE_W)
    for x in range(BADGE_W):
        pixels[0][x] = pixels[BADGE_H - 1][x] = FRAME
    for y in range(BADGE_H):
        pixels[y][0] = pixels[y][BADGE_W - 1] = FRAME

    # The mark: a disc shaded from its upper left, a dark rim, a play
    # triangle; sampled 8 x 8 per pixel for smooth edges.
    cx, cy, radius = 15.5, 15.5, 11.5
    tri = [(12.0, 9.5), (21.5, 15.5), (12.0, 21.5)]
    samples = 8
    for py in range(2, BADGE_H - 2):
        for px in range(2, 30):
            acc, hits = [0.0, 0.0, 0.0], 0
            for sy in range(samples):
                for sx in range(samples):
                    x = px + (sx + 0.5) / samples
                    y = py + (sy + 0.5) / samples
                    r = math.hypot(x - cx, y - cy)
                    if r > radius:
                        continue
                    if inside(tri, x, y):
                        c = MARK_PLAY
                    elif r > radius - 1.3:
                        c = DISC_RIM
                    else:
                        t = min(1.0, max(0.0, ((x - cx) + (y - cy)) / (2 * radius) + 0.5))
                        c = mix(DISC_LIGHT, DISC_DARK, t)
                    hits += 1
                    for k in range(3):
                        acc[k] += c[k]
            if hits:
                ground = pixels[py][px]
                t = hits / samples ** 2
                colour = tuple(acc[k] / hits for k in range(3))
                pixels[py][px] = tuple(round(ground[k] + (colour[k] - ground[k]) * t) for k in range(3))

    # The words, centred in the room right of the mark.
    left, right = 31, BADGE_W - 3

    def centred(font, text):
        return left + (right - left - text_width(font, text)) // 2
    draw_text(pixels, SMALL_FONT, "GET THE", centred(SMALL_FONT, "GET THE"), 4, SMALL_TEXT)
    draw_text(pixels, LARGE_FONT, "FLASH", centred(LARGE_FONT, "FLASH"), 11, FLASH_TEXT, SHADOW)
    draw_text(pixels, LARGE_FONT, "PLAYER", centred(LARGE_FONT, "PLAYER"), 20, PLAYER_TEXT, SHADOW)
    return pixels


# ---------------------------------------------------------------------------
# Colour reduction to a palette of at most 256 entries (median cut; exact
# when the picture has no more colours than that).

def make_palette(colours, limit=256):
    unique = sorted(set(colours))
    if len(unique) <= limit:
        return unique
    counts = {}
    for c in colours:
        counts[c] = counts.get(c, 0) + 1
    boxes = [unique]
    while len(boxes) < limit:
        spans = []
        for box in boxes:
            spans.append(max(max(c[k] for c in box) - min(c[k] for c in box) for k in range(3)) if len(box) > 1 else -1)
        widest = max(range(len(boxes)), key=lambda i: spans[i])
        if spans[widest] <= 0:
            break
        box = boxes.pop(widest)
        axis = max(range(3), key=lambda k: max(c[k] for c in box) - min(c[k] for c in box))
        box.sort(key=lambda c: c[axis])
        half = len(box) // 2
        boxes += [box[:half], box[half:]]
    palette = []
    for box in boxes:
        total = sum(counts[c] for c in box)
        palette.append(tuple(round(sum(c[k] * counts[c] for c in box) / total) for k in range(3)))
    return sorted(set(palette))


def nearest(palette, colour, cache):
    if colour not in cache:
        cache[colour] = min(range(len(palette)),
                            key=lambda i: sum((palette[i][k] - colour[k]) ** 2 for k in range(3)))
    return cache[colour]


def padded_palette(palette):
    """256 entries as B, G, R, 0 bytes."""
    entries = list(palette) + [(0, 0, 0)] * (256 - len(palette))
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in entries)


# ---------------------------------------------------------------------------
# File writers.

def png_bytes(rows, alpha):
    height, width = len(rows), len(rows[0])
    raw = bytearray()
    for row in rows:
        raw.append(0)
        for p in row:
            raw += bytes(p[:4] if alpha else p[:3])

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, 8, 6 if alpha else 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))


def stride(width, bits):
    return (width * bits + 31) // 32 * 4


def bmp_bytes(pixels):
    """An 8-bit palette BMP file of an RGB picture; rows bottom up."""
    height, width = len(pixels), len(pixels[0])
    palette = make_palette([c for row in pixels for c in row])
    cache = {}
    row_bytes = stride(width, 8)
    data = bytearray()
    for row in reversed(pixels):
        line = bytes(nearest(palette, c, cache) for c in row)
        data += line + b"\0" * (row_bytes - len(line))
    offset = 14 + 40 + 256 * 4
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(data), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 0, len(data), 2835, 2835, 256, 0)
    return file_header + info + padded_palette(palette) + bytes(data)


def and_mask(rows):
    """1 bit per pixel, set where the icon is transparent; rows bottom up."""
    width = len(rows[0])
    out = bytearray()
    for row in reversed(rows):
        line = bytearray(stride(width, 1))
        for x, p in enumerate(row):
            if p[3] < 128:
                line[x // 8] |= 0x80 >> (x % 8)
        out += line
    return bytes(out)


def icon_image(rows, bits):
    """One image of an icon file: an info header of twice the height, the
    colour bitmap (palette first at 8 bits) and the transparency mask."""
    size = len(rows)
    colour = bytearray()
    palette_bytes = b""
    if bits == 8:
        opaque = [p[:3] for row in rows for p in row if p[3] >= 128]
        palette = make_palette(opaque)
        palette_bytes = padded_palette(palette)
        cache = {}
        for row in reversed(rows):
            line = bytes(nearest(palette, p[:3], cache) if p[3] >= 128 else 0 for p in row)
            colour += line + b"\0" * (stride(size, 8) - len(line))
    elif bits == 24:
        for row in reversed(rows):
            line = b"".join(bytes((p[2], p[1], p[0])) if p[3] >= 128 else b"\0\0\0" for p in row)
            colour += line + b"\0" * (stride(size, 24) - len(line))
    else:
        for row in reversed(rows):
            colour += b"".join(bytes((p[2], p[1], p[0], p[3])) if p[3] else b"\0\0\0\0" for p in row)
    mask = and_mask(rows)
    info = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, bits, 0, len(colour) + len(mask), 0, 0, 0, 0)
    return info + palette_bytes + bytes(colour) + mask


# The images of icon group 128, in the order of the group.
ICON_IMAGES = [(16, 8), (16, 32), (24, 8), (24, 32), (32, 8), (32, 24), (48, 8), (48, 32)]
ICON_SIZES = [16, 24, 32, 48]
# The sizes installed for the desktop's icon theme: the program's icon and
# the package icon.
DESKTOP_SIZES = [16, 24, 32, 48, 64, 128, 256, 512]


def ico_bytes(renders):
    images = [icon_image(renders[size], bits) for size, bits in ICON_IMAGES]
    out = struct.pack("<HHH", 0, 1, len(images))
    offset = 6 + 16 * len(images)
    for (size, bits), image in zip(ICON_IMAGES, images):
        out += struct.pack("<BBBBHHII", size, size, 0, 0, 1, bits, len(image), offset)
        offset += len(image)
    return out + b"".join(images)


def enlarge(rows, factor, alpha):
    """Rows scaled up by `factor`, transparent parts on a checker board."""
    out = []
    for y, row in enumerate(rows):
        line = []
        for x, p in enumerate(row):
            for sx in range(factor):
                if alpha:
                    board = 200 if ((x * factor + sx) // 4 + (y * factor) // 4) % 2 else 240
                    a = p[3] / 255
                    line.append(tuple(round(p[k] * a + board * (1 - a)) for k in range(3)))
                else:
                    line.append(p)
        for sy in range(factor):
            out.append(line)
    return out


# ---------------------------------------------------------------------------

def build():
    """Every output file's name and bytes."""
    badge = render_badge()
    renders = {size: render_icon(size) for size in DESKTOP_SIZES}
    packages = {size: render_package(size) for size in DESKTOP_SIZES}
    files = {
        "badge_203.bmp": bmp_bytes(badge),
        "badge_203.png": png_bytes(badge, alpha=False),
        "icon_128.ico": ico_bytes(renders),
        "icon.svg": svg(icon_shapes(1.5)),
        "package.svg": svg(package_shapes(1.5)),
    }
    for size in DESKTOP_SIZES:
        files["icon_%d.png" % size] = png_bytes(renders[size], alpha=True)
        files["package_%d.png" % size] = png_bytes(packages[size], alpha=True)
    return files, badge, renders, packages


def png_pixels(data):
    """The decompressed image data of a PNG written by png_bytes."""
    pos, idat = 8, b""
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        if kind == b"IDAT":
            idat += data[pos + 8:pos + 8 + length]
        pos += 12 + length
    return data[8:33], zlib.decompress(idat)


def same(name, old, new):
    if name.endswith(".png"):
        try:
            return png_pixels(old) == png_pixels(new)
        except (zlib.error, struct.error):
            return False
    return old == new


def main(argv):
    check = "--check" in argv
    preview = argv[argv.index("--preview") + 1] if "--preview" in argv else None
    files, badge, renders, packages = build()
    stale = []
    for name, data in sorted(files.items()):
        path = os.path.join(HERE, name)
        if check:
            try:
                with open(path, "rb") as f:
                    old = f.read()
            except OSError:
                old = b""
            if not same(name, old, data):
                stale.append(name)
        else:
            with open(path, "wb") as f:
                f.write(data)
    if preview:
        os.makedirs(preview, exist_ok=True)
        with open(os.path.join(preview, "badge_x4.png"), "wb") as f:
            f.write(png_bytes(enlarge(badge, 4, alpha=False), alpha=False))
        for size in ICON_SIZES:
            for name, rows in (("icon", renders[size]), ("package", packages[size])):
                with open(os.path.join(preview, "%s_%d_x4.png" % (name, size)), "wb") as f:
                    f.write(png_bytes(enlarge(rows, 4, alpha=True), alpha=False))
    if stale:
        print("out of date (run make_art.py): " + ", ".join(stale), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
