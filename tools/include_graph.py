#!/usr/bin/env python3
"""Prints the folder-level include graph of the given source trees and fails on a cycle.

    tools/include_graph.py platform packages game

A folder A depends on folder B when a file directly in A includes (#include "...") a file
directly in B. Include paths are taken from the repository root, as the build does, or else
from the including file's own folder; includes of files outside the given trees are left out.

Prints one line per folder, bottom floor first: a folder's floor is one above the highest floor
it depends on, so a folder only ever depends on floors below its own. On a cycle it prints the
folders that include each other round in a loop, one loop per tangle, and exits with 1.
"""

import argparse
import os
import re
import sys
from collections import defaultdict

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCES = (".h", ".hpp", ".cpp", ".cc", ".inl")


def folder_of(path):
    return os.path.dirname(path).replace(os.sep, "/")


def read_graph(root, trees):
    """Folder -> {folder it includes from: number of include lines}."""
    files = set()
    for tree in trees:
        top = os.path.join(root, tree)
        if not os.path.isdir(top):
            sys.exit(f"include_graph: no folder {tree} under {root}")
        for directory, _, names in os.walk(top):
            for name in names:
                if name.endswith(SOURCES):
                    files.add(os.path.relpath(os.path.join(directory, name), root).replace(os.sep, "/"))

    graph = {folder_of(f): defaultdict(int) for f in files}
    for source in sorted(files):
        with open(os.path.join(root, source), encoding="utf-8", errors="replace") as text:
            for line in text:
                match = INCLUDE.match(line)
                if not match:
                    continue
                wanted = match.group(1)
                beside = os.path.normpath(os.path.join(folder_of(source), wanted)).replace(os.sep, "/")
                target = wanted if wanted in files else beside if beside in files else None
                if target and folder_of(target) != folder_of(source):
                    graph[folder_of(source)][folder_of(target)] += 1
    return graph


def tangles(graph):
    """The strongly connected parts of more than one folder (Tarjan), each sorted."""
    index, low, stack, on_stack, found = {}, {}, [], set(), []

    def visit(folder):
        index[folder] = low[folder] = len(index)
        stack.append(folder)
        on_stack.add(folder)
        for other in sorted(graph[folder]):
            if other not in index:
                visit(other)
                low[folder] = min(low[folder], low[other])
            elif other in on_stack:
                low[folder] = min(low[folder], index[other])
        if low[folder] == index[folder]:
            part = []
            while True:
                other = stack.pop()
                on_stack.discard(other)
                part.append(other)
                if other == folder:
                    break
            if len(part) > 1:
                found.append(sorted(part))

    sys.setrecursionlimit(10000)
    for folder in sorted(graph):
        if folder not in index:
            visit(folder)
    return sorted(found)


def loop_in(graph, part):
    """One loop through the tangle, from its first folder back to it (breadth first: shortest)."""
    members = set(part)
    start = part[0]
    came_from = {start: None}
    queue = [start]
    while queue:
        folder = queue.pop(0)
        for other in sorted(graph[folder]):
            if other == start:
                path = [folder]
                while came_from[path[-1]] is not None:
                    path.append(came_from[path[-1]])
                return list(reversed(path)) + [start]
            if other in members and other not in came_from:
                came_from[other] = folder
                queue.append(other)
    return part + [start]


def floors(graph):
    level = {}

    def floor(folder):
        if folder not in level:
            level[folder] = 1 + max((floor(other) for other in graph[folder]), default=-1)
        return level[folder]

    for folder in graph:
        floor(folder)
    return level


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("trees", nargs="+", help="source trees to read, relative to the root (platform packages game)")
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."),
                        help="the repository root (default: the one this script is in)")
    options = parser.parse_args()

    graph = read_graph(os.path.abspath(options.root), options.trees)
    edges = sum(len(targets) for targets in graph.values())
    print(f"include graph of {' '.join(options.trees)}: {len(graph)} folders, {edges} dependencies")

    found = tangles(graph)
    if found:
        for folder in sorted(graph):
            print(f"{folder} -> {' '.join(sorted(graph[folder])) or '(nothing)'}")
        for part in found:
            print(f"cycle: {' -> '.join(loop_in(graph, part))}   (folders in this tangle: {' '.join(part)})")
        print(f"include_graph: {len(found)} cycle(s): a folder must not include, directly or through others, "
              "a folder that includes it", file=sys.stderr)
        return 1

    level = floors(graph)
    for folder in sorted(graph, key=lambda f: (level[f], f)):
        print(f"floor {level[folder]}  {folder} -> {' '.join(sorted(graph[folder])) or '(nothing)'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
