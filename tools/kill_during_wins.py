#!/usr/bin/env python3
"""Kills the game again and again while it wins levels, and checks the saved progress after
every kill: the file must read back whole, nothing may be set aside as damaged, and the reward
must match the levels won (currency = 50 x (level - 1) from a fresh install), so a win is never
saved half.

Two kinds of kill, alternating:
  step    strace stops the run with SIGKILL on entry to one system call of a save (opening the
          temporary file, writing it, syncing it, the rename, syncing the folder) of its 1st,
          2nd or 3rd win;
  random  kill -9 at a random moment of a run that wins a level every few milliseconds.

usage: tools/kill_during_wins.py [--forge build/release/game/forge] [--kills 400] [--seed 1]
A hand-run check (it takes a minute or two); CI does not run it.
"""

import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

REWARD = 50


def winning_script(wins):
    lines = ["# win again and again: Play, the development key S, continue"]
    for i in range(wins):
        start = 40 + i * 120
        lines += [f"{start} tap PlayButton", f"{start + 20} key S", f"{start + 60} tap ContinueButton"]
    return "\n".join(lines) + "\n"


def saved_pair(data):
    """(level, currency) as the game reads them, or a reason the file is not sound."""
    prefs = os.path.join(data, "prefs.json")
    damaged = [name for name in os.listdir(data) if ".damaged" in name]
    if damaged:
        return None, f"set aside as damaged: {damaged}"
    if not os.path.exists(prefs):
        return (1, 0), None
    try:
        with open(prefs) as f:
            values = json.load(f)
    except ValueError as error:
        return None, f"prefs.json does not parse: {error}"
    return (values.get("Level", 1), values.get("Currency", 0)), None


def step_kill(forge, script, data, step, win):
    """Runs under strace, killed on entry to one system call of the save of the win-th win."""
    temporary = os.path.join(data, "prefs.json.tmp")
    if step == "open":
        syscall, nth, path = "openat", win, temporary
    elif step == "write":
        syscall, nth, path = "write", win, temporary
    elif step == "sync":
        syscall, nth, path = "fsync", 2 * win - 1, None
    elif step == "rename":
        syscall, nth, path = "rename", win, None
    else:  # the folder's sync, after the rename
        syscall, nth, path = "fsync", 2 * win, None
    command = ["strace", "-f", "-qq", "-o", "/dev/null", "-e", f"trace={syscall}", "-e", f"inject={syscall}:signal=KILL:when={nth}"]
    if path:
        command += ["-P", path]
    command += [forge, "--headless", "--frames", str(40 + 120 * 4), "--input", script, "--data-dir", data]
    result = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return result.returncode


def random_kill(forge, script, data, rng):
    process = subprocess.Popen([forge, "--headless", "--frames", str(40 + 120 * 400), "--input", script, "--data-dir", data],
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(rng.uniform(0.0, 0.25))
    process.send_signal(signal.SIGKILL)
    return process.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--forge", default="build/release/game/forge")
    parser.add_argument("--kills", type=int, default=400)
    parser.add_argument("--seed", type=int, default=1)
    options = parser.parse_args()
    if not shutil.which("strace"):
        sys.exit("kill_during_wins: needs strace (apt-get install strace)")
    rng = random.Random(options.seed)
    work = tempfile.mkdtemp(prefix="forge-kills-")
    script = os.path.join(work, "wins.txt")
    with open(script, "w") as f:
        f.write(winning_script(400))
    data = os.path.join(work, "data")
    os.makedirs(data)

    steps = ["open", "write", "sync", "rename", "folder-sync"]
    tally = {"kills": 0, "progress-kept": 0, "no-win-saved-by-this-run": 0, "bad": 0}
    by_step = {step: 0 for step in steps + ["random"]}
    mid_save = {step: 0 for step in steps + ["random"]}
    before, _ = saved_pair(data)
    for kill in range(options.kills):
        if kill % 2 == 0:
            step = steps[(kill // 2) % len(steps)]
            code = step_kill(options.forge, script, data, step, rng.randint(1, 3))
        else:
            step = "random"
            code = random_kill(options.forge, script, data, rng)
        if code not in (-signal.SIGKILL, 128 + signal.SIGKILL):
            print(f"kill {kill} ({step}): the run was not killed (exit {code})")
            continue
        tally["kills"] += 1
        by_step[step] += 1
        if os.path.exists(os.path.join(data, "prefs.json.tmp")):
            mid_save[step] += 1
        pair, problem = saved_pair(data)
        level, currency = pair if pair else (None, None)
        if problem or currency != REWARD * (level - 1) or level < before[0]:
            tally["bad"] += 1
            print(f"kill {kill} ({step}): {problem or f'level {level} with currency {currency}'}")
            continue
        tally["progress-kept" if level > before[0] else "no-win-saved-by-this-run"] += 1
        before = pair

    print(f"kills {tally['kills']} ({', '.join(f'{k} {v}' for k, v in by_step.items())})")
    print("killed with a save under way (its temporary file left): " + ", ".join(f"{k} {v}" for k, v in mid_save.items()))
    print(f"runs whose wins were kept {tally['progress-kept']}, runs killed before their first save ended {tally['no-win-saved-by-this-run']}")
    print(f"unsound saves {tally['bad']}; the last saved level {before[0]}, currency {before[1]}")
    shutil.rmtree(work)
    sys.exit(1 if tally["bad"] else 0)


if __name__ == "__main__":
    main()
