#!/usr/bin/env python3
"""Writes the plate of every design into assets:

  Templates/Plates/NAME.json   the level's object: a MetalObject with its MetalObject_Mesh, whose
      start shape is what the design's mould pours, with the target shape of forging designs,
      the held base and the holes the casting has.
  Meshes/Plates/NAME.json      the finished shape as a solid plate (the level's m_PerfectMesh).

Run it again after changing a shape or a mould; the outputs are committed data like every other
asset. The start shapes come from the mould silhouettes of make_pouring_meshes.py, so the plate
a level works is the puddle its mould poured.

Frames. A puddle lies in world x/z round the stream's landing point. After the passive move the
container of a sword or a key stands at (1, 0, 0) turned 90 degrees about y, a shield's at the
origin unturned; the plates are laid out in the container's frame so that the cooled plate lies
back exactly where it was poured. Bezier paths are drawn in their own x/y plane, which is the
plate's x/z.
"""

import json
import math
import os

import make_pouring_meshes as moulds

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")
THICKNESS = 0.12  # every level's m_BorderHeight


def arc(cx, cz, r, a0, a1, steps):
    return moulds.arc(cx, cz, r, a0, a1, steps)


def ccw(poly):
    return moulds.ccw(poly)


# --- frames ------------------------------------------------------------------------------------

def turned(points):
    """World x/z of a sword or key puddle into the frame of its container at (1, 0, 0), yaw 90."""
    return [(-z, x - 1.0) for x, z in points]


def unturned(points):
    return list(points)


# --- targets (world x/z, like the moulds) ------------------------------------------------------

def sword_target(blade, shoulder, tip, guard, guard_end=0.15):
    """A sword like the mould's, whose blade is `blade` wide either side, tapering from x =
    `shoulder` to the point at x = `tip`, with a guard reaching `guard` either side. The grip and
    the pommel are the mould's: they are held in the base."""
    g0, g1 = -1.3, -1.6  # the guard's faces (the mould's, shifted like it)
    top = [(tip, 0.0), (shoulder, blade), (g0, blade), (g0, guard - guard_end)]
    top += arc((g0 + g1) / 2, guard - guard_end, (g0 - g1) / 2, 0, 180, 6)[1:]
    top += [(g1, 0.22), (-2.65, 0.22)]
    pommel = arc(-3.0, 0.0, 0.42, 31.6, 328.4, 20)[1:-1]
    bottom = [(x, -z) for x, z in reversed(top[1:])]
    return ccw(top + pommel + bottom)


def kite_target():
    """A kite shield: a broad rounded head towards +x, narrowing to a point at -x."""
    head = arc(0.35, 0.0, 1.45, -62, 62, 16)
    return ccw(head + [(-1.2, 1.05), (-1.78, 0.0), (-1.2, -1.05)])


def tower_target():
    """A tall shield with rounded corners, inside the tower mould's nearly square blank."""
    hx, hz, r = 1.7, 1.1, 0.42
    corners = [(hx - r, hz - r, 0), (-hx + r, hz - r, 90), (-hx + r, -hz + r, 180), (hx - r, -hz + r, 270)]
    outline = []
    for cx, cz, a in corners:
        outline += arc(cx, cz, r, a, a + 90, 6)
    return ccw(outline)


def key_target(shaft, teeth, tip_round=False):
    """A key like the mould's with a shaft `shaft` either side and a bit cut into `teeth`, a list
    of (x0, x1, depth) along the bit from the bow towards the tip. The bow is the mould's: it is
    held in the base."""
    bow = arc(-2.2, 0.0, 1.1, 14.75, 345.25, 40)[1:-1]
    # Where a shaft of this width meets the bow's circle.
    join = -2.2 + math.sqrt(1.1 ** 2 - shaft ** 2)
    outline = arc(2.6 - shaft, 0.0, shaft, 0, 90, 4) if tip_round else [(2.6, shaft)]
    outline += [(join, shaft)] + bow + [(join, -shaft)]
    for x0, x1, depth in teeth:
        outline += [(x0, -shaft), (x0, -depth), (x1, -depth), (x1, -shaft)]
    outline += arc(2.6 - shaft, 0.0, shaft, 270, 360, 4)[:-1] if tip_round else [(2.6, -shaft)]
    clean = []
    for p in outline:
        if not clean or math.dist(p, clean[-1]) > 1e-6:
            clean.append(p)
    return ccw(clean)


BOW_HOLE = ccw(arc(-2.2, 0.0, 0.48, 0, 360, 28)[:-1])


# --- the designs -----------------------------------------------------------------------------

