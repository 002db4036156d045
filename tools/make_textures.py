#!/usr/bin/env python3
"""Writes the repeating pictures that decorations scroll (UV_Panning) into assets/Textures:

    Embers.png       the forge's coals: dark cinders with glowing cracks between them, tiling
                     both ways; a coal material lights its emission through it
    ClothRipple.png  folds of cloth in the wind: soft bands of light and shade across, tiling
                     along x; scrolled sideways the folds run along a banner

Pure Python (zlib), the same pictures every run: tools/make_textures.py [--out DIR]
"""
import argparse
import math
import os
import random
import struct
import zlib


def write_png(path, width, height, pixel):
    rows = b""
    for y in range(height):
        rows += b"\x00" + bytes(channel for x in range(width) for channel in pixel(x, y))
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def embers(size=128, cells=7, seed=3):
    """Cellular noise that tiles: each pixel's distance to its nearest and second nearest cell
    centre (wrapped round the edges); near the border of two cells the coal glows."""
    rng = random.Random(seed)
    centres = [(rng.random() * size, rng.random() * size, rng.random()) for _ in range(cells * cells)]
    def pixel(x, y):
        d = []
        for cx, cy, heat in centres:
            dx = min(abs(x - cx), size - abs(x - cx))
            dy = min(abs(y - cy), size - abs(y - cy))
            d.append((math.hypot(dx, dy), heat))
        d.sort()
        edge = d[1][0] - d[0][0]  # 0 on the crack between two cinders
        glow = math.exp(-edge / 2.2) * (0.55 + 0.45 * d[0][1])
        value = 0.18 + 0.82 * glow
        return tuple(int(255 * min(1.0, value * k)) for k in (1.0, 0.86, 0.72))
    return size, size, pixel


def cloth_ripple(width=128, height=4):
    """Folds across: a few sines of whole periods (so the picture tiles), light 0.6 to 1."""
    def pixel(x, y):
        t = x / width * 2.0 * math.pi
        fold = 0.55 * math.sin(2 * t) + 0.3 * math.sin(3 * t + 1.3) + 0.15 * math.sin(5 * t + 0.4)
        value = 0.8 + 0.2 * fold
        grey = int(255 * value)
        return (grey, grey, grey)
    return width, height, pixel


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "..", "assets", "Textures"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, (width, height, pixel) in (("Embers.png", embers()), ("ClothRipple.png", cloth_ripple())):
        write_png(os.path.join(args.out, name), width, height, pixel)
        print(os.path.join(args.out, name))


if __name__ == "__main__":
    main()
