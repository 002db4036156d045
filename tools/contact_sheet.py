#!/usr/bin/env python3
"""Plays every active level offscreen with the perfect autoplay bot and writes one picture of the
set: each level labelled with its number, name, end challenge and how the bot did, over a
thumbnail of its forge, cut and border (an empty frame for a phase it does not have) and of its
end challenge, each as the phase ends. For a look at the whole curve at once after changing levels.

    tools/contact_sheet.py [--forge build/release/game/forge] [--assets assets]
                           [--size 180x320] [--jobs 3] [--per-row 2] [--out contact-sheet.png]

Each level is played from a scratch data folder (progress is left alone), three at a time; the
game's own --autoplay-shots writes the screenshots. Pictures are read and written with zlib
alone (8-bit RGB or RGBA PNGs, as the game writes them).
"""

import argparse
import json
import os
import re
import struct
import subprocess
import sys
import tempfile
import zlib
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
WORK_PHASES = ["forge", "cut", "border"]
END_PHASES = ["end_sword", "end_shield", "end_key"]
GAP = 6
LABEL_HEIGHT = 16
BACKGROUND = (24, 22, 26)
INK = (236, 226, 208)
EMPTY = (40, 37, 44)


# --- PNG ----------------------------------------------------------------------------------------

def read_png(path):
    """(width, height, rows of RGB tuples) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(path + ": not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError(path + ": only 8-bit RGB or RGBA pictures are read")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            corner = previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        previous = line
    return width, height, rows


def write_png(path, width, height, pixels):
    """pixels: a flat bytearray of RGB, row by row from the top."""
    raw = b"".join(b"\x00" + bytes(pixels[y * width * 3:(y + 1) * width * 3]) for y in range(height))

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
                chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


# --- a small pixel font for the labels (5 rows, 3 or more columns) -------------------------------

GLYPHS = {
    "A": "010101111101101", "B": "110101110101110", "C": "011100100100011", "D": "110101101101110",
    "E": "111100110100111", "F": "111100110100100", "G": "011100101101011", "H": "101101111101101",
    "I": "111010010010111", "J": "001001001101010", "K": "101101110101101", "L": "100100100100111",
    "M": "1000111011101011000110001", "N": "10011101101110011001", "O": "010101101101010", "P": "110101110100100",
    "Q": "010101101110011", "R": "110101110101101", "S": "011100010001110", "T": "111010010010010",
    "U": "101101101101111", "V": "101101101101010", "W": "1000110001101011101110001", "X": "101101010101101",
    "Y": "101101010010010", "Z": "111001010100111", "0": "111101101101111", "1": "010110010010111",
    "2": "110001010100111", "3": "110001010001110", "4": "101101111001001", "5": "111100110001110",
    "6": "011100111101111", "7": "111001010010010", "8": "111101111101111", "9": "111101111001110",
    " ": "000000000000000", "-": "000000111000000", ".": "000000000000010", ":": "000010000010000",
    "(": "010100100100010", ")": "010001001001010", "/": "001001010100100", ",": "000000000010100",
}


def draw_text(pixels, width, x, y, text, scale=2):
    for char in text.upper():
        bits = GLYPHS.get(char, GLYPHS[" "])
        columns = len(bits) // 5
        for row in range(5):
            for column in range(columns):
                if bits[row * columns + column] == "1":
                    for dy in range(scale):
                        for dx in range(scale):
                            px, py = x + column * scale + dx, y + row * scale + dy
                            if 0 <= px < width and py >= 0 and (py * width + px) * 3 + 2 < len(pixels):
                                pixels[(py * width + px) * 3:(py * width + px) * 3 + 3] = bytes(INK)
        x += (columns + 1) * scale


# --- playing the levels ----------------------------------------------------------------------------

def strip_comments(text):
    return "\n".join(line for line in text.splitlines() if not line.lstrip().startswith("//"))


def active_levels(assets):
    """(number, file name, end challenge) of the active levels in m_Order."""
    levels = []
    folder = os.path.join(assets, "Levels")
    for name in sorted(os.listdir(folder)):
        with open(os.path.join(folder, name)) as f:
            level = json.loads(strip_comments(f.read()))
        if level.get("m_Active"):
            end = "key" if level.get("m_HasKeyEnd") else "shield" if level.get("m_HasShieldEnd") else "sword"
            levels.append((level.get("m_Order", 0), os.path.splitext(name)[0], end))
    levels.sort(key=lambda level: level[0])
    return [(i + 1, name, end) for i, (_, name, end) in enumerate(levels)]


def play(forge, assets, size, number, shots):
    with tempfile.TemporaryDirectory() as data:
        with open(os.path.join(data, "prefs.json"), "w") as f:
            json.dump({"Level": number}, f)
        run = subprocess.run([forge, "--offscreen", "--size", size, "--draw-every", "30", "--assets", assets, "--data-dir", data,
                              "--autoplay", "perfect", "--autoplay-shots", shots], capture_output=True, text=True)
    result = [line for line in run.stdout.splitlines() if re.match(r"autoplay: level \d+ (won|lost)", line)]
    if run.returncode != 0 or not result:
        sys.stderr.write("level %d: the run ended with %d\n%s" % (number, run.returncode, run.stderr[-2000:]))
    return result[0][len("autoplay: "):] if result else "no result"


def thumbnails(shots, number):
    """The level's screenshot of each of forge, cut, border and its end challenge (None for a
    phase it does not have)."""
    found = {}
    for name in sorted(os.listdir(shots)):
        match = re.match(r"level%02d-\d+-(\w+)\.png$" % number, name)
        if match and match.group(1) in WORK_PHASES + END_PHASES:
            found.setdefault(match.group(1), os.path.join(shots, name))
    end = next((found[phase] for phase in END_PHASES if phase in found), None)
    return [(phase, found.get(phase)) for phase in WORK_PHASES] + [("end", end)]


def fill(pixels, width, left, top, w, h, colour):
    for y in range(top, top + h):
        pixels[(y * width + left) * 3:(y * width + left + w) * 3] = bytes(colour) * w


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--forge", default=os.path.join(ROOT, "build", "release", "game", "forge"))
    parser.add_argument("--assets", default=os.path.join(ROOT, "assets"))
    parser.add_argument("--size", default="180x320")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--per-row", type=int, default=2, help="levels side by side")
    parser.add_argument("--out", default="contact-sheet.png")
    args = parser.parse_args()
    thumb_w, thumb_h = (int(v) for v in args.size.split("x"))
    levels = active_levels(args.assets)
    with tempfile.TemporaryDirectory() as shots:
        with ThreadPoolExecutor(args.jobs) as pool:
            outcomes = list(pool.map(lambda level: play(args.forge, args.assets, args.size, level[0], shots), levels))
        rows = [(level, outcome, thumbnails(shots, level[0])) for level, outcome in zip(levels, outcomes)]
        # Levels side by side, each a label over its four pictures (forge, cut, border, end).
        block_w = 4 * (thumb_w + GAP)
        block_h = LABEL_HEIGHT + thumb_h + GAP
        across = max(1, args.per_row)
        width = GAP + across * (block_w + GAP)
        height = GAP + ((len(rows) + across - 1) // across) * block_h
        pixels = bytearray(bytes(BACKGROUND) * (width * height))
        for i, ((number, name, end), outcome, thumbs) in enumerate(rows):
            left0 = GAP + (i % across) * (block_w + GAP)
            top = GAP + (i // across) * block_h
            result = re.sub(r"^level \d+ ", "", outcome).replace(" (perfect)", "")
            draw_text(pixels, width, left0, top + 2, "%d %s, %s: %s" % (number, re.sub(r"^Level\d+_", "", name), end, result))
            for c, (phase, path) in enumerate(thumbs):
                left = left0 + c * (thumb_w + GAP)
                if not path:
                    fill(pixels, width, left, top + LABEL_HEIGHT, thumb_w, thumb_h, EMPTY)
                    draw_text(pixels, width, left + 4, top + LABEL_HEIGHT + 4, "no " + phase, 1)
                    continue
                w, h, picture = read_png(path)
                for y in range(min(h, thumb_h)):
                    offset = ((top + LABEL_HEIGHT + y) * width + left) * 3
                    pixels[offset:offset + min(w, thumb_w) * 3] = bytes(v for p in picture[y][:thumb_w] for v in p)
    write_png(args.out, width, height, pixels)
    print("contact sheet of %d levels: %s (%dx%d)" % (len(rows), args.out, width, height))
    for (number, name, end), outcome, thumbs in rows:
        print("  %2d %-22s %-6s %s" % (number, name, end, outcome))


if __name__ == "__main__":
    main()
