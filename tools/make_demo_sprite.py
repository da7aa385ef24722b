#!/usr/bin/env python3
"""Writes the demo scene's sample PNG sprite (a 32 x 32 badge) with plain math and zlib.

    python3 tools/make_demo_sprite.py             # writes content/ui/demo/badge.png
    python3 tools/make_demo_sprite.py --out DIR   # writes DIR/ui/demo/badge.png instead
"""

import math
import os
import struct
import sys
import zlib

SIZE = 32
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "ui", "demo",
                   "badge.png")


def pixel(x, y):
    cx = cy = (SIZE - 1) / 2
    r = math.hypot(x - cx, y - cy)
    if r > SIZE / 2:
        return (0, 0, 0, 0)
    if r > SIZE / 2 - 3:
        return (40, 40, 60, 255)
    checker = ((x // 4) + (y // 4)) % 2
    return (250, 200, 40, 255) if checker else (230, 90, 40, 255)


def chunk(kind, data):
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)


def main():
    global OUT
    if "--out" in sys.argv:
        OUT = os.path.join(sys.argv[sys.argv.index("--out") + 1], "ui", "demo", "badge.png")
    rows = b"".join(b"\x00" + bytes(c for x in range(SIZE) for c in pixel(x, y)) for y in range(SIZE))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    os.makedirs(os.path.dirname(OUT), exist_ok=True)
    with open(OUT, "wb") as f:
        f.write(png)
    print(os.path.relpath(OUT), len(png), "bytes")


if __name__ == "__main__":
    main()