def sword_mould():
    outline, _ = moulds.sword()
    return outline, []


def from_the_left(outline):
    """A shield's outline starting at the middle of its left, where the free edge starts: the
    grinder comes down beside it, clear of the plate, and runs up the left side first. (Started
    at the front, the round shield's clamp would meet the grinder across the centre line, where
    the tutorial does not stop it.)"""
    start = min(range(len(outline)), key=lambda i: (round(outline[i][0], 6), abs(outline[i][1])))
    return outline[start:] + outline[:start]


def shield_mould():
    outline, _ = moulds.shield()
    return from_the_left(outline), []


def kite_mould():
    outline, _ = moulds.kite()
    return from_the_left(outline), []


def tower_mould():
    outline, _ = moulds.tower()
    return from_the_left(outline), []


def key_mould():
    outline, holes = moulds.key()
    return outline, holes


# How every plate cuts its holes: the torch hovers 0.1 over the cutting point, comes down from
# 0.7 higher, upright in the world (its body leans back to the right on its own), and meets an
# obstacle within 0.1 of its tip.
CUT = {
    "type": "MetalObject_Cut",
    "m_DotLineRenderer": "@Templates/Cutting/DotLine",
    "m_CutLineRenderer": "@Templates/Cutting/CutLine",
    "m_ToolPrefab": "@Templates/Cutting/Torch",
    "m_ToolHeight": 0.1,
    "m_ToolRotation": [0, 0, 0],
    "m_ToolAnimHeight": 0.7,
    "m_ToolAnimDuration": 0.5,
    "m_ToolAnimCurve": {"easeInOut": [0, 0, 1, 1]},
    "m_CheckRadius": 0.1,
}


# How every plate grinds its edge: the grinder's axle rides 0.05 over the grinding point and 0.26
# out from the edge (its wheel's groove takes the edge), comes down from 0.8 higher, steps 0.45
# aside on a release and meets an obstacle within 0.27 of its axle.
BORDER = {
    "type": "MetalObject_Border",
    "m_BorderDotLineRenderer": "@Templates/Bordering/DotLine",
    "m_BorderRenderer": "@Templates/Bordering/Band",
    "m_BorderToolPrefab": "@Templates/Bordering/Grinder",
    "m_BorderToolHeight": 0.05,
    "m_BorderToolAnimHeight": 0.8,
    "m_BorderToolAnimDuration": 0.4,
    "m_BorderToolAnimCurve": {"easeInOut": [0, 0, 1, 1]},
    "m_BorderToolOffset": 0.26,
    "m_ChangeToolPosDuration": 0.22,
    "m_ChangeToolPosOffest": 0.45,
    "m_ChangeToolPosCurve": [[0, 0, 0, 2.2], [1, 1, 0, 0]],
    "m_LerpFactor": 10,
    "m_CheckRadius": 0.27,
}

# The obstacles that run along each design's edge while it is ground: their speeds, slowest
# first. More and faster ones as the levels go on; the round shield teaches the release with one.
# Every obstacle starts at the same place on the edge (the border phase's rule), so it is their
# speeds that spread them out.
BORDER_OBSTACLES = {
    "FirstBlade": [0.6],
    "RoundShield": [1.2],
    "Broadsword": [0.45, 0.8],
    "Buckler": [0.5, 0.9],
    "Longsword": [0.8, 1.25, 1.7],
    "KiteShield": [0.9, 1.25, 1.6],
    "Sabre": [0.9, 1.3, 1.7],
    "TowerShield": [0.75, 1.1, 1.5],
    "ChestKey": [0.5, 0.9],
    "CellarKey": [0.5, 0.9],
    "VaultKey": [0.5, 0.8, 1.1],
    "MasterKey": [0.6, 0.95, 1.3, 1.65],
}


# Outline sampling steps other than 0.1. The edge obstacles start 40 units back along the edge
# loop from its 40th point: on the round shields' loop of 12.5 sampled every 0.15 that is 3.7
# ahead of the grinder, time to see one coming (every 0.1 it would be 1.7, on it at once).
POINT_OFFSETS = {"RoundShield": 0.15, "Buckler": 0.15}


# Base rectangles in the plate's frame: centre (x, z) and size (x, z).
SWORD_BASE = ((0.0, -3.56), (1.0, 1.88))  # the grip and the pommel, under the tongs
KEY_BASE = ((0.0, -3.35), (2.4, 2.1))     # the bow


