#!/usr/bin/env python3
"""Damages one asset at a time and plays a level on it headless: the game must end every run
cleanly (exit 0; 1 with a line naming what is wrong; 2 when the assets folder is no longer one)
and never crash, hang or touch the saved progress when it stops on a data error.

Each run copies the assets, makes one change, and plays: Play, a metal, a pour, the development
key S (a win), continue. Changes: in a JSON file, a value made extreme, of the wrong type, null,
removed, or a reference to nothing; in any file (fonts, shaders, JSON), a cut or flipped bytes;
or a file removed. The bold font is bundled (a copy of DejaVu Sans Bold) so fonts are damaged too.

usage: tools/fuzz_assets.py [--forge build/release/game/forge] [--runs 1000] [--seed 1] [--jobs 4]
                            [--only Fonts/] [--offscreen]
A hand-run check; CI does not run it. With a sanitizer build, pass its forge: its reports count
as crashes. Headless runs never draw, so glyph outlines and shaders are only read with
--offscreen (the menu drawn for a few frames).
"""

import argparse
import concurrent.futures
import json
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile

SCRIPT = """# play a level: Play, a metal, a pour, a win, continue
40 tap PlayButton
140 tap MetalButton
200 down PourButton
420 up
480 key S
540 tap ContinueButton
"""
FRAMES = 620
PREFS = '{"Level": 1, "Currency": 0}\n'
EXTREMES = [2000000000, -2000000000, -5, 0, 1e39, -1e39, 1e-39, 3.5, 2147483647, -2147483648]
WRONG_TYPES = ["text", True, [], {}, None]


def strip_comments(text):
    """JSON with // and /* */ comments, as the asset files are written."""
    out, i, in_string = [], 0, False
    while i < len(text):
        c = text[i]
        if in_string:
            out.append(c)
            if c == "\\":
                out.append(text[i + 1])
                i += 1
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
            out.append(c)
        elif text.startswith("//", i):
            while i < len(text) and text[i] != "\n":
                i += 1
            continue
        elif text.startswith("/*", i):
            i = text.index("*/", i) + 2
            continue
        else:
            out.append(c)
        i += 1
    return "".join(out)


def places(value, path=()):
    """Every (container, key) inside a JSON value."""
    if isinstance(value, dict):
        for key, item in value.items():
            yield value, key
            yield from places(item, path + (key,))
    elif isinstance(value, list):
        for index, item in enumerate(value):
            yield value, index
            yield from places(item, path + (index,))


def mutate_json(text, rng):
    try:
        document = json.loads(strip_comments(text))
    except ValueError:
        return None, None
    spots = list(places(document))
    if not spots:
        return None, None
    container, key = rng.choice(spots)
    old = container[key]
    kind = rng.choice(["extreme", "type", "null", "remove", "reference", "empty"])
    if kind == "extreme" or (kind == "reference" and not (isinstance(old, str) and old.startswith("@"))):
        kind = "extreme"
        container[key] = rng.choice(EXTREMES)
    elif kind == "type":
        container[key] = rng.choice(WRONG_TYPES)
    elif kind == "null":
        container[key] = None
    elif kind == "remove":
        del container[key]
    elif kind == "reference":
        container[key] = rng.choice(["@Templates/Nothing", "@Pictures/Nothing", "@", "", "@../../etc/passwd"])
    else:
        container[key] = [] if isinstance(old, list) else ({} if isinstance(old, dict) else "")
    return json.dumps(document, indent=1), f"{kind} at {key!r} (was {json.dumps(old)[:60]})"


def mutate_bytes(data, rng):
    if rng.random() < 0.5 or len(data) < 2:
        cut = rng.randrange(0, max(1, len(data)))
        return data[:cut], f"cut to {cut} of {len(data)} bytes"
    data = bytearray(data)
    spots = [rng.randrange(len(data)) for _ in range(rng.randint(1, 8))]
    for spot in spots:
        data[spot] = rng.randrange(256)
    return bytes(data), f"{len(spots)} bytes changed"


def prepare_base(assets, work):
    base = os.path.join(work, "base")
    shutil.copytree(assets, base)
    bold = subprocess.run(["fc-list", "-f", "%{file}\n", ":style=Bold:family=DejaVu Sans"], capture_output=True, text=True).stdout.split()
    bold = [f for f in bold if f.endswith("DejaVuSans-Bold.ttf")] or ["/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"]
    if os.path.exists(bold[0]):
        shutil.copy(bold[0], os.path.join(base, "Fonts", "Bundled.ttf"))
        with open(os.path.join(base, "Fonts", "Bold.json"), "w") as f:
            f.write('{"m_BundledFile": "Fonts/Bundled.ttf"}\n')
    files = sorted(os.path.relpath(os.path.join(root, name), base) for root, _, names in os.walk(base) for name in names)
    return base, files


