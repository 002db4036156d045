#!/usr/bin/env python3
"""Compares two screenshots of the same frame (PNG, 8-bit RGB or RGBA, as forge writes them):
how far their pixels differ, and where. Prints the mean difference per channel (0..255), the
share of pixels whose largest channel difference passes 8, 24 and 64, and the largest one;
with --out, writes a picture of the differences (grey where equal, brighter where they differ,
times --gain) and, with --side, both pictures and the differences side by side; --crop X,Y,W,H
(pixels from the top-left) and --zoom N show a part of them N times larger, to look at edges.

    tools/image_diff.py before.png after.png [--out diff.png] [--side] [--gain 4] [--crop X,Y,W,H --zoom 4]
"""
import argparse
import struct
import sys
import zlib


def read_png(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit(f"{path}: not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                sys.exit(f"{path}: only 8-bit RGB or RGBA pictures without interlacing")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind = raw[y * (stride + 1)]
        row = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        if kind == 1:
            for i in range(channels, stride):
                row[i] = (row[i] + row[i - channels]) & 255
        elif kind == 2:
            for i in range(stride):
                row[i] = (row[i] + previous[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = row[i - channels] if i >= channels else 0
                row[i] = (row[i] + ((left + previous[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = row[i - channels] if i >= channels else 0
                b = previous[i]
                c = previous[i - channels] if i >= channels else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                row[i] = (row[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(row[i] for i in range(stride) if i % channels < 3) if channels == 4 else bytes(row))
        previous = row
    return width, height, rows


def write_png(path, width, height, rows):
    raw = b"".join(b"\x00" + row for row in rows)
    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("before")
    parser.add_argument("after")
    parser.add_argument("--out", help="a picture of the differences")
    parser.add_argument("--side", action="store_true", help="before, after and the differences side by side")
    parser.add_argument("--gain", type=float, default=4.0)
    parser.add_argument("--crop", help="X,Y,W,H: the part of the pictures --out shows")
    parser.add_argument("--zoom", type=int, default=1, help="each pixel --out shows as N x N")
    options = parser.parse_args()
    w1, h1, a = read_png(options.before)
    w2, h2, b = read_png(options.after)
    if (w1, h1) != (w2, h2):
        sys.exit(f"the pictures differ in size: {w1}x{h1} and {w2}x{h2}")
    sums = [0, 0, 0]
    over = {8: 0, 24: 0, 64: 0}
    largest = 0
    diff_rows = []
    for y in range(h1):
        ra, rb = a[y], b[y]
        diff = bytearray(w1 * 3)
        for x in range(w1):
            i = x * 3
            d = [abs(ra[i + k] - rb[i + k]) for k in range(3)]
            for k in range(3):
                sums[k] += d[k]
            m = max(d)
            largest = max(largest, m)
            for limit in over:
                if m > limit:
                    over[limit] += 1
            shade = min(255, int(m * options.gain))
            diff[i:i + 3] = bytes((shade, shade, shade))
        diff_rows.append(bytes(diff))
    pixels = w1 * h1
    mean = " ".join(f"{s / pixels:.2f}" for s in sums)
    shares = "  ".join(f">{limit}: {100.0 * count / pixels:.2f}%" for limit, count in over.items())
    print(f"{options.after}: mean difference (r g b) {mean}  pixels differing {shares}  largest {largest}")
    if options.out:
        x0, y0, w, h = 0, 0, w1, h1
        if options.crop:
            x0, y0, w, h = (int(v) for v in options.crop.split(","))
            w, h = min(w, w1 - x0), min(h, h1 - y0)
        zoom = max(1, options.zoom)
        def part(rows):
            out = []
            for y in range(y0, y0 + h):
                row = rows[y][x0 * 3:(x0 + w) * 3]
                wide = b"".join(row[i:i + 3] * zoom for i in range(0, len(row), 3))
                out.extend([wide] * zoom)
            return out
        pictures = [part(a), part(b), part(diff_rows)] if options.side else [part(diff_rows)]
        rows = [b"".join(picture[y] for picture in pictures) for y in range(h * zoom)]
        write_png(options.out, w * zoom * len(pictures), h * zoom, rows)


if __name__ == "__main__":
    main()
