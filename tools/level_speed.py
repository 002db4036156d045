#!/usr/bin/env python3
"""How fast whole levels simulate headless, for one or more builds side by side.

Every play script (tests/play/*.txt) is played as the play-script test plays it (a fresh data
folder saved at the script's level) and, with --autoplay, the bot plays the levels named. Each
build runs every case in turn, repeat after repeat, pinned to one core, and the medians are told:

- speed: game seconds per second of updates from the first touch (a script's first line; the
  bot's first phase change) to the last phase change of the run (the runner's --stats over just
  those frames: --stats-from and --frames);
- first frame: the update cost of frame 0, and the process's wall time to the end of it (start-up
  included);
- per phase: the update p50 / p99 of the whole runs (--stats per phase), medians over the runs.

usage: tools/level_speed.py [--cpu 3] [--repeats 5] [--autoplay perfect --levels 1,2,6]
                            [--only NAME] LABEL=FORGE [LABEL=FORGE ...]
e.g.   tools/level_speed.py before=/work/old/build/release/game/forge after=build/release/game/forge
A hand-run measurement; CI does not run it. The machine should be quiet, or the repeats many.
"""

import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
PLAY = os.path.join(ROOT, "tests", "play")


class Case:
    def __init__(self, name, level, frames, options, first_touch=None):
        self.name = name
        self.level = level
        self.frames = frames
        self.options = options  # runner options besides the common ones
        self.first_touch = first_touch  # None: the first phase change


def script_case(path):
    level, frames, options, first, last = 1, None, [], None, 0
    header = True
    for line in open(path, encoding="utf-8"):
        line = line.strip()
        if header and line.startswith("#"):
            m = re.fullmatch(r"#\s*level\s+(\d+)", line)
            if m:
                level = int(m.group(1))
            m = re.fullmatch(r"#\s*frames\s+(\d+)", line)
            if m:
                frames = int(m.group(1))
            m = re.fullmatch(r"#\s*(seed|size)\s+(\S+)", line)
            if m:
                options += ["--" + m.group(1), m.group(2)]
            continue
        if line and not line.startswith("#"):
            header = False
        m = re.match(r"(\d+)\s+\S", line)
        if m:
            frame = int(m.group(1))
            first = frame if first is None else min(first, frame)
            last = max(last, frame)
    name = os.path.splitext(os.path.basename(path))[0]
    return Case(name, level, frames or last + 300, options + ["--input", path], first or 0)


def run(forge, case, cpu, extra):
    with tempfile.TemporaryDirectory() as data:
        with open(os.path.join(data, "prefs.json"), "w") as prefs:
            json.dump({"Level": case.level}, prefs)
        command = ["taskset", "-c", str(cpu), forge, "--headless", "--data-dir", data] + case.options + extra
        start = time.perf_counter()
        done = subprocess.run(command, capture_output=True, text=True)
        wall = time.perf_counter() - start
    if done.returncode != 0:
        sys.exit(f"level_speed: {' '.join(command)} failed ({done.returncode}):\n{done.stderr[-2000:]}")
    return done.stdout + done.stderr, wall


def phase_changes(output):
    return [int(m.group(1)) for m in re.finditer(r"^frame (\d+): [A-Z_]+ -> [A-Z_]+", output, re.M)]


def game_speed(output):
    m = re.search(r"game time ([0-9.]+) s in ([0-9.]+) s of updates", output)
    if not m:
        sys.exit("level_speed: no 'game time' line in:\n" + output[-2000:])
    return float(m.group(1)), float(m.group(2))


