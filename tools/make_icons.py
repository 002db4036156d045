#!/usr/bin/env python3
"""Draws the game's home-screen icons (web/page/icon-192.png, icon-512.png): a glowing bar of
hot metal over an anvil on the game's dark ground, filling the safe circle a phone's mask keeps.
Run it again after changing the drawing; the page uses the committed files."""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
PAGE = os.path.join(HERE, '..', 'web', 'page')

GROUND = (23, 17, 13)
ANVIL = (74, 70, 72)
ANVIL_TOP = (118, 112, 112)

# Shapes in a 0..1 square, y down: the anvil as a polygon, its face, and the bar on it.
ANVIL_SHAPE = [(0.16, 0.50), (0.84, 0.50), (0.84, 0.56), (0.70, 0.60), (0.62, 0.66), (0.62, 0.72),
               (0.74, 0.80), (0.26, 0.80), (0.38, 0.72), (0.38, 0.66), (0.30, 0.60), (0.16, 0.58)]
FACE = (0.16, 0.50, 0.84, 0.535)
BAR = (0.24, 0.385, 0.76, 0.485)


def inside(polygon, x, y):
    hit = False
    for i in range(len(polygon)):
        (x0, y0), (x1, y1) = polygon[i], polygon[i - 1]
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def colour_at(x, y):
    left, top, right, bottom = BAR
    if left <= x <= right and top <= y <= bottom:
        # white-hot in its middle, orange at its ends
        t = 1.0 - abs((x - left) / (right - left) - 0.5) * 2.0
        return (255, int(110 + 120 * t), int(30 + 90 * t))
    left, top, right, bottom = FACE
    if left <= x <= right and top <= y <= bottom:
        return ANVIL_TOP
    if inside(ANVIL_SHAPE, x, y):
        return ANVIL
    # the bar's glow on the ground
    dx, dy = (x - 0.5) / 0.42, (y - 0.43) / 0.30
    glow = max(0.0, 1.0 - (dx * dx + dy * dy))
    return tuple(int(g + (c - g) * 0.45 * glow * glow) for g, c in zip(GROUND, (255, 120, 30)))


def draw(size):
    samples = 3
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            total = [0, 0, 0]
            for sy in range(samples):
                for sx in range(samples):
                    colour = colour_at((px + (sx + 0.5) / samples) / size, (py + (sy + 0.5) / samples) / size)
                    for i in range(3):
                        total[i] += colour[i]
            row += bytes(int(t / (samples * samples)) for t in total)
        rows.append(bytes(row))
    return b''.join(rows)


def png(size, pixels):
    def chunk(kind, data):
        return struct.pack('>I', len(data)) + kind + data + struct.pack('>I', zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack('>IIBBBBB', size, size, 8, 2, 0, 0, 0)
    return b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', header) + chunk(b'IDAT', zlib.compress(pixels, 9)) + chunk(b'IEND', b'')


for size in (192, 512):
    path = os.path.join(PAGE, 'icon-%d.png' % size)
    with open(path, 'wb') as out:
        out.write(png(size, draw(size)))
    print('make_icons: wrote ' + os.path.relpath(path))
