#!/usr/bin/env python3
"""Which room of src/ includes which, counted from the #include lines.

    tools/include-graph.py [--check] [SRC]

Prints one line per pair of rooms (folders under src/): "from -> to  N", N being the
number of #include lines. Each room stands on the rooms of the layers before its own
(ROOMS below) and may use the rooms beside it in its layer; an arrow to a room of a
later layer runs upward and is marked. With --check the exit status is 1 when such an
arrow exists.
"""
import os
import re
import sys

# The layers, lowest first; the rooms of one layer stand side by side. The game's rules
# (what happens) come before the painters (what is shown of it).
ROOMS = [
    ["platform"],
    ["state"],
    ["form"],
    ["dialogue", "town", "game", "menus", "dice", "music"],
    ["render", "overlay"],
    ["app"],
]
LAYER = {room: n for n, rooms in enumerate(ROOMS) for room in rooms}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def room_of(path, src):
    """The room of a file below src, or None for one that is not in a room."""
    parts = os.path.relpath(path, src).split(os.sep)
    return parts[0] if len(parts) > 1 else None


def arrows(src):
    counts = {}
    for folder, _, files in os.walk(src):
        for name in files:
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            here = room_of(path, src)
            with open(path, encoding="utf-8", errors="replace") as f:
                for line in f:
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    target = os.path.normpath(os.path.join(src, m.group(1)))
                    if not os.path.exists(target):  # relative to the including file
                        target = os.path.normpath(os.path.join(folder, m.group(1)))
                    there = room_of(target, src) if target.startswith(src) else None
                    if here and there and here != there:
                        counts[(here, there)] = counts.get((here, there), 0) + 1
    return counts


def wrong_way(here, there):
    if here not in LAYER or there not in LAYER:
        return "a room of no layer"
    if LAYER[there] > LAYER[here]:
        return "upward"
    return ""


def main(argv):
    check = "--check" in argv
    args = [a for a in argv if a != "--check"]
    src = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), "..", "src"))
    counts = arrows(src)
    order = lambda pair: (LAYER.get(pair[0], 99), pair[0], LAYER.get(pair[1], 99), pair[1])
    bad = 0
    for here, there in sorted(counts, key=order):
        why = wrong_way(here, there)
        bad += bool(why)
        mark = f"  <- {why}" if why else ""
        print(f"{here:>9} -> {there:<9} {counts[(here, there)]:4}{mark}")
    print(f"{len(counts)} arrows, {bad} of them upward")
    return 1 if check and bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
