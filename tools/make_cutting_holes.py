#!/usr/bin/env python3
"""Writes the holes the cutting phase cuts, one template per hole, into
assets/Templates/Cutting/Holes (LEVEL_N.json for hole N of a level).

A hole is a closed Bezier path in the plate's own x/z plane (the path's x and y), drawn the way
the torch travels, from its first anchor; its obstacle spots are children whose position gives
the obstacle's place (x, y) on the plate. Shield levels run obstacles round the hole from its
start (speed); other levels swing them across it on a line (direction, offset, duration).

Holes are drawn in the coordinates of the moulds' silhouettes in tools/make_pouring_meshes.py
and written in the plate's frame, which for swords and keys is turned (see
tools/make_plate_templates.py): the shield a disc of
radius 2 about the origin; the sword's blade along +x from x = -1.3 to its tip at 3.5, 0.5 to
each side, its guard from x = -1.6 to -1.3 out to 1.35 either side, its pommel a disc of 0.42
about (-3.0, 0); the key's shaft along x at |z| < 0.28,
its bow a ring about (-2.2, 0) between radii 0.48 and 1.1, its bit below the shaft from x = 1.3
to 2.6 down to z = -1.0 (with a notch from x = 1.7 to 2.15 up to z = -0.62).

Run it again after changing a hole; the outputs are committed data like every other asset.
"""

import json
import math
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Templates", "Cutting", "Holes")
K = 0.5522847  # handle length of a quarter circle, per unit radius


def circle(cx, cy, r, start_deg=-90.0):
    """Four quarter arcs, counter-clockwise from the point at start_deg."""
    points = []
    for q in range(4):
        a0 = math.radians(start_deg + 90.0 * q)
        a1 = a0 + math.pi / 2
        p0 = (cx + r * math.cos(a0), cy + r * math.sin(a0))
        p1 = (cx + r * math.cos(a1), cy + r * math.sin(a1))
        t0 = (-math.sin(a0), math.cos(a0))
        t1 = (-math.sin(a1), math.cos(a1))
        points += [p0, (p0[0] + K * r * t0[0], p0[1] + K * r * t0[1]), (p1[0] - K * r * t1[0], p1[1] - K * r * t1[1])]
    return points


def line(a, b):
    return [a, (a[0] + (b[0] - a[0]) / 3, a[1] + (b[1] - a[1]) / 3), (a[0] + 2 * (b[0] - a[0]) / 3, a[1] + 2 * (b[1] - a[1]) / 3)]


def arc(cx, cy, r, a0_deg, a1_deg):
    """One arc of at most a quarter turn, as [anchor, handle, handle]."""
    a0, a1 = math.radians(a0_deg), math.radians(a1_deg)
    k = 4.0 / 3.0 * math.tan((a1 - a0) / 4.0) * r
    p0 = (cx + r * math.cos(a0), cy + r * math.sin(a0))
    p1 = (cx + r * math.cos(a1), cy + r * math.sin(a1))
    return [p0, (p0[0] - k * math.sin(a0), p0[1] + k * math.cos(a0)), (p1[0] + k * math.sin(a1), p1[1] - k * math.cos(a1))]


def slot(x0, x1, cy, half):
    """A long hole with round ends along x, counter-clockwise from the middle of its lower side."""
    mid = (x0 + x1) / 2
    return (line((mid, cy - half), (x1, cy - half)) + arc(x1, cy, half, -90, 0) + arc(x1, cy, half, 0, 90) +
            line((x1, cy + half), (x0, cy + half)) + arc(x0, cy, half, 90, 180) + arc(x0, cy, half, 180, 270) +
            line((x0, cy - half), (mid, cy - half)))


