#!/usr/bin/env python3
"""Draws the debug menu's check box sprites as 96x96 RGBA PNGs: an amber box with a white tick
(on) and a hollow grey box (off), both with rounded corners, so a toggle's state reads at a
glance on a phone.
Usage: debug_toggle_icons.py OUTPUT_FOLDER
"""
import math
import struct
import sys
import zlib

SIZE = 96
MARGIN = 8
RADIUS = 16
BORDER = 8


def png(path, pixels):
    raw = b"".join(b"\x00" + bytes(row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(raw, 9)))
        f.write(chunk(b"IEND", b""))


def box_distance(x, y, inset):
    """Signed distance from the pixel centre to the rounded box shrunk by `inset` (negative inside)."""
    lo, hi = MARGIN + inset, SIZE - MARGIN - inset
    r = max(RADIUS - inset, 1)
    cx = min(max(x, lo + r), hi - r)
    cy = min(max(y, lo + r), hi - r)
    return math.hypot(x - cx, y - cy) - r


def segment_distance(px, py, ax, ay, bx, by):
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


def coverage(distance):
    return max(0.0, min(1.0, 0.5 - distance))


def draw(on):
    rows = []
    for y in range(SIZE):
        row = []
        for x in range(SIZE):
            px, py = x + 0.5, y + 0.5
            outer = coverage(box_distance(px, py, 0))
            if on:
                tick = min(segment_distance(px, py, 26, 50, 42, 66), segment_distance(px, py, 42, 66, 72, 32))
                white = coverage(tick - 6)
                r = 250 * (1 - white) + 255 * white
                g = 178 * (1 - white) + 255 * white
                b = 51 * (1 - white) + 255 * white
                a = outer
            else:
                inner = coverage(box_distance(px, py, BORDER))
                r, g, b = 200, 196, 190
                a = outer * (1 - inner) + inner * 0.18
            row += [int(round(r)), int(round(g)), int(round(b)), int(round(255 * a))]
        rows.append(row)
    return rows


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    png(f"{out}/toggle_on.png", draw(True))
    png(f"{out}/toggle_off.png", draw(False))


if __name__ == "__main__":
    main()