def phase_lines(output):
    found = {}
    for m in re.finditer(r"^  (\S+)\s+frames (\d+)\s+update p50 ([0-9.]+) ms\s+p99 ([0-9.]+) ms", output, re.M):
        found[m.group(1)] = (float(m.group(3)), float(m.group(4)))
    return found


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("builds", nargs="+", help="LABEL=PATH of a forge binary")
    parser.add_argument("--cpu", type=int, default=3)
    parser.add_argument("--repeats", type=int, default=5)
    parser.add_argument("--only", help="only the scripts whose name holds this")
    parser.add_argument("--autoplay", help="also let the bot of this skill play --levels")
    parser.add_argument("--levels", default="1", help="levels for --autoplay, e.g. 1,2,6")
    args = parser.parse_args()
    builds = []
    for build in args.builds:
        label, _, path = build.partition("=")
        if not path or not os.access(path, os.X_OK):
            sys.exit(f"level_speed: {build}: expected LABEL=PATH of a forge binary")
        builds.append((label, os.path.abspath(path)))

    cases = [script_case(os.path.join(PLAY, f)) for f in sorted(os.listdir(PLAY)) if f.endswith(".txt")]
    if args.only:
        cases = [c for c in cases if args.only in c.name]
    if args.autoplay:
        for level in args.levels.split(","):
            cases.append(Case(f"autoplay {args.autoplay} level {level}", int(level), 20000, ["--autoplay", args.autoplay]))

    # The frames each case measures, from a traced run of the first build (the builds must agree).
    windows = {}
    for case in cases:
        traces = []
        for _, forge in builds:
            output, _ = run(forge, case, args.cpu, ["--trace", "--frames", str(case.frames)])
            traces.append(phase_changes(output))
        if any(trace != traces[0] for trace in traces):
            sys.exit(f"level_speed: {case.name}: the builds' phase changes differ: {traces}")
        if not traces[0]:
            sys.exit(f"level_speed: {case.name}: no phase change")
        first = case.first_touch if case.first_touch is not None else traces[0][0]
        windows[case.name] = (first, traces[0][-1])

    speeds = {(c.name, b): [] for c in cases for b, _ in builds}
    first_frames = {b: [] for b, _ in builds}
    startups = {b: [] for b, _ in builds}
    phases = {b: {} for b, _ in builds}
    for repeat in range(args.repeats):
        for case in cases:
            first, last = windows[case.name]
            for label, forge in builds:
                output, _ = run(forge, case, args.cpu, ["--stats", "--stats-from", str(first), "--frames", str(last + 1)])
                game, real = game_speed(output)
                speeds[(case.name, label)].append(game / real if real > 0 else float("inf"))
                output, _ = run(forge, case, args.cpu, ["--stats", "--frames", str(last + 1)])
                for phase, figures in phase_lines(output).items():
                    phases[label].setdefault(phase, []).append(figures)
        for label, forge in builds:
            output, wall = run(forge, cases[0], args.cpu, ["--stats", "--frames", "1"])
            m = re.search(r"frames 1\s+update p50 ([0-9.]+) ms", output)
            first_frames[label].append(float(m.group(1)))
            startups[label].append(wall * 1000.0)
        print(f"level_speed: repeat {repeat + 1} of {args.repeats} done", file=sys.stderr)

    labels = [b for b, _ in builds]
    width = max(len(c.name) for c in cases)
    print(f"speed against real time, first touch to last phase change (median of {args.repeats}, cpu {args.cpu})")
    print(f"{'case':<{width}}  {'frames':>11}  " + "  ".join(f"{l:>9}" for l in labels))
    slowest = {l: float("inf") for l in labels}
    for case in cases:
        first, last = windows[case.name]
        row = []
        for label in labels:
            speed = statistics.median(speeds[(case.name, label)])
            slowest[label] = min(slowest[label], speed)
            row.append(f"{speed:>8.0f}x")
        print(f"{case.name:<{width}}  {first:>5}-{last:<5}  " + "  ".join(row))
    print(f"{'slowest':<{width}}  {'':>11}  " + "  ".join(f"{slowest[l]:>8.0f}x" for l in labels))
    print("first frame update (ms)  " + "  ".join(f"{l} {statistics.median(first_frames[l]):.1f}" for l in labels))
    print("start-up to the end of frame 0, process wall (ms)  " + "  ".join(f"{l} {statistics.median(startups[l]):.1f}" for l in labels))
    print("update per phase, ms (medians over every run that has the phase): p50 / p99")
    names = []
    for label in labels:
        names += [p for p in phases[label] if p not in names]
    pwidth = max(len(p) for p in names)
    for phase in names:
        row = []
        for label in labels:
            figures = phases[label].get(phase)
            if figures:
                row.append(f"{statistics.median(f[0] for f in figures):.3f} / {statistics.median(f[1] for f in figures):.3f}")
            else:
                row.append("-")
        print(f"  {phase:<{pwidth}}  " + "  ".join(f"{l} {r:<15}" for l, r in zip(labels, row)))


if __name__ == "__main__":
    main()