def rounded_rect(cx, cy, w, h, r):
    """Counter-clockwise from the middle of the lower side."""
    x0, x1, y0, y1 = cx - w / 2, cx + w / 2, cy - h / 2, cy + h / 2
    return (line((cx, y0), (x1 - r, y0)) + arc(x1 - r, y0 + r, r, -90, 0) + line((x1, y0 + r), (x1, y1 - r)) +
            arc(x1 - r, y1 - r, r, 0, 90) + line((x1 - r, y1), (x0 + r, y1)) + arc(x0 + r, y1 - r, r, 90, 180) +
            line((x0, y1 - r), (x0, y0 + r)) + arc(x0 + r, y0 + r, r, 180, 270) + line((x0 + r, y0), (cx, y0)))


def follow(x, y, speed, scale=1.0):
    return {"at": (x, y), "m_Speed": speed, "m_ObstacleScale": [scale, scale, scale]}


def swing(x, y, direction, offset, duration, scale=1.0):
    length = math.hypot(*direction)
    return {"at": (x, y), "m_Direction": [round(direction[0] / length, 4), round(direction[1] / length, 4)], "m_Offset": offset,
            "m_Duration": duration, "m_Curve": {"easeInOut": [0, 0, 1, 1]}, "m_ObstacleScale": [scale, scale, scale]}


def bow_hole(angle_deg, r=0.2):
    """A round hole in the key's bow, starting on its outer side, a quarter turn away from where
    an obstacle swinging along the bow crosses it."""
    a = math.radians(angle_deg)
    return circle(-2.2 + 0.79 * math.cos(a), 0.79 * math.sin(a), r, angle_deg)


def bow_point(angle_deg, radius=0.79):
    a = math.radians(angle_deg)
    return (-2.2 + radius * math.cos(a), radius * math.sin(a))


def bow_swing(angle_deg, duration, across_deg=None, scale=0.75):
    """An obstacle swinging through the middle of a bow hole along the bow (or at another angle),
    staying on the metal, a little smaller than elsewhere: bow holes are small."""
    return swing(*bow_point(angle_deg), radial(angle_deg + 90.0 if across_deg is None else across_deg), 0.32, duration, scale)


def radial(angle_deg):
    a = math.radians(angle_deg)
    return (math.cos(a), math.sin(a))


# Swords and keys: their plates lie turned in their container.
TURNED = {"Level03", "Level04", "Level06", "Level09", "Level10", "Level12"}

BIT = rounded_rect(1.95, -0.28, 0.44, 0.36, 0.08)
FULLER = slot(-0.7, 1.7, 0.0, 0.13)