def one_run(forge, base, files, work, seed, timeout, offscreen):
    rng = random.Random(seed)
    run = os.path.join(work, f"run{seed}")
    assets = os.path.join(run, "assets")
    shutil.copytree(base, assets)
    target = rng.choice(files)
    path = os.path.join(assets, target)
    with open(path, "rb") as f:
        original = f.read()
    change = None
    roll = rng.random()
    if roll < 0.05:
        os.remove(path)
        change = "removed"
    elif roll < 0.65 and target.endswith(".json"):
        text, change = mutate_json(original.decode(), rng)
        if text is not None:
            with open(path, "w") as f:
                f.write(text)
    if change is None:
        data, change = mutate_bytes(original, rng)
        with open(path, "wb") as f:
            f.write(data)
    data_dir = os.path.join(run, "data")
    os.makedirs(data_dir)
    with open(os.path.join(data_dir, "prefs.json"), "w") as f:
        f.write(PREFS)
    script = os.path.join(run, "play.txt")
    with open(script, "w") as f:
        f.write(SCRIPT)
    env = dict(os.environ, ASAN_OPTIONS="exitcode=99:detect_leaks=1", UBSAN_OPTIONS="halt_on_error=1:exitcode=98:print_stacktrace=1")
    try:
        mode = ["--offscreen", "--size", "180x320", "--frames", "40"] if offscreen else ["--headless", "--frames", str(FRAMES), "--input", script]
        result = subprocess.run([forge] + mode + ["--assets", assets, "--data-dir", data_dir],
                                capture_output=True, text=True, errors="replace", timeout=timeout, env=env)
        code, err = result.returncode, result.stderr
    except subprocess.TimeoutExpired:
        code, err = None, ""
    with open(os.path.join(data_dir, "prefs.json")) as f:
        prefs = f.read()
    shutil.rmtree(run)

    if code is None:
        outcome = "hang"
    elif code < 0 or code >= 90 or "AddressSanitizer" in err or "runtime error:" in err or "LeakSanitizer" in err:
        outcome = "crash"
    elif code == 0:
        outcome = "clean"
    elif code == 1 and "forge: data error: " in err:
        outcome = "data error"
        if prefs != PREFS:
            outcome = "progress touched"
    elif code == 1 and ("forge: the run logged" in err or "forge: error: " in err):
        outcome = "logged error"
    elif code == 2 and "forge: the assets folder" in err:
        outcome = "usage error"
    else:
        outcome = f"exit {code}"
    last = err.strip().splitlines()[-1] if err.strip() else ""
    return outcome, target, change, last


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--forge", default="build/release/game/forge")
    parser.add_argument("--assets", default=os.path.join(os.path.dirname(__file__), "..", "assets"))
    parser.add_argument("--runs", type=int, default=1000)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--timeout", type=float, default=60.0)
    parser.add_argument("--only", default="", help="damage only files whose path holds this text (Fonts/, .glsl)")
    parser.add_argument("--offscreen", action="store_true", help="draw the menu instead of playing headless")
    parser.add_argument("--verbose", action="store_true", help="also list the runs that logged an error and played on")
    options = parser.parse_args()
    work = tempfile.mkdtemp(prefix="forge-fuzz-")
    base, files = prepare_base(options.assets, work)
    files = [name for name in files if options.only in name]
    counts = {}
    failures = []
    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        jobs = [pool.submit(one_run, os.path.abspath(options.forge), base, files, work, options.seed * 100000 + i, options.timeout, options.offscreen)
                for i in range(options.runs)]
        for job in concurrent.futures.as_completed(jobs):
            outcome, target, change, last = job.result()
            counts[outcome] = counts.get(outcome, 0) + 1
            if outcome not in ("clean", "data error", "logged error", "usage error"):
                failures.append((outcome, target, change, last))
            if outcome not in ("clean", "data error") and (options.verbose or outcome != "logged error"):
                print(f"{outcome}: {target}: {change}: {last[:300]}", flush=True)
    shutil.rmtree(work)
    print(f"runs {options.runs}: " + ", ".join(f"{name} {count}" for name, count in sorted(counts.items())))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
