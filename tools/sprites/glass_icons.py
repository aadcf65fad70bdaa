#!/usr/bin/env python3
"""Draws the glass icons of the order bubbles (empty, full, dirty) as 96x96 RGBA PNGs.

Each state must read at a glance on a phone: an empty glass is a white outline, a full one is
amber with a white head of foam, a dirty one is grey with brown smudges and a dark rim.
Usage: glass_icons.py OUTPUT_FOLDER
"""
import struct
import sys
import zlib

SIZE = 96


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def glass_edges(y):
    """Left and right x of the glass body at row y (a tapered tumbler), or None outside it."""
    top, bottom = 14, 84
    if y < top or y > bottom:
        return None
    t = (y - top) / (bottom - top)
    half = 30 - 8 * t
    return SIZE / 2 - half, SIZE / 2 + half


def draw(fill):
    rows = []
    for y in range(SIZE):
        row = []
        edges = glass_edges(y)
        for x in range(SIZE):
            color = (0, 0, 0, 0)
            if edges:
                left, right = edges
                inside = left + 5 <= x <= right - 5 and y <= 79
                wall = left <= x <= right and not inside
                if wall:
                    color = fill["wall"](x, y)
                elif inside:
                    color = fill["inside"](x, y)
            row.extend(color)
        rows.append(row)
    return rows


WHITE = (250, 250, 245, 255)
CLEAR = (200, 225, 240, 70)

STATES = {
    "glass_empty.png": {"wall": lambda x, y: WHITE, "inside": lambda x, y: CLEAR},
    "glass_full.png": {
        "wall": lambda x, y: WHITE,
        "inside": lambda x, y: (255, 255, 250, 255) if y < 30 else (245, 165, 30, 255) if (x + y) % 11 else (255, 205, 90, 255),
    },
    "glass_dirty.png": {
        "wall": lambda x, y: (70, 60, 50, 255) if y < 22 else (150, 145, 135, 255),
        "inside": lambda x, y: (120, 85, 50, 255) if ((x // 7 + y // 9) % 3 == 0 or y > 68) else (175, 170, 160, 200),
    },
}

if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    for name, fill in STATES.items():
        png(f"{sys.argv[1]}/{name}", draw(fill))