# Per level, its holes in cutting order: (path, spots). Difficulty rises with the level: more
# holes, more obstacles, faster ones.
LEVELS = {
    # Shields: obstacles run round the hole towards the torch; release to let them pass.
    "Level02": [(circle(0.0, 0.5, 0.7), [follow(0, 0, 0.7)])],
    "Level05": [(circle(0.0, 1.05, 0.42), [follow(0, 0, 0.75)]),
                (circle(-0.95, -0.5, 0.42), [follow(0, 0, 0.8)]),
                (circle(0.95, -0.5, 0.42), [follow(0, 0, 0.75), follow(0, 0, 1.2, 0.85)])],
    # The kite: a broad head round (0.35, 0) narrowing to a point at x = -1.78.
    "Level08": [(rounded_rect(0.0, 0.3, 1.2, 1.2, 0.3), [follow(0, 0, 0.75), follow(0, 0, 1.15)]),
                (circle(0.8, -0.65, 0.28), [follow(0, 0, 0.85)]),
                (circle(-0.7, -0.65, 0.28), [follow(0, 0, 0.8), follow(0, 0, 1.3, 0.85)])],
    # Keys: obstacles swing across the outline; release while one crosses the torch's way. The
    # forged keys keep only teeth of their bit, so their holes are in the bow, which is held.
    "Level03": [(bow_hole(180), []),
                (bow_hole(60), [bow_swing(60, 1.1)])],
    "Level06": [(bow_hole(90), [bow_swing(90, 1.0)]),
                (bow_hole(270), [bow_swing(270, 0.9)]),
                (BIT, [swing(1.95, -0.1, (1, 0), 0.45, 1.0)])],
    "Level09": [(bow_hole(120), [bow_swing(120, 0.7)]),
                (bow_hole(240), [bow_swing(240, 0.65)]),
                (bow_hole(0), [bow_swing(0, 0.6)])],
    "Level12": [(bow_hole(45), [bow_swing(45, 0.7)]),
                (bow_hole(135), [bow_swing(135, 0.65)]),
                (bow_hole(225), [bow_swing(225, 0.6)]),
                (bow_hole(315), [bow_swing(315, 0.55), bow_swing(315, 0.8, 315, 0.65)])],
    # Swords: a fuller down the blade, crossed by swinging clamps.
    "Level04": [(FULLER, [swing(0.1, 0.0, (0, 1), 0.45, 1.2), swing(1.2, 0.0, (0, 1), 0.45, 1.0)])],
    "Level10": [(FULLER, [swing(-0.3, 0.0, (0, 1), 0.45, 0.7), swing(0.6, 0.0, (0, 1), 0.45, 0.6), swing(1.5, 0.0, (0, 1), 0.45, 0.5)]),
                # Round holes in the guard's arms (the pommel is in the tongs).
                (circle(-1.45, 0.85, 0.09, 180.0), [swing(-1.45, 0.85, (0, 1), 0.3, 0.65, 0.6)]),
                (circle(-1.45, -0.85, 0.09, 0.0), [swing(-1.45, -0.85, (0, 1), 0.3, 0.6, 0.6)])],
}


def compact(value):
    return json.dumps(value, separators=(", ", ": "))


def turned(point):
    """A silhouette point of a sword or a key into its plate's frame (make_plate_templates.py)."""
    return (-point[1], point[0] - 1.0)


def turned_direction(direction):
    return [-direction[1], direction[0]]


def in_frame(level, path, spots):
    if level not in TURNED:
        return path, spots
    moved = []
    for spot in spots:
        spot = dict(spot, at=turned(spot["at"]))
        if "m_Direction" in spot:
            spot["m_Direction"] = turned_direction(spot["m_Direction"])
        moved.append(spot)
    return [turned(p) for p in path], moved


def write(name, path, spots):
    points = [[round(x, 4), round(y, 4)] for x, y in path]
    rows = ",\n    ".join(", ".join(compact(p) for p in points[i:i + 3]) for i in range(0, len(points), 3))
    lines = ["// Made by tools/make_cutting_holes.py: one anchor and its two handles a row.",
             '{"name": "%s", "components": [' % name,
             '  {"type": "CuttingHole", "m_Path": ".", "m_ObstacleSpots": %s},' % compact(["Spot%d" % (i + 1) for i in range(len(spots))]),
             '  {"type": "BezierPath", "m_Points": [',
             "    " + rows + "]}]" + ("," if spots else "}")]
    if spots:
        lines.append(' "children": [')
        for i, spot in enumerate(spots):
            fields = dict({"type": "ObstacleSpot"}, **{k: v for k, v in spot.items() if k != "at"})
            child = '  {"name": "Spot%d", "position": %s, "components": [%s]}' % (
                i + 1, compact([round(spot["at"][0], 4), round(spot["at"][1], 4), 0]), compact(fields))
            lines.append(child + ("," if i + 1 < len(spots) else "]}"))
    with open(os.path.join(ROOT, name + ".json"), "w") as out:
        out.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    os.makedirs(ROOT, exist_ok=True)
    for level, holes in LEVELS.items():
        for n, (path, spots) in enumerate(holes, 1):
            write("%s_%d" % (level, n), *in_frame(level, path, spots))
            print("%s_%d: %d segments, %d spots" % (level, n, len(path) // 3, len(spots)))
