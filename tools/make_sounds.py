#!/usr/bin/env python3
"""Synthesises the game's sounds into assets/Sounds/NAME.ogg.

Every sound is made here from noise, filters, envelopes and decaying partials (a small modal
model for anything metal); nothing is recorded. Run it again after changing a recipe; the .ogg
files are committed data like every other asset, so building the game does not need this script
or its tools. Which sound plays when, and how loud, is the sound bank's business
(assets/Sounds/SoundBank.json).

Needs python3 and oggenc (Debian: vorbis-tools; `tools/setup.sh --sound-tools` installs it).
`--wav DIR` also keeps the uncompressed takes there, to listen to or to measure with sox.

Each recipe returns mono samples at RATE, peak-normalised to PEAK so that the bank's volumes
alone set how loud each sound is against the others. Loops are made a crossfade longer than
their cycle and folded over (make_loop), with their tones on whole numbers of cycles, so they run
round without a seam.
"""

import argparse
import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave

RATE = 44100
PEAK = 0.79          # -2 dBFS: room for the encoder's overshoot on noisy sounds
QUALITY = "3"        # oggenc quality: transparent enough for effects, a few kB per second
TAU = 2.0 * math.pi

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Sounds")


# ---------------------------------------------------------------------------------------------
# Building blocks. Signals are plain lists of floats at RATE.

def frames(seconds):
    return int(round(seconds * RATE))


def silence(seconds):
    return [0.0] * frames(seconds)


def white(rng, seconds):
    return [rng.uniform(-1.0, 1.0) for _ in range(frames(seconds))]


def brown(rng, seconds, leak=0.995):
    """Integrated white noise: a deep rumble."""
    out, y = [], 0.0
    for _ in range(frames(seconds)):
        y = leak * y + rng.uniform(-1.0, 1.0) * 0.1
        out.append(y)
    return out


def add(*signals):
    n = max(len(s) for s in signals)
    out = [0.0] * n
    for s in signals:
        for i, v in enumerate(s):
            out[i] += v
    return out


def place(signal, into, at_seconds, gain=1.0):
    """Adds signal into the list `into` starting at at_seconds (growing it if needed)."""
    start = frames(at_seconds)
    end = start + len(signal)
    if end > len(into):
        into.extend([0.0] * (end - len(into)))
    for i, v in enumerate(signal):
        into[start + i] += v * gain
    return into


def scale(signal, gain):
    return [v * gain for v in signal]


def multiply(signal, envelope):
    return [a * b for a, b in zip(signal, envelope)]


def envelope(seconds, shape):
    """shape(t) for t in seconds over the length."""
    return [shape(i / RATE) for i in range(frames(seconds))]


def attack_decay(seconds, attack, decay):
    """A linear rise over `attack`, then an exponential fall with time constant `decay`."""
    def shape(t):
        if t < attack:
            return t / attack
        return math.exp(-(t - attack) / decay)
    return envelope(seconds, shape)


def fade_out_tail(signal, seconds=0.01):
    """Brings the last moments to zero so a clip never ends on a step."""
    n = min(len(signal), frames(seconds))
    out = list(signal)
    for i in range(n):
        out[len(out) - n + i] *= 1.0 - (i + 1) / n
    return out


def onepole_lowpass(signal, cutoff):
    a = math.exp(-TAU * cutoff / RATE)
    out, y = [], 0.0
    for x in signal:
        y = (1.0 - a) * x + a * y
        out.append(y)
    return out


def onepole_highpass(signal, cutoff):
    low = onepole_lowpass(signal, cutoff)
    return [x - l for x, l in zip(signal, low)]


def biquad(signal, kind, freq, q, block=32):
    """A second-order filter (the usual cookbook forms). freq may be a function of the time in
    seconds, for sweeps; coefficients are then updated every `block` samples."""
    out = []
    x1 = x2 = y1 = y2 = 0.0
    sweeping = callable(freq)
    b0 = b1 = b2 = a1 = a2 = 0.0
    for i, x in enumerate(signal):
        if i == 0 or (sweeping and i % block == 0):
            f = freq(i / RATE) if sweeping else freq
            f = min(max(f, 10.0), RATE * 0.45)
            w = TAU * f / RATE
            cw, sw = math.cos(w), math.sin(w)
            alpha = sw / (2.0 * q)
            a0 = 1.0 + alpha
            if kind == "lowpass":
                b0, b1, b2 = (1.0 - cw) / 2.0, 1.0 - cw, (1.0 - cw) / 2.0
            elif kind == "highpass":
                b0, b1, b2 = (1.0 + cw) / 2.0, -(1.0 + cw), (1.0 + cw) / 2.0
            else:  # bandpass, 0 dB at the centre
                b0, b1, b2 = alpha, 0.0, -alpha
            a1, a2 = -2.0 * cw, 1.0 - alpha
            b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out.append(y)
    return out


