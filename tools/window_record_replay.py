#!/usr/bin/env python3
"""A window run played with real X events, recorded, and replayed headless to the same trace.

Shows that `forge --record` turns a run played by hand into a script that plays it again: a
virtual X display (Xvfb) holds the game's window, xdotool moves and presses the X pointer the
way a hand on a mouse would, the window records what it received, and a headless run of the
recording must change phase at the very frames the window did.

The gestures are the perfect autoplay bot's, taken from a headless run of the same level at the
same size and replayed phase by phase in real time: each phase's presses and moves are sent when
the window shows that phase, spaced by the window's own frame rate. A slow window may play them
less well than the bot did (a hold that ends early, a swing that comes late); the run is still
whatever the window saw, and the replay must match it.

Needs Xvfb and xdotool (tools/setup.sh --x-tools installs them); without them it says so and
exits with 77, the code CTest reads as skipped.

  tools/window_record_replay.py [--display :28] [--size 180x320] [--seed 0] [--out DIR]
"""

import argparse
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
SKIPPED = 77


def parse_trace(lines):
    """The phase changes of a --trace output: [(frame, "OLD -> NEW")]."""
    changes = []
    for line in lines:
        if not line.startswith("frame ") or "->" not in line:
            continue
        frame, change = line[len("frame "):].split(":", 1)
        changes.append((int(frame), change.strip()))
    return changes


def parse_script(path):
    """A recording's pointer events, in order: [(frame, kind, x, y)]."""
    events = []
    for line in Path(path).read_text().splitlines():
        if not line or line.startswith("#"):
            continue
        fields = line.split()
        if fields[1] in ("down", "move", "up"):
            events.append((int(fields[0]), fields[1], float(fields[2]), float(fields[3])))
    return events


def recorded_header(path, key, default=None):
    """A value of the recording's header, such as "# frames 5506"."""
    for line in Path(path).read_text().splitlines():
        if line.startswith(f"# {key} "):
            return line.split()[2]
    if default is None:
        raise SystemExit(f"{path}: the recording's header has no '# {key}' line")
    return default


def segments(events, changes):
    """The events split by the phase they fell in: segment 0 before the first change, segment i
    after change i (frames relative to that change)."""
    starts = [1] + [frame for frame, _ in changes]
    split = [[] for _ in starts]
    for frame, kind, x, y in events:
        index = 0
        # An event at a change's frame was read at that frame's start, before the change it
        # brought about: it belongs to the phase before.
        while index + 1 < len(starts) and starts[index + 1] < frame:
            index += 1
        split[index].append((frame - starts[index], kind, x, y))
    return split


def run(command, **kwargs):
    return subprocess.run(command, check=False, text=True, capture_output=True, **kwargs)


