#!/usr/bin/env python3
"""Wins level after level in one headless run and watches the game's resident memory: it must
stay flat however many levels are played (nothing may be kept per level or per frame).

Each level: Play, the development key S (a win), continue; 120 frames a level. The resident
memory (VmRSS) is read a few times a second and told once the first level is won, after a tenth
of the wins (by then every level has been played once and its files, cached for the run, are
loaded), and just before the run ends.

usage: tools/memory_over_wins.py [--forge build/release/game/forge] [--wins 10000]
A hand-run check; CI does not run it (10,000 wins take a few minutes).
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time

FRAMES_PER_WIN = 120


def winning_script(wins):
    lines = ["# win again and again: Play, the development key S, continue"]
    for i in range(wins):
        start = 40 + i * FRAMES_PER_WIN
        lines += [f"{start} tap PlayButton", f"{start + 20} key S", f"{start + 60} tap ContinueButton"]
    return "\n".join(lines) + "\n"


def resident_kb(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmRSS:"):
                    return int(line.split()[1])
    except OSError:
        pass
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--forge", default="build/release/game/forge")
    parser.add_argument("--wins", type=int, default=10000)
    options = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="forge-memory-") as work:
        script = os.path.join(work, "wins.txt")
        with open(script, "w") as f:
            f.write(winning_script(options.wins))
        frames = 40 + FRAMES_PER_WIN * options.wins
        data = os.path.join(work, "data")
        started = time.monotonic()
        process = subprocess.Popen([options.forge, "--headless", "--frames", str(frames), "--input", script, "--data-dir", data],
                                   stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        samples = []
        while process.poll() is None:
            kb = resident_kb(process.pid)
            if kb is not None:
                samples.append((time.monotonic() - started, kb))
            time.sleep(0.2)
        err = process.stderr.read()
        if process.returncode != 0:
            sys.exit(f"memory_over_wins: forge ended with {process.returncode}: {err.strip()[-300:]}")
        seconds = time.monotonic() - started
        # The first level is won within its first 120 frames; skip the start-up before it.
        first_win = seconds * (40 + FRAMES_PER_WIN) / frames
        settled = [kb for at, kb in samples if at >= first_win] or [kb for _, kb in samples]
        start, end = settled[0], settled[-1]
        # The first time round the levels loads each level's own files once (they stay cached for
        # the run); after that nothing may grow.
        tenth = next((kb for at, kb in samples if at >= seconds / 10), end)
        print(f"wins {options.wins} in {seconds:.0f} s: resident memory {start} kB after the first win, {tenth} kB after a tenth "
              f"of the wins, {end} kB at the end (highest {max(settled)} kB): "
              f"{1024 * (end - tenth) / max(1, options.wins * 0.9):.1f} bytes a win over the last nine tenths")


if __name__ == "__main__":
    main()