def smooth_random(rng, seconds, rate, depth, floor=1.0 - 0.5):
    """A slowly wandering gain around 1: random targets `rate` times a second, eased between."""
    n = frames(seconds)
    step = max(1, int(RATE / rate))
    points = [rng.uniform(-1.0, 1.0) for _ in range(n // step + 3)]
    out = []
    for i in range(n):
        k, f = divmod(i, step)
        u = f / step
        u = u * u * (3.0 - 2.0 * u)
        v = points[k] + (points[k + 1] - points[k]) * u
        out.append(1.0 + depth * v)
    return out


def partials(seconds, modes, phase_rng=None, attack=0.001):
    """Modal synthesis: each mode (frequency, amplitude, decay time constant) rings as a
    decaying sine. Struck metal is a handful of these at inharmonic ratios. The modes rise over
    `attack` and the whole fades out over its last 20 ms, so that neither end clicks."""
    n = frames(seconds)
    out = [0.0] * n
    for freq, amp, decay in modes:
        if freq >= RATE * 0.45:
            continue
        phase = phase_rng.uniform(0.0, TAU) if phase_rng else 0.0
        w = TAU * freq / RATE
        fall = math.exp(-1.0 / (decay * RATE))
        g = amp
        # A rotating phasor: cheaper than calling sin for every sample.
        c, s = math.cos(w), math.sin(w)
        re, im = math.cos(phase), math.sin(phase)
        for i in range(n):
            out[i] += g * im
            re, im = re * c - im * s, re * s + im * c
            g *= fall
            if g < 1e-5:
                break
    rise = max(1, frames(attack))
    for i in range(min(rise, n)):
        out[i] *= i / rise
    return fade_out_tail(out, 0.02)


def struck(seconds, f0, ratios, amps, decays, rng=None, attack=0.001):
    return partials(seconds, [(f0 * r, a, d) for r, a, d in zip(ratios, amps, decays)], rng, attack)


def chirp(seconds, f_start, f_end, decay, attack=0.002):
    """A sine gliding from f_start to f_end, decaying: a bubble, a thump."""
    n = frames(seconds)
    out, phase = [], 0.0
    for i in range(n):
        t = i / RATE
        f = f_start + (f_end - f_start) * min(1.0, t / seconds)
        phase += TAU * f / RATE
        gain = min(1.0, t / attack) * math.exp(-t / decay)
        out.append(math.sin(phase) * gain)
    return out


def click(rng, seconds=0.004, cutoff=3000.0):
    """A short bright transient: the first touch of a strike."""
    burst = multiply(white(rng, seconds), attack_decay(seconds, 0.0002, seconds / 4.0))
    return onepole_highpass(burst, cutoff)


def normalise(signal, peak=PEAK):
    top = max(abs(v) for v in signal)
    return [v * peak / top for v in signal] if top > 0 else signal


def make_loop(signal, crossfade):
    """Folds the last `crossfade` seconds over the first ones with an equal-power crossfade, so
    the loop's end runs into its start. The result is `crossfade` shorter than the input."""
    c = frames(crossfade)
    body = signal[:len(signal) - c]
    tail = signal[len(signal) - c:]
    out = list(body)
    for i in range(c):
        u = (i + 0.5) / c
        out[i] = body[i] * math.sin(0.5 * math.pi * u) + tail[i] * math.cos(0.5 * math.pi * u)
    return out


def cycles(freq, loop_seconds):
    """The frequency nearest freq that fits a whole number of cycles into the loop."""
    return max(1, round(freq * loop_seconds)) / loop_seconds


def note(name):
    """'C5' -> frequency, equal temperament, A4 = 440 Hz."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semis, rest = semis + 1, rest[1:]
    elif rest.startswith("b"):
        semis, rest = semis - 1, rest[1:]
    return 440.0 * 2.0 ** ((semis + 12 * (int(rest) - 4)) / 12.0)


def bubbles(rng, seconds, per_second, low, high, decay=(0.012, 0.035), rise=0.8):
    """Bubbles bursting: short sines that glide upwards as they close, at random moments."""
    out = [0.0] * frames(seconds)
    t = rng.expovariate(per_second)
    while t < seconds:
        f = math.exp(rng.uniform(math.log(low), math.log(high)))
        d = rng.uniform(*decay)
        length = d * 5.0
        place(chirp(length, f, f * (1.0 + rise), d), out, t, rng.uniform(0.3, 1.0))
        t += rng.expovariate(per_second)
    return out[:frames(seconds)]


def crackle(rng, seconds, per_second, brightness=5000.0, density_shape=None):
    """Sparse tiny pops: sparks, burning specks, fat in a pan."""
    out = [0.0] * frames(seconds)
    t = rng.expovariate(per_second)
    while t < seconds:
        keep = density_shape(t) if density_shape else 1.0
        if rng.random() < keep:
            f = rng.uniform(0.6, 1.6) * brightness
            pop = add(click(rng, 0.002, brightness * 0.5), scale(chirp(0.01, f, f * 0.9, 0.002, 0.0001), 0.5))
            place(pop, out, t, rng.uniform(0.2, 1.0))
        t += rng.expovariate(per_second)
    return out[:frames(seconds)]


# ---------------------------------------------------------------------------------------------
# The sounds. Each takes its own random source, so one recipe changed leaves the others as they
# were.

def ui_tap(rng):
    body = chirp(0.06, 1250.0, 950.0, 0.012, 0.0005)
    return add(body, scale(click(rng, 0.003, 2500.0), 0.6))


def metal_button(rng):
    # A small ingot set down on the bench: a bright bar's partials, two of them slightly apart
    # so the ring shimmers.
    ring = struck(0.7, 1480.0, [1.0, 1.004, 2.76, 5.40, 8.93], [1.0, 0.5, 0.5, 0.25, 0.1],
                  [0.30, 0.28, 0.16, 0.08, 0.04], rng)
    knock = chirp(0.05, 420.0, 300.0, 0.012)
    return fade_out_tail(add(ring, scale(knock, 0.5), scale(click(rng, 0.003), 0.8)))


def pour_stream(rng):
    # Thick liquid metal running out of the pot: a soft roar, the odd heavy gurgle, a faint hiss
    # where it meets the air.
    loop, cross = 3.0, 0.4
    length = loop + cross
    roar = biquad(white(rng, length), "bandpass", 700.0, 0.6)
    roar = multiply(roar, smooth_random(rng, length, 5.0, 0.35))
    rumble = onepole_lowpass(brown(rng, length), 300.0)
    gurgle = bubbles(rng, length, 7.0, 120.0, 360.0, decay=(0.03, 0.06), rise=1.5)
    hiss = scale(onepole_highpass(white(rng, length), 5000.0), 0.05)
    mix = add(scale(roar, 1.0), scale(rumble, 1.6), scale(gurgle, 0.35), hiss)
    return make_loop(mix, cross)


def metal_sizzle(rng):
    # The first drop on the cold mould: a short fizz with a few spits, over a soft landing.
    length = 0.9
    fizz = onepole_highpass(white(rng, length), 2500.0)
    fizz = multiply(fizz, attack_decay(length, 0.015, 0.22))
    spits = crackle(rng, length, 40.0, 4500.0, lambda t: math.exp(-t / 0.3))
    landing = chirp(0.12, 150.0, 90.0, 0.04)
    return fade_out_tail(add(scale(fizz, 0.7), scale(spits, 0.6), scale(landing, 0.5)))


def quench_hiss(rng):
    # The hot cast going into the water: a burst of steam that falls from a hiss to a rush.
    length = 1.9
    steam = biquad(white(rng, length), "bandpass", lambda t: 2200.0 + 3800.0 * math.exp(-t / 0.35), 0.9)
    steam = multiply(steam, attack_decay(length, 0.03, 0.55))
    steam = multiply(steam, smooth_random(rng, length, 18.0, 0.2))
    splash = onepole_lowpass(multiply(white(rng, 0.15), attack_decay(0.15, 0.003, 0.04)), 1500.0)
    boil = bubbles(rng, length, 60.0, 500.0, 2200.0)
    boil = multiply(boil, envelope(length, lambda t: math.exp(-t / 0.5)))
    return fade_out_tail(add(steam, scale(splash, 0.9), scale(boil, 0.25)))


def quench_bubbles(rng):
    # Water boiling against the cast while it soaks: many small bubbles over a quiet rush.
    loop, cross = 3.0, 0.3
    length = loop + cross
    boil = bubbles(rng, length, 28.0, 450.0, 1800.0)
    bed = scale(biquad(white(rng, length), "bandpass", 2800.0, 0.7), 0.25)
    bed = multiply(bed, smooth_random(rng, length, 3.0, 0.3))
    low = scale(onepole_lowpass(brown(rng, length), 200.0), 0.8)
    return make_loop(add(boil, bed, low), cross)


def gauge_tick(rng):
    body = partials(0.04, [(2300.0, 1.0, 0.006), (3900.0, 0.5, 0.003)])
    return fade_out_tail(add(body, scale(click(rng, 0.002, 4000.0), 0.7)), 0.005)


def hammer_hit(rng):
    # A hammer on hot metal on the anvil: the thump of the blow, a crack of contact, and the
    # anvil's ring, its high partials damped by the soft hot plate.
    length = 1.2
    thump = chirp(0.2, 130.0, 70.0, 0.05, 0.001)
    crack = onepole_lowpass(click(rng, 0.012, 800.0), 6000.0)
    ring = struck(length, 610.0, [1.0, 2.41, 3.89, 5.43, 7.12], [1.0, 0.6, 0.45, 0.25, 0.12],
                  [0.34, 0.22, 0.15, 0.09, 0.05], rng, 0.0003)
    return fade_out_tail(add(scale(thump, 1.0), scale(crack, 0.9), scale(ring, 0.45)))


def sparks(rng):
    length = 0.45
    return fade_out_tail(crackle(rng, length, 140.0, 6000.0, lambda t: math.exp(-t / 0.12)))


def torch_loop(rng):
    # The cutting torch: a steady gas roar with a flutter, and metal burning away in specks.
    loop, cross = 3.0, 0.3
    length = loop + cross
    roar = biquad(white(rng, length), "bandpass", 1100.0, 0.5)
    flutter = envelope(length, lambda t: 1.0 + 0.08 * math.sin(TAU * cycles(13.0, loop) * t))
    roar = multiply(roar, flutter)
    rumble = onepole_lowpass(brown(rng, length), 180.0)
    hiss = scale(onepole_highpass(white(rng, length), 6000.0), 0.12)
    specks = crackle(rng, length, 12.0, 3500.0)
    return make_loop(add(roar, scale(rumble, 1.2), hiss, scale(specks, 0.35)), cross)


def grinder_loop(rng):
    # The grinder on the edge: a motor turning at 166 Hz, a gear whine, and the rasp of the
    # wheel pulsing with each turn.
    loop, cross = 3.0, 0.3
    length = loop + cross
    turn = cycles(166.0, loop)
    whine = cycles(2480.0, loop)
    wobble = cycles(4.0, loop)
    motor = envelope(length, lambda t: sum(math.sin(TAU * turn * k * t) / k for k in range(1, 7)))
    motor = onepole_lowpass(motor, 1200.0)
    gear = envelope(length, lambda t: math.sin(TAU * whine * t + 0.8 * math.sin(TAU * wobble * t)))
    rasp = onepole_lowpass(biquad(white(rng, length), "bandpass", 3500.0, 0.8), 7000.0)
    rasp = multiply(rasp, envelope(length, lambda t: 1.0 + 0.35 * math.sin(TAU * turn * t)))
    rasp = multiply(rasp, smooth_random(rng, length, 8.0, 0.25))
    return make_loop(add(scale(motor, 0.25), scale(gear, 0.05), scale(rasp, 1.0)), cross)


def obstacle_hit(rng):
    # Tool against a clamp: a short, slightly sour clank over a thud. A mistake, not a wound.
    length = 0.6
    clank = struck(length, 340.0, [1.0, 1.63, 2.91, 4.21, 5.72], [1.0, 0.8, 0.6, 0.4, 0.3],
                   [0.22, 0.16, 0.11, 0.07, 0.05], rng)
    thud = chirp(0.15, 110.0, 60.0, 0.04)
    noise = onepole_lowpass(multiply(white(rng, 0.05), attack_decay(0.05, 0.001, 0.012)), 4000.0)
    return fade_out_tail(add(scale(clank, 0.6), thud, scale(noise, 0.7)))


def whoosh(rng, length, low, high, q, peak_at):
    def centre(t):
        u = t / length
        return low + (high - low) * math.sin(math.pi * min(1.0, u / (2.0 * peak_at))) if u < 2.0 * peak_at else low
    air = biquad(white(rng, length), "bandpass", centre, q)
    shape = envelope(length, lambda t: math.sin(math.pi * min(1.0, t / length)) ** 2)
    return multiply(air, shape)


def sword_swing(rng):
    return fade_out_tail(whoosh(rng, 0.38, 350.0, 1500.0, 1.4, 0.45))


def sword_cut(rng):
    # The blade through a fighter: a sharp chop, a low knock and a short high ring of the blade.
    length = 0.55
    chop = onepole_lowpass(multiply(white(rng, 0.08), attack_decay(0.08, 0.001, 0.025)), 2500.0)
    knock = chirp(0.12, 180.0, 110.0, 0.035)
    ring = struck(length, 2350.0, [1.0, 1.66, 2.38], [1.0, 0.5, 0.3], [0.22, 0.14, 0.09], rng)
    swish = whoosh(rng, 0.2, 800.0, 2400.0, 1.2, 0.3)
    return fade_out_tail(add(scale(chop, 1.0), scale(knock, 0.8), scale(ring, 0.25), scale(swish, 0.4)))


def arrow_whoosh(rng):
    # An arrow going by: a short rush falling in pitch as it passes, the fletching fluttering.
    length = 0.32
    air = biquad(white(rng, length), "bandpass", lambda t: 2200.0 - 1400.0 * t / length, 2.0)
    shape = envelope(length, lambda t: (t / (0.6 * length)) ** 2 if t < 0.6 * length else math.exp(-(t - 0.6 * length) / 0.03))
    flutter = envelope(length, lambda t: 1.0 + 0.3 * math.sin(TAU * 45.0 * t))
    return fade_out_tail(multiply(multiply(air, shape), flutter))


def arrow_thud(rng):
    # The arrow sticking in the shield: a thunk, the plate's short ring, the shaft's quiver.
    length = 0.6
    thunk = chirp(0.2, 170.0, 85.0, 0.06, 0.001)
    hit = onepole_lowpass(multiply(white(rng, 0.04), attack_decay(0.04, 0.0005, 0.01)), 1800.0)
    plate = struck(length, 480.0, [1.0, 2.37, 4.05], [1.0, 0.5, 0.25], [0.25, 0.15, 0.08], rng)
    quiver = multiply(partials(length, [(310.0, 1.0, 0.18)]),
                      envelope(length, lambda t: 0.5 + 0.5 * math.sin(TAU * 24.0 * t)))
    return fade_out_tail(add(thunk, scale(hit, 0.8), scale(plate, 0.35), scale(quiver, 0.3)))


def key_turn(rng):
    # The key turning in the lock: a scrape, two ratchet clicks and the bolt's clack.
    length = 0.5
    out = silence(length)
    scrape = multiply(biquad(white(rng, 0.3), "bandpass", 2600.0, 3.0), envelope(0.3, lambda t: math.sin(math.pi * t / 0.3)))
    place(scrape, out, 0.0, 0.25)
    for at, gain in ((0.06, 0.6), (0.16, 0.7)):
        tick = add(partials(0.05, [(1850.0, 1.0, 0.012), (3300.0, 0.5, 0.006)]), scale(click(rng, 0.003, 3000.0), 0.8))
        place(tick, out, at, gain)
    clack = add(partials(0.2, [(420.0, 1.0, 0.05), (1150.0, 0.6, 0.03), (2650.0, 0.3, 0.015)]),
                click(rng, 0.005, 1500.0))
    place(clack, out, 0.28, 1.0)
    return fade_out_tail(out[:frames(length)])


def chest_open(rng):
    # The chest's lid: the hinge creaking as it lifts, the lid coming to rest, a little shimmer
    # for what is inside.
    length = 2.2
    out = silence(length)
    # The creak: stick-slip pulses, their rate wandering, through the wood's resonances.
    pulses = silence(0.75)
    t = 0.0
    while t < 0.75:
        i = frames(t)
        if i < len(pulses):
            pulses[i] = rng.uniform(0.6, 1.0)
        t += (0.011 + 0.012 * math.sin(math.pi * t / 0.75)) * rng.uniform(0.85, 1.15)
    wood = add(biquad(pulses, "bandpass", 720.0, 9.0), scale(biquad(pulses, "bandpass", 1480.0, 7.0), 0.6))
    wood = multiply(wood, envelope(0.75, lambda t: math.sin(math.pi * t / 0.75) ** 0.5))
    place(wood, out, 0.05, 1.0)
    rest = add(chirp(0.2, 120.0, 80.0, 0.05), scale(onepole_lowpass(click(rng, 0.01, 200.0), 1500.0), 0.6))
    place(rest, out, 0.82, 0.8)
    for k, name in enumerate(("E6", "G6", "A6", "C7")):
        bell = struck(1.3 - 0.09 * k, note(name), [1.0, 2.0, 3.01], [1.0, 0.3, 0.12], [0.3, 0.16, 0.09], rng)
        place(bell, out, 0.85 + 0.09 * k, 0.18)
    return fade_out_tail(out[:frames(length)])


def bell(freq, seconds, rng, decay=1.0):
    """A small bright bell, between a glockenspiel and a struck bowl."""
    return struck(seconds, freq, [1.0, 2.0, 3.0, 4.16, 5.43], [1.0, 0.45, 0.22, 0.12, 0.06],
                  [decay, decay * 0.6, decay * 0.35, decay * 0.2, decay * 0.12], rng)


def success_sting(rng):
    # The level won: a rising major arpeggio of bells over a soft chord.
    length = 2.2
    out = silence(length)
    for k, name in enumerate(("C5", "E5", "G5", "C6")):
        place(bell(note(name), length - 0.1 * k, rng, 0.9 if k < 3 else 1.3), out, 0.1 * k, 1.0 if k < 3 else 1.2)
    pad = silence(length)
    for name in ("C4", "G4", "E5"):
        f = note(name)
        place(envelope(length, lambda t, f=f: math.sin(TAU * f * t) * min(1.0, t / 0.25) * math.exp(-t / 0.9)), pad, 0.0)
    return fade_out_tail(add(out, scale(pad, 0.12)), 0.05)


def failure_sting(rng):
    # The level lost: three falling notes, duller and shorter, settling on a low knock. Sorry,
    # not scolding.
    length = 1.7
    out = silence(length)
    for k, name in enumerate(("G4", "Eb4", "C4")):
        tone = struck(length - 0.2 * k, note(name), [1.0, 3.93, 9.0], [1.0, 0.25, 0.05],
                      [0.45 if k < 2 else 0.8, 0.08, 0.03], rng)
        place(tone, out, 0.2 * k, 1.0)
    knock = chirp(0.25, 95.0, 60.0, 0.07)
    place(knock, out, 0.4, 0.5)
    return fade_out_tail(out[:frames(length)], 0.05)


SOUNDS = {
    "UiTap": ui_tap,
    "MetalButton": metal_button,
    "PourStream": pour_stream,
    "MetalSizzle": metal_sizzle,
    "QuenchHiss": quench_hiss,
    "QuenchBubbles": quench_bubbles,
    "GaugeTick": gauge_tick,
    "HammerHit": hammer_hit,
    "Sparks": sparks,
    "TorchLoop": torch_loop,
    "GrinderLoop": grinder_loop,
    "ObstacleHit": obstacle_hit,
    "SwordSwing": sword_swing,
    "SwordCut": sword_cut,
    "ArrowWhoosh": arrow_whoosh,
    "ArrowThud": arrow_thud,
    "KeyTurn": key_turn,
    "ChestOpen": chest_open,
    "SuccessSting": success_sting,
    "FailureSting": failure_sting,
}


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, v)) * 32767))) for v in samples))


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("names", nargs="*", help="sounds to make (default: all): " + ", ".join(SOUNDS))
    parser.add_argument("--wav", help="also keep the uncompressed takes in this folder")
    args = parser.parse_args()
    if not shutil.which("oggenc"):
        sys.exit("make_sounds: oggenc is missing (Debian: vorbis-tools; tools/setup.sh --sound-tools)")
    unknown = [n for n in args.names if n not in SOUNDS]
    if unknown:
        sys.exit("make_sounds: no recipe for " + ", ".join(unknown))
    os.makedirs(ROOT, exist_ok=True)
    if args.wav:
        os.makedirs(args.wav, exist_ok=True)
    with tempfile.TemporaryDirectory() as scratch:
        for name in args.names or SOUNDS:
            # A seed of its own per sound, from its name, the same on every run.
            rng = random.Random(sum(ord(c) * 31 ** i for i, c in enumerate(name)) % 2 ** 32)
            samples = normalise(SOUNDS[name](rng))
            wav = os.path.join(args.wav or scratch, name + ".wav")
            write_wav(wav, samples)
            ogg = os.path.join(ROOT, name + ".ogg")
            subprocess.run(["oggenc", "--quiet", "-q", QUALITY, "--serial", "1", "--discard-comments", "-o", ogg, wav], check=True)
            print(f"{name}: {len(samples) / RATE:.2f} s, {os.path.getsize(ogg)} bytes")


if __name__ == "__main__":
    main()
