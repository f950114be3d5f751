"""Deterministic benchmark packages, written byte by byte.

Each package is a ZIP archive with the format comment of a Corvane package.
The bytes are written here (zlib's raw deflate for the data) rather than by
zipfile so that the data descriptors and the zeroed local header fields are
exactly as the benchmark wants them. The same seed gives the same bytes on
every machine and Python version that has the same zlib.
"""

import json
import os
import random
import struct
import zlib

GENERATOR_VERSION = 1
COMMENT = b"Version2Encoding1"
MIB = 1024 * 1024

# 2021-06-15 12:30:00 in MS-DOS form.
DOS_DATE = ((2021 - 1980) << 9) | (6 << 5) | 15
DOS_TIME = (12 << 11) | (30 << 5)
ATTR_ARCHIVE = 0x20

FOLDERS = ["", "media/", "scripts/", "pages/", "pages/en/"]
EXTENSIONS = ["html", "js", "css", "txt", "xml"]


class TextSource:
    """Word-like text with a skewed vocabulary, so that deflate finds about
    the matches and literals that real page and script text gives it."""

    POOL_BYTES = 4 * MIB

    def __init__(self, rng):
        letters = "etaoinshrdlcumwfgypbvkjxqz"
        weights = [26 - i for i in range(len(letters))]
        words = []
        for _ in range(5000):
            n = rng.randint(2, 10)
            words.append("".join(rng.choices(letters, weights, k=n)))
        word_weights = [1.0 / (rank + 1) for rank in range(len(words))]
        parts = []
        size = 0
        while size < self.POOL_BYTES:
            line = " ".join(rng.choices(words, word_weights, k=rng.randint(6, 16)))
            line = line.capitalize() + rng.choice([".", ",", ";", ":", " {", " }"]) + "\n"
            parts.append(line)
            size += len(line)
        self.pool = "".join(parts).encode("ascii")[: self.POOL_BYTES]

    def take(self, n, rng):
        """n bytes made of slices of the pool at random places: repeats lie
        far beyond deflate's 32 KiB window."""
        out = bytearray()
        while len(out) < n:
            length = rng.randint(4096, 65536)
            start = rng.randrange(len(self.pool) - length)
            out += self.pool[start : start + length]
        del out[n:]
        return bytes(out)


def scaled_sizes(rng, count, low, high, total):
    """count sizes drawn from [low, high], scaled so that they add up to total."""
    raw = [rng.randint(low, high) for _ in range(count)]
    factor = total / sum(raw)
    sizes = [max(1, int(s * factor)) for s in raw]
    sizes[-1] += total - sum(sizes)
    return sizes


def entry_name(rng, index):
    # Unique last components, so that flattened extraction loses nothing.
    return f"{rng.choice(FOLDERS)}f{index:05d}.{rng.choice(EXTENSIONS)}"


class ZipWriter:
    """Streams a ZIP archive to disk; 32-bit fields only (no ZIP64)."""

    def __init__(self, path, descriptors):
        self.file = open(path, "wb")
        self.descriptors = descriptors
        self.central = []

    def add(self, name, data, deflate):
        raw_name = name.encode("utf-8")
        crc = zlib.crc32(data)
        if deflate:
            packer = zlib.compressobj(6, zlib.DEFLATED, -15)
            payload = packer.compress(data) + packer.flush()
            method = 8
        else:
            payload = data
            method = 0
        flags = 0x0008 if self.descriptors else 0
        offset = self.file.tell()
        if self.descriptors:
            local_crc, local_csize, local_usize = 0, 0, 0
        else:
            local_crc, local_csize, local_usize = crc, len(payload), len(data)
        self.file.write(struct.pack("<IHHHHHIIIHH", 0x04034B50, 20, flags, method,
                                    DOS_TIME, DOS_DATE, local_crc, local_csize,
                                    local_usize, len(raw_name), 0))
        self.file.write(raw_name)
        self.file.write(payload)
        if self.descriptors:
            self.file.write(struct.pack("<IIII", 0x08074B50, crc, len(payload), len(data)))
        self.central.append(struct.pack("<IHHHHHHIIIHHHHHII", 0x02014B50, 20, 20, flags,
                                        method, DOS_TIME, DOS_DATE, crc, len(payload),
                                        len(data), len(raw_name), 0, 0, 0, 0,
                                        ATTR_ARCHIVE, offset) + raw_name)

    def finish(self, comment):
        start = self.file.tell()
        for record in self.central:
            self.file.write(record)
        size = self.file.tell() - start
        count = len(self.central)
        self.file.write(struct.pack("<IHHHHIIH", 0x06054B50, 0, 0, count, count,
                                    size, start, len(comment)))
        self.file.write(comment)
        self.file.close()


def _small(rng, text):
    sizes = scaled_sizes(rng, 2000, 2048, 40000, 40 * MIB)
    for i, n in enumerate(sizes):
        yield entry_name(rng, i), text.take(n, rng), True


def _tiny(rng, text):
    for i in range(20000):
        yield entry_name(rng, i), text.take(rng.randint(16, 1024), rng), True


def _large(rng, text):
    # Even indexes: stored random data; odd: deflated text; 150 MiB each.
    sizes = scaled_sizes(rng, 11, 10 * MIB, 18 * MIB, 150 * MIB) + \
        scaled_sizes(rng, 11, 10 * MIB, 18 * MIB, 150 * MIB)
    for i in range(22):
        n = sizes[i // 2 + (11 if i % 2 else 0)]
        if i % 2 == 0:
            yield f"media/movie{i:02d}.bin", rng.randbytes(n), False
        else:
            yield f"pages/book{i:02d}.txt", text.take(n, rng), True


def _one(rng, text):
    # One entry of 256 MiB of deflated text: nothing to share among threads
    # but its inflating and its writing.
    yield "media/book.txt", text.take(256 * MIB, rng), True


# name -> (seed, maker of (name, data, deflate) entries, data descriptors)
PACKAGES = {
    "small": (1, _small, False),
    "tiny": (2, _tiny, False),
    "large": (3, _large, False),
    "small-dd": (1, _small, True),
    "one": (4, _one, False),
}


def _write(path, seed, make, descriptors):
    rng = random.Random(seed)
    text = TextSource(rng)
    writer = ZipWriter(path + ".part", descriptors)
    manifest = {}
    # Entries are made one at a time, so the large package never sits in memory.
    for name, data, deflate in make(rng, text):
        writer.add(name, data, deflate)
        manifest[name.rsplit("/", 1)[-1]] = [len(data), zlib.crc32(data)]
    writer.finish(COMMENT)
    os.replace(path + ".part", path)
    return manifest


def ensure_package(work, name, regenerate=False):
    """Path of the package `name` in `work` and its manifest (last name
    component -> [size, crc32]); writes the package unless a current one is
    there already."""
    seed, make, descriptors = PACKAGES[name]
    path = os.path.join(work, f"{name}.mvk")
    meta_path = path + ".json"
    if not regenerate and os.path.exists(path) and os.path.exists(meta_path):
        with open(meta_path) as f:
            meta = json.load(f)
        if meta.get("generator") == GENERATOR_VERSION and \
                meta.get("bytes") == os.path.getsize(path):
            return path, meta["files"]
    files = _write(path, seed, make, descriptors)
    with open(meta_path, "w") as f:
        json.dump({"generator": GENERATOR_VERSION, "bytes": os.path.getsize(path),
                   "files": files}, f)
    return path, files
