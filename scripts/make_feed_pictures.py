#!/usr/bin/env python3
"""Writes the sample feed's pictures (plain PNGs: a colour and a stripe per game)
into tests/data/feed/pictures. Run again after changing the table below."""
import os
import struct
import zlib

GAMES = [("red", (200, 40, 40)), ("green", (40, 160, 60)), ("blue", (40, 80, 200))]
SIZES = {"icon": (64, 64), "slide": (320, 120), "full": (180, 320)}


def png(width, height, colour):
    rows = b""
    for y in range(height):
        stripe = height // 3 <= y < height // 3 + max(1, height // 10)
        pixel = bytes((255, 255, 255, 255)) if stripe else bytes(colour + (255,))
        rows += b"\x00" + pixel * width

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "data", "feed", "pictures")
    os.makedirs(folder, exist_ok=True)
    for name, colour in GAMES:
        for kind, (w, h) in SIZES.items():
            with open(os.path.join(folder, f"{name}_{kind}.png"), "wb") as out:
                out.write(png(w, h, colour))


if __name__ == "__main__":
    main()