DESIGNS = [
    # name, family, forged?, target (world), base, note
    ("FirstBlade", "sword", True, lambda: sword_target(0.36, 2.45, 3.3, 1.1), SWORD_BASE,
     "a first blade: slimmer than the cast, with a clean point"),
    ("Broadsword", "sword", True, lambda: sword_target(0.44, 2.55, 3.4, 1.22), SWORD_BASE,
     "a broadsword: nearly the cast's width, a short broad point and a straight guard"),
    ("Longsword", "sword", True, lambda: sword_target(0.28, 2.1, 3.4, 1.28), SWORD_BASE,
     "a longsword: a narrow blade with a long point"),
    ("Sabre", "sword", False, None, SWORD_BASE, "a sabre, cut and ground from the cast as it is"),
    ("RoundShield", "shield", False, None, None, "a round shield, the cast as it is"),
    ("Buckler", "shield", False, None, None, "a buckler, the cast as it is"),
    ("KiteShield", "kite", True, kite_target, None, "a kite shield: a broad head narrowing to a point"),
    ("TowerShield", "tower", True, tower_target, None, "a tower shield: tall, with rounded corners"),
    ("ChestKey", "key", True, lambda: key_target(0.2, [(1.35, 1.65, 0.92), (2.2, 2.5, 0.92)]), KEY_BASE,
     "a chest key: a slimmer shaft and two clean teeth"),
    ("CellarKey", "key", False, None, KEY_BASE, "a cellar key, the cast as it is"),
    ("VaultKey", "key", True, lambda: key_target(0.22, [(1.35, 1.6, 0.95), (1.78, 2.07, 0.5), (2.3, 2.55, 0.95)]), KEY_BASE,
     "a vault key: three teeth"),
    ("MasterKey", "key", True, lambda: key_target(0.2, [(1.35, 1.55, 0.9), (1.76, 1.98, 0.5), (2.15, 2.4, 0.9)], tip_round=True),
     KEY_BASE, "a master key: three stepped teeth and a rounded tip"),
]

# The mould each family pours into (a level's m_Mould must be the same one).
MOULDS = {"sword": sword_mould, "shield": shield_mould, "kite": kite_mould, "tower": tower_mould, "key": key_mould}
FRAMES = {"sword": turned, "shield": unturned, "kite": unturned, "tower": unturned, "key": turned}


# --- Bezier paths and files ------------------------------------------------------------------

def bezier(points):
    """A closed Bezier path through the points with straight segments (handles at a third)."""
    out = []
    n = len(points)
    for i in range(n):
        (x0, z0), (x1, z1) = points[i], points[(i + 1) % n]
        out += [(x0, z0), (x0 + (x1 - x0) / 3, z0 + (z1 - z0) / 3), (x0 + 2 * (x1 - x0) / 3, z0 + 2 * (z1 - z0) / 3)]
    return [[round(x, 4), round(z, 4)] for x, z in out]


def path_node(name, points):
    return {"name": name, "components": [{"type": "BezierPath", "m_Points": bezier(points)}]}


def inside(poly, p):
    x, z = p
    result = False
    for i in range(len(poly)):
        (x0, z0), (x1, z1) = poly[i], poly[i - 1]
        if (z0 > z) != (z1 > z) and x < (x1 - x0) * (z - z0) / (z1 - z0) + x0:
            result = not result
    return result


def segment_distance(p, a, b):
    ab = (b[0] - a[0], b[1] - a[1])
    length2 = ab[0] ** 2 + ab[1] ** 2
    t = 0.0 if length2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * ab[0] + (p[1] - a[1]) * ab[1]) / length2))
    return math.dist(p, (a[0] + ab[0] * t, a[1] + ab[1] * t))


def check_target(name, start, target):
    """Forging only pushes metal inwards: the target must lie within the cast (on its edge at most)."""
    edge = lambda p: min(segment_distance(p, start[i], start[i - 1]) for i in range(len(start)))
    outside = [p for p in target if not inside(start, p) and edge(p) > 0.005]
    if outside:
        raise SystemExit(f"{name}: the target leaves the cast at {outside[:3]}")


def dumps(node):
    """Indented JSON with number lists on one line and a path's points one segment a line."""
    def number_list(value):
        return isinstance(value, list) and all(isinstance(v, (int, float)) for v in value)

    def write(value, indent):
        pad = "  " * indent
        if isinstance(value, dict):
            items = [pad + "  " + json.dumps(k) + ": " + write(v, indent + 1).lstrip() for k, v in value.items()]
            return pad + "{\n" + ",\n".join(items) + "\n" + pad + "}"
        if number_list(value) or (isinstance(value, list) and all(isinstance(v, str) for v in value)):
            return pad + json.dumps(value)
        if isinstance(value, list) and value and all(number_list(v) for v in value):
            lines = [", ".join(json.dumps(p) for p in value[i:i + 3]) for i in range(0, len(value), 3)]
            return pad + "[\n" + ",\n".join(pad + "  " + line for line in lines) + "\n" + pad + "]"
        if isinstance(value, list):
            if not value:
                return pad + "[]"
            return pad + "[\n" + ",\n".join(write(v, indent + 1) for v in value) + "\n" + pad + "]"
        return pad + json.dumps(value)

    return write(node, 0)


