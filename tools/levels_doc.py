#!/usr/bin/env python3
"""Rewrites the two generated tables of docs/LEVELS.md: what each active level holds (read from
assets/Levels and the templates they name) and the autoplay report (`forge --autoplay-report`,
every active level played by each bot skill with three seeds, headless; a few minutes).

    tools/levels_doc.py [--forge build/release/game/forge] [--contents-only]

Run it after changing a level; --contents-only leaves the report as it is (for a quick look).
"""

import argparse
import json
import os
import re
import subprocess

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
ASSETS = os.path.join(ROOT, "assets")
DOC = os.path.join(ROOT, "docs", "LEVELS.md")


def load(path):
    with open(os.path.join(ASSETS, path)) as f:
        return json.loads("\n".join(line for line in f.read().splitlines() if not line.lstrip().startswith("//")))


def asset(reference):
    return reference[1:] + ".json" if reference else None


def spots(node):
    count = sum(1 for c in node.get("components", []) if c.get("type") == "ObstacleSpot")
    return count + sum(spots(child) for child in node.get("children", []))


def count(n, what):
    return "%d %s%s" % (n, what, "" if n == 1 else "s")


def contents():
    rows = []
    for name in sorted(os.listdir(os.path.join(ASSETS, "Levels"))):
        level = load(os.path.join("Levels", name))
        if not level.get("m_Active"):
            continue
        plate = load(asset(level["m_Object"]))
        border = next((c for c in plate["components"] if c["type"] == "MetalObject_Border"), {})
        holes = [load(asset(h)) for h in level.get("m_CuttingHoles", [])] if level.get("m_HasCutting") else []
        end = "key" if level.get("m_HasKeyEnd") else "shield" if level.get("m_HasShieldEnd") else "sword"
        rows.append((level["m_Order"], plate["name"], end, level["m_PouringCount"],
                     count(len(level["m_Tools"]), "tool") if level.get("m_HasForging") else "-",
                     "%s, %s, speed %s" % (count(len(holes), "hole"), count(sum(spots(h) for h in holes), "obstacle"), level["m_CuttingSpeed"]) if holes else "-",
                     "%s, speed %s" % (count(len(border.get("m_ObstacleSpots", [])), "obstacle"), level["m_BorderingSpeed"]) if level.get("m_HasBordering") else "-"))
    rows.sort()
    lines = ["| level | object | end | pours | forging | cutting | bordering |", "|---|---|---|---|---|---|---|"]
    for i, row in enumerate(rows, 1):
        lines.append("| %d | %s | %s | %d | %s | %s | %s |" % ((i,) + row[1:]))
    return "\n".join(lines)


def replace(text, marker, body):
    pattern = re.compile(r"(<!-- %s -->\n).*?(<!-- /%s -->)" % (marker, marker), re.S)
    if not pattern.search(text):
        raise SystemExit("docs/LEVELS.md has no <!-- %s --> ... <!-- /%s --> block" % (marker, marker))
    return pattern.sub(lambda m: m.group(1) + body + "\n" + m.group(2), text)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--forge", default=os.path.join(ROOT, "build", "release", "game", "forge"))
    parser.add_argument("--contents-only", action="store_true")
    args = parser.parse_args()
    with open(DOC) as f:
        text = f.read()
    text = replace(text, "contents", contents())
    if not args.contents_only:
        report = subprocess.run([args.forge, "--autoplay-report", "--assets", ASSETS], capture_output=True, text=True, check=True).stdout
        text = replace(text, "report", "```\n" + report.rstrip("\n") + "\n```")
    with open(DOC, "w") as f:
        f.write(text)
    print("docs/LEVELS.md rewritten")


if __name__ == "__main__":
    main()
