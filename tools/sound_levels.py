#!/usr/bin/env python3
"""Peak and loudness of a run's mixed sound, phase by phase.

    forge --headless --input tests/play/NAME.txt --data-dir D --trace --audio-out run.wav > trace.txt
    tools/sound_levels.py run.wav trace.txt

reads the float WAV that --audio-out wrote and the phase changes that --trace printed
("frame N: OLD -> NEW"), and prints one line per stretch of the run spent in one phase:

    phase        from s  length s  peak dBFS  RMS dBFS  loudest 0.4 s  LUFS  silent s (longest)

peak: the largest sample (0 dBFS is full scale; anything at or above it would clip on output);
RMS: the stretch's mean power; loudest 0.4 s: the loudest window of 0.4 s within it (how loud
a moment gets); LUFS: its loudness as ITU-R BS.1770 measures it (K-weighted and gated, the
figure streaming services level to; sounds of a phone game sit well below -14); silent s: the
longest gap quieter than -60 dBFS. A last line gives the same figures for the whole run, with
the count of samples at or past full scale.

--dt must match the run's time step (default 1/60 s). Standard library only.
"""

import argparse
import math
import re
import struct
import sys

SILENCE_DB = -60.0
WINDOW = 0.4  # seconds: the window of momentary loudness


def read_wav(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        sys.exit(f"sound_levels: {path} is not a WAV file")
    pos, fmt, samples = 12, None, None
    while pos + 8 <= len(data):
        tag, size = data[pos:pos + 4], struct.unpack_from("<I", data, pos + 4)[0]
        body = data[pos + 8:pos + 8 + size]
        if tag == b"fmt ":
            fmt = struct.unpack_from("<HHIIHH", body)
        elif tag == b"data":
            samples = body
        pos += 8 + size + (size & 1)
    if not fmt or samples is None:
        sys.exit(f"sound_levels: {path} has no format or no samples")
    kind, channels, rate, _, _, bits = fmt
    if kind != 3 or bits != 32:
        sys.exit(f"sound_levels: {path} is not 32-bit float (as --audio-out writes)")
    values = struct.unpack(f"<{len(samples) // 4}f", samples[:len(samples) // 4 * 4])
    return rate, [values[c::channels] for c in range(channels)]


def read_trace(path, dt):
    """(time in seconds, phase entered) for every change, the first phase at 0."""
    changes = []
    pattern = re.compile(r"^frame (\d+): (?:start in (\w+)|(\w+) -> (\w+))")
    with open(path) as f:
        for line in f:
            m = pattern.match(line.strip())
            if m:
                changes.append((int(m.group(1)) * dt, m.group(2) or m.group(4)))
    return changes


def biquad(x, b, a):
    b0, b1, b2 = b
    a1, a2 = a
    y, x1, x2, y1, y2 = [], 0.0, 0.0, 0.0, 0.0
    for v in x:
        out = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, v, y1, out
        y.append(out)
    return y


def k_weighting(rate):
    """The two filters of BS.1770 (a high shelf near 1.7 kHz and a high pass near 38 Hz), made
    for any rate from their analogue prototypes."""
    f0, gain, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10.0 ** (gain / 20.0)
    vb = vh ** 0.4996667741545416
    a0 = 1.0 + k / q + k * k
    shelf = ((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0), \
            (2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0)
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1.0 + k / q + k * k
    highpass = (1.0, -2.0, 1.0), (2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0)
    return shelf, highpass


def lufs(weighted, rate, start, end):
    """Gated loudness of [start, end) from the K-weighted channels: 400 ms blocks every 100 ms,
    blocks under -70 LUFS left out, then those 10 LU under the mean of the rest."""
    block, hop = int(0.4 * rate), int(0.1 * rate)
    powers = []
    for s in range(start, max(start, end - block) + 1, hop):
        e = min(end, s + block)
        if e - s < block // 2:
            break
        powers.append(sum(sum(v * v for v in ch[s:e]) / (e - s) for ch in weighted))
    loud = lambda p: -0.691 + 10.0 * math.log10(p) if p > 0 else -math.inf
    kept = [p for p in powers if loud(p) > -70.0]
    if not kept:
        return -math.inf
    gate = loud(sum(kept) / len(kept)) - 10.0
    kept = [p for p in kept if loud(p) > gate]
    return loud(sum(kept) / len(kept)) if kept else -math.inf


def db(v):
    return 20.0 * math.log10(v) if v > 0 else -math.inf


def figures(channels, weighted, rate, start, end):
    n = end - start
    if n <= 0:
        return None
    peak = max(max(abs(v) for v in ch[start:end]) for ch in channels)
    power = sum(sum(v * v for v in ch[start:end]) for ch in channels) / (n * len(channels))
    # Momentary: the loudest window, stepped by a quarter of its length, the last one ending with
    # the stretch.
    w = min(n, int(WINDOW * rate))
    loudest = 0.0
    for s in list(range(start, end - w + 1, max(1, w // 4))) + [end - w]:
        p = sum(sum(v * v for v in ch[s:s + w]) for ch in channels) / (w * len(channels))
        loudest = max(loudest, p)
    # The longest run of 10 ms blocks quieter than the silence line.
    blk = max(1, rate // 100)
    quiet = 10.0 ** (SILENCE_DB / 20.0)
    longest = run = 0
    for s in range(start, end, blk):
        if max(max(abs(v) for v in ch[s:s + blk]) for ch in channels) < quiet:
            run += 1
            longest = max(longest, run)
        else:
            run = 0
    return peak, power, loudest, lufs(weighted, rate, start, end), longest * blk / rate


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("wav")
    parser.add_argument("trace")
    parser.add_argument("--dt", type=float, default=1.0 / 60.0, help="the run's time step (default 1/60)")
    args = parser.parse_args()
    rate, channels = read_wav(args.wav)
    changes = read_trace(args.trace, args.dt)
    if not changes:
        sys.exit("sound_levels: no phase changes in the trace (was the run made with --trace?)")
    shelf, highpass = k_weighting(rate)
    weighted = [biquad(biquad(ch, *shelf), *highpass) for ch in channels]
    total = len(channels[0])
    print(f"{'phase':<20} {'from s':>7} {'length s':>8} {'peak dBFS':>9} {'RMS dBFS':>8} {'loudest 0.4 s':>13} {'LUFS':>6} {'silent s':>8}")

    def line(name, start, end):
        f = figures(channels, weighted, rate, start, end)
        if f:
            peak, power, loudest, loudness, silent = f
            print(f"{name:<20} {start / rate:7.2f} {(end - start) / rate:8.2f} {db(peak):9.1f} {10 * math.log10(power) if power > 0 else -math.inf:8.1f} "
                  f"{10 * math.log10(loudest) if loudest > 0 else -math.inf:13.1f} {loudness:6.1f} {silent:8.2f}")

    for i, (at, phase) in enumerate(changes):
        start = min(total, int(round(at * rate)))
        end = min(total, int(round(changes[i + 1][0] * rate))) if i + 1 < len(changes) else total
        line(phase, start, end)
    line("whole run", 0, total)
    overs = sum(1 for ch in channels for v in ch if abs(v) >= 1.0)
    print(f"samples at or past full scale: {overs}")


if __name__ == "__main__":
    main()