def border_obstacles(speeds, outline):
    """The obstacle spots of the edge, spread round the outline where a designer would mark them
    (x and y of a spot are the plate's x and z)."""
    spots = []
    for i, speed in enumerate(speeds):
        x, z = outline[(i + 1) * len(outline) // (len(speeds) + 1)]
        spots.append({"name": "Spot" + str(i), "position": [round(x, 3), round(z, 3), 0],
                      "components": [{"type": "ObstacleSpot", "m_Speed": speed}]})
    return {"name": "BorderObstacles", "children": spots}


def plate(name, family, forged, target, base, note):
    start, holes = MOULDS[family]()
    frame = FRAMES[family]
    components = [
        {"type": "MetalObject", "m_Mesh": ".", "m_Cut": ".", "m_Border": "."},
        {"type": "MetalObject_Base"},
        {
            "type": "MetalObject_Mesh",
            "m_MeshFilter": ".",
            "m_MeshRenderer": ".",
            "m_StartShape": "StartShape",
            "m_HoleShapes": ["Holes/Hole" + str(i) for i in range(len(holes))],
            "m_PathShape": "PathShape" if forged else None,
            "m_ChipEffectPopRate": 0.14,
            "m_PerfectMaterial": "@Materials/Forging/PerfectShape",
            "m_PointOffset": POINT_OFFSETS.get(name, 0.1),
            "m_InsertOffset": 0.14,
            "m_MaxShapeAngle": 20,
            "m_HasBase": base is not None,
            "m_BasePosition": [base[0][0], base[0][1], 0] if base else [0, 0, 0],
            "m_BaseRect": [base[1][0], base[1][1]] if base else [0, 0],
            "m_BorderPercent": 0.34,
            "m_BorderWidth": 0.02,
            "m_BorderCurve": {"easeInOut": [0, 0, 1, 1]},
            "m_HighlightDuration": 0.35,
            "m_HighlightMaxAlpha": 0.6,
            "m_TargetLineWidth": 0.06,
        },
        CUT,
        dict(BORDER, m_ObstacleSpots=["BorderObstacles/Spot" + str(i) for i in range(len(BORDER_OBSTACLES[name]))]),
        {"type": "MeshFilter"},
        {"type": "MeshRenderer", "m_Materials": ["@Materials/Metals/Iron", "@Materials/Forging/ForgeOverlay"]},
    ]
    children = [path_node("StartShape", frame(start))]
    if forged:
        shape = target()
        check_target(name, start, shape)
        children.append(path_node("PathShape", frame(shape)))
    if holes:
        children.append({"name": "Holes", "children": [path_node("Hole" + str(i), frame(h)) for i, h in enumerate(holes)]})
    children.append(border_obstacles(BORDER_OBSTACLES[name], frame(start)))
    node = {"name": name, "components": components, "children": children}
    path = os.path.join(ASSETS, "Templates", "Plates", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write("// " + name + ": " + note + ". Written by tools/make_plate_templates.py.\n")
        out.write(dumps(node) + "\n")
    finished = frame(target() if forged else start)
    perfect_mesh(name, finished, [frame(h) for h in holes])
    print(name, len(start), "outline points", "(forged)" if forged else "")


def perfect_mesh(name, outline, holes):
    """The finished shape as a solid plate: top face, straight rim, bottom face, holes through."""
    mesh = moulds.MeshBuilder()
    poly, triangles = moulds.triangulate(ccw(outline), [ccw(h) for h in holes])
    moulds.flat(mesh, poly, triangles, 0.0, True, uv_scale=1.0)
    moulds.flat(mesh, poly, triangles, -THICKNESS, False, uv_scale=1.0)
    moulds.wall(mesh, ccw(outline), -THICKNESS, 0.0, inward=False)
    for hole in holes:
        moulds.wall(mesh, ccw(hole), -THICKNESS, 0.0, inward=True)
    path = os.path.join(ASSETS, "Meshes", "Plates", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mesh.write(path)


if __name__ == "__main__":
    for design in DESIGNS:
        plate(*design)