class Window:
    """The game's window on the display: its --trace read as it comes, and its frame told from
    the phase changes and the recorded input lines (each names the frame that read it)."""

    def __init__(self, command, env, recording):
        self.recording = Path(recording)
        self.read_to = 0
        self.process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, bufsize=1)
        self.lines = []
        self.changes = []  # (frame, "OLD -> NEW")
        self.points = []  # (frame, when it was seen)
        self.recorded = 0  # input lines recorded so far
        self.lock = threading.Condition()
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stdout:
            with self.lock:
                self.lines.append(line.rstrip("\n"))
                if line.startswith("frame ") and ":" in line:
                    self.points.append((int(line[len("frame "):line.index(":")]), time.monotonic()))
                self.changes += parse_trace([line])
                self.lock.notify_all()
        with self.lock:
            self.lock.notify_all()

    def running(self):
        return self.process.poll() is None

    def _read_recording(self):
        if not self.recording.exists():
            return
        with open(self.recording) as recorded:
            recorded.seek(self.read_to)
            text = recorded.read()
        complete = text[:text.rfind("\n") + 1]
        self.read_to += len(complete)
        for line in complete.splitlines():
            if line and not line.startswith("#"):
                with self.lock:
                    self.points.append((int(line.split()[0]), time.monotonic()))
                    self.recorded += 1

    def wait_for_recorded(self, count, timeout=2.0):
        """Waits until the window has recorded `count` input lines (a frame has read them)."""
        deadline = time.monotonic() + timeout
        while self.running() and time.monotonic() < deadline:
            self._read_recording()
            if self.recorded >= count:
                return
            time.sleep(0.005)

    def frame(self):
        """The frame the window is at now, going on from the latest frame seen at the rate of
        the last few seconds (ten frames a second before there is a rate)."""
        self._read_recording()
        with self.lock:
            if not self.points:
                return 0.0
            last = self.points[-1]
            recent = [p for p in self.points if p[1] >= last[1] - 8.0 and p[0] < last[0]]
            first = recent[0] if recent else (self.points[0] if self.points[0][0] < last[0] else None)
        rate = (last[0] - first[0]) / (last[1] - first[1]) if first and last[1] - first[1] > 0.5 else 10.0
        return last[0] + rate * (time.monotonic() - last[1])

    def wait_for_frame(self, target):
        while self.running() and self.frame() < target:
            time.sleep(0.01)

    def changes_seen(self):
        with self.lock:
            return list(self.changes)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--forge", default=str(ROOT / "build/release/game/forge"))
    parser.add_argument("--display", help="the X display to use, such as :28 (default: a free one)")
    parser.add_argument("--size", default="180x320", help="the window's size, WxH (small: a software renderer draws every pixel)")
    parser.add_argument("--seed", type=int, default=0)
    parser.add_argument("--skill", default="perfect", help="whose gestures the pointer makes")
    parser.add_argument("--out", help="keep the recording, the traces and the logs in this folder")
    parser.add_argument("--timeout", type=float, default=300.0, help="real seconds to wait for a phase before giving up driving")
    args = parser.parse_args()

    missing = [tool for tool in ("Xvfb", "xdotool") if shutil.which(tool) is None]
    if missing:
        print(f"window_record_replay: skipped: {' and '.join(missing)} not installed (tools/setup.sh --x-tools)")
        return SKIPPED
    forge = Path(args.forge)
    if not forge.is_file():
        raise SystemExit(f"window_record_replay: no game at {forge} (build it first)")

    out = Path(args.out) if args.out else Path(tempfile.mkdtemp(prefix="forge-window-record-"))
    out.mkdir(parents=True, exist_ok=True)
    for data in ("bot-data", "window-data", "replay-data"):
        shutil.rmtree(out / data, ignore_errors=True)
    (out / "window.txt").unlink(missing_ok=True)
    common = ["--size", args.size, "--seed", str(args.seed), "--trace"]

    # The gestures: the bot's own run, headless, at the window's size.
    bot = run([str(forge), "--headless", "--autoplay", args.skill, "--record", str(out / "bot.txt"),
               "--data-dir", str(out / "bot-data")] + common)
    (out / "bot-trace.txt").write_text(bot.stdout)
    if bot.returncode != 0:
        raise SystemExit(f"window_record_replay: the bot's headless run failed ({bot.returncode}):\n{bot.stdout}{bot.stderr}")
    bot_changes = parse_trace(bot.stdout.splitlines())
    plan = segments(parse_script(out / "bot.txt"), bot_changes)

    width, height = (int(v) for v in args.size.split("x"))
    # A window is fitted into the display with room around it: a display twice its size keeps
    # it at the size asked for.
    xvfb_command = ["Xvfb", "-screen", "0", f"{2 * width}x{2 * height}x24", "-nolisten", "tcp", "-noreset"]
    read_fd, write_fd = os.pipe()
    if args.display:
        xvfb_command.insert(1, args.display)
    xvfb_command += ["-displayfd", str(write_fd)]
    xvfb = subprocess.Popen(xvfb_command, pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=open(out / "xvfb.log", "w"))
    os.close(write_fd)
    window = None
    try:
        with os.fdopen(read_fd) as ready:
            number = ready.readline().strip()
        if not number:
            raise SystemExit(f"window_record_replay: Xvfb did not start (see {out / 'xvfb.log'})")
        display = f":{number}"
        env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy")
        print(f"window_record_replay: display {display}, window {args.size}, seed {args.seed}, the {args.skill} bot's "
              f"{sum(len(s) for s in plan)} pointer events over {len(bot_changes)} phase changes")

        window = Window([str(forge), "--record", str(out / "window.txt"), "--data-dir", str(out / "window-data")] + common, env,
                        out / "window.txt")
        found = run(["xdotool", "search", "--sync", "--onlyvisible", "--name", "^Forgeworks$"], env=env, timeout=args.timeout)
        window_id = found.stdout.split()[0] if found.returncode == 0 and found.stdout.split() else None
        if window_id is None:
            raise SystemExit(f"window_record_replay: the game's window did not appear on {display}:\n" + "\n".join(window.lines))

        # A script's positions are the screen's pixels counted from its bottom left corner, the
        # X pointer's from the window's top left.
        def pointer(kind, x, y):
            command = ["xdotool", "mousemove", "--window", window_id, str(round(x)), str(round(height - y))]
            if kind == "down":
                command += ["mousedown", "1"]
            elif kind == "up":
                command += ["mouseup", "1"]
            subprocess.run(command, env=env, check=True)

        held = False
        at = None

        # One event a frame, as the bot gave them: a press and its release read by the same
        # frame would be no tap at all. A move to where the pointer already is sends nothing.
        def press(kind, x, y):
            nonlocal held, at
            if kind == "move" and at == (round(x), round(y)):
                return
            window._read_recording()
            before = window.recorded
            pointer(kind, x, y)
            at = (round(x), round(y))
            held = kind != "up" and (held or kind == "down")
            window.wait_for_recorded(before + 1)

        # The frame is told from the past, so an event is sent a few frames behind it: early,
        # it could reach a button that is still fading in and takes no press.
        lag = 4

        def play(events, start):
            for offset, kind, x, y in events:
                window.wait_for_frame(start + offset + lag)
                press(kind, x, y)

        bot_starts = [1] + [frame for frame, _ in bot_changes]
        for index, events in enumerate(plan):
            start = 1 if index == 0 else window.changes_seen()[index - 1][0]
            play(events, start)
            if index == len(plan) - 1:
                break
            # The phase goes on until the game moves on. Gestures that did not do it (a metal
            # tapped before its button took presses, a pour let go before the mould was full) are
            # made again, as a player would, a few times at most.
            length = bot_starts[index + 1] - bot_starts[index]
            again, patience = 0, start + 1.5 * length + 120
            while window.running() and len(window.changes_seen()) <= index:
                if window.frame() > patience:
                    if held or not events or again == 5:
                        print(f"window_record_replay: the window stays in its phase after {bot_changes[index - 1][1] if index else 'the start'};"
                              " the pointer stops there")
                        break
                    again += 1
                    print(f"window_record_replay: nothing moved on after {bot_changes[index - 1][1] if index else 'the start'}: "
                          f"the phase's gestures again ({again})")
                    play([(offset - events[0][0], kind, x, y) for offset, kind, x, y in events], window.frame())
                    patience = window.frame() + length + 120
                time.sleep(0.05)
            seen = [change for _, change in window.changes_seen()[:index + 1]]
            if len(seen) <= index or seen != [change for _, change in bot_changes[:index + 1]]:
                if len(seen) > index:
                    print(f"window_record_replay: the window went its own way ({seen[-1]}); the pointer stops there")
                break
        if held:
            pointer("up", *plan[index][-1][2:])
        # The level's result (a check failed on the way still ends on the failure screen), shown
        # for a moment; then the window is closed as a person would.
        waited_from = window.frame()
        while window.running() and window.frame() < waited_from + 900 and not any(
                change.endswith(("-> SUCCESS", "-> FAILURE")) for _, change in window.changes_seen()):
            time.sleep(0.1)
        time.sleep(2.0)
        window.process.send_signal(signal.SIGINT)
        window.process.wait(timeout=args.timeout)
    finally:
        if window is not None and window.process.poll() is None:
            window.process.kill()
        xvfb.terminate()
        xvfb.wait()

    (out / "window-trace.txt").write_text("\n".join(window.lines) + "\n")
    if window.process.returncode != 0:
        print(f"window_record_replay: the window run ended with {window.process.returncode}:\n" + "\n".join(window.lines))
        return 1
    window_changes = window.changes_seen()
    frames = int(recorded_header(out / "window.txt", "frames"))
    size = recorded_header(out / "window.txt", "size", "1080x1920")
    if size != args.size:
        print(f"window_record_replay: the window was {size}, not {args.size}: the display made it fit")
    replay = run([str(forge), "--headless", "--frames", str(frames), "--input", str(out / "window.txt"), "--size", size,
                  "--seed", str(args.seed), "--trace", "--data-dir", str(out / "replay-data")])
    (out / "replay-trace.txt").write_text(replay.stdout + replay.stderr)
    replay_changes = parse_trace(replay.stdout.splitlines())
    # The scores the game logged ("Forging score : 0.93"), in order, must match as well.
    window_scores = [line for line in window.lines if " : " in line and line.startswith("info: ")]
    replay_scores = [line for line in (replay.stdout + replay.stderr).splitlines() if " : " in line and line.startswith("info: ")]

    recorded = sum(1 for line in (out / "window.txt").read_text().splitlines() if line and not line.startswith("#"))
    print(f"window_record_replay: the window ran {frames} frames, {len(window_changes)} phase changes, "
          f"{recorded} recorded input lines (in {out / 'window.txt'})")
    for frame, change in window_changes:
        print(f"  frame {frame}: {change}")
    print("  " + "; ".join(line[len("info: "):] for line in window_scores))
    if replay.returncode != 0 or replay_changes != window_changes or replay_scores != window_scores:
        print(f"window_record_replay: the headless replay differs (exit {replay.returncode}):")
        for frame, change in replay_changes:
            print(f"  frame {frame}: {change}")
        print("  " + "; ".join(line[len("info: "):] for line in replay_scores))
        return 1
    print("window_record_replay: the headless replay changes phase at the same frames, with the same scores")
    return 0


if __name__ == "__main__":
    sys.exit(main())
