#!/usr/bin/env python3
"""Writes the meshes of the pouring spot into assets/Meshes:

  Moulds/Sword.json, Shield.json, Kite.json, Tower.json, Key.json   the mould blocks: a slab
      with the object's silhouette sunk into it. Their cavity walls face inwards, so the same mesh serves
      as the "Obstacle" collider the puddle spreads against.
  Pouring/Crucible.json   the pot's open crucible, turned on a lathe.

Run it again after changing a shape; the outputs are committed data like every other asset.
Units are metres. The meshes are in the mould's own space: the mould is placed at the pouring
spot, and the pot's stream lands SPOT_X to the left of it, where every silhouette starts to fill.
"""

import json
import math
import os

# Must match PouringManager.m_Spot.x in the game scene: the stream lands at world x = 0.
SPOT_X = 0.78
FLOOR_Y = -0.12    # the cavity floor: the first plate's bottom
TOP_Y = 0.42       # the top of the block, above the third plate's top
BASE_Y = -0.15     # the workbench
MARGIN = 0.45      # block beyond the silhouette
SHARP = math.radians(40.0)  # wall corners sharper than this keep separate normals

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Meshes")


def arc(cx, cz, r, a0, a1, steps):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / steps)),
             cz + r * math.sin(math.radians(a0 + (a1 - a0) * i / steps))) for i in range(steps + 1)]


def signed_area(poly):
    return 0.5 * sum(poly[i][0] * poly[(i + 1) % len(poly)][1] - poly[(i + 1) % len(poly)][0] * poly[i][1]
                     for i in range(len(poly)))


def ccw(poly):
    return poly if signed_area(poly) > 0 else poly[::-1]


# --- silhouettes, in world x/z with the stream landing at the origin -----------------------

def sword():
    top = [(3.2, 0.0), (2.35, 0.5), (-1.6, 0.5), (-1.6, 1.2)]
    top += arc(-1.75, 1.2, 0.15, 0, 180, 6)[1:]          # rounded guard end
    top += [(-1.9, 0.22), (-2.95, 0.22)]
    pommel = arc(-3.3, 0.0, 0.42, 31.6, 328.4, 20)[1:-1]
    bottom = [(-2.95, -0.22), (-1.9, -0.22), (-1.9, -1.2)]
    bottom += arc(-1.75, -1.2, 0.15, 180, 360, 6)[1:]
    bottom += [(-1.6, -0.5), (2.35, -0.5)]
    # Shifted so that the stream lands a third of the way down the blade and the block fits
    # the workbench.
    return ccw([(x + 0.3, z) for x, z in top + pommel + bottom]), []


def shield():
    return ccw(arc(0.0, 0.0, 2.0, 0, 360, 64)[:-1]), []


def kite():
    """A kite shield's blank: the finished head and shoulders, with a blunt round tail where the
    smith draws the point (the kite plate's target narrows to x = -1.78)."""
    head = arc(0.35, 0.0, 1.45, -62, 62, 16)
    # The tail's sides run from the shoulders to tangents of a round end centred on the axis.
    cx, r = -1.68, 0.34
    shoulder = (-1.2, 1.05)
    d = math.dist(shoulder, (cx, 0.0))
    towards = math.atan2(shoulder[1], shoulder[0] - cx)
    tangent = math.degrees(towards + math.acos(r / d))
    tail = arc(cx, 0.0, r, tangent, 360 - tangent, 10)
    return ccw(head + [shoulder] + tail + [(-1.2, -1.05)]), []


def tower():
    """A tower shield's blank: the finished ends and rounded corners (the tower plate's target),
    its long sides bowed out for the smith to hammer straight."""
    hx, hz, r, bow = 1.7, 1.1, 0.42, 0.24
    straight = hx - r
    outline = []
    for cx, cz, a in [(straight, hz - r, 0), (-straight, hz - r, 90), (-straight, -hz + r, 180), (straight, -hz + r, 270)]:
        outline += arc(cx, cz, r, a, a + 90, 6)
        if a in (0, 180):
            # The long side after this corner, from x = +straight to -straight or back.
            side = 1.0 if a == 0 else -1.0
            for k in range(1, 12):
                x = side * straight * (1.0 - 2.0 * k / 12)
                outline.append((x, side * (hz + bow * (1.0 - (x / straight) ** 2))))
        if a == 90:
            outline.append((-hx, 0.0))  # the middle of the left end, where the grinder starts
    return ccw(outline), []


def key():
    outline = [(2.6, 0.28), (-1.136, 0.28)]
    outline += arc(-2.2, 0.0, 1.1, 14.75, 345.25, 40)[1:-1]
    outline += [(-1.136, -0.28), (1.3, -0.28), (1.3, -1.0), (1.7, -1.0), (1.7, -0.62), (2.15, -0.62), (2.15, -1.0),
                (2.6, -1.0)]
    hole = arc(-2.2, 0.0, 0.48, 0, 360, 28)[:-1]
    return ccw(outline), [ccw(hole)]


# --- triangulation of a polygon with holes (ear clipping after bridging the holes) ----------

def point_in_triangle(p, a, b, c):
    def cross(o, u, v):
        return (u[0] - o[0]) * (v[1] - o[1]) - (u[1] - o[1]) * (v[0] - o[0])
    d1, d2, d3 = cross(a, b, p), cross(b, c, p), cross(c, a, p)
    return d1 >= 0 and d2 >= 0 and d3 >= 0


def bridge(outer, hole):
    """Joins a clockwise hole to a counter-clockwise outline by a cut from the hole's rightmost
    point straight to the right, where it meets the outline."""
    h = max(range(len(hole)), key=lambda i: hole[i][0])
    hx, hz = hole[h]
    best, best_x = None, math.inf
    for i in range(len(outer)):
        a, b = outer[i], outer[(i + 1) % len(outer)]
        if (a[1] - hz) * (b[1] - hz) > 0 or a[1] == b[1]:
            continue
        x = a[0] + (hz - a[1]) * (b[0] - a[0]) / (b[1] - a[1])
        if hx < x < best_x:
            best, best_x = i, x
    cut = (best_x, hz)
    ring = hole[h:] + hole[:h] + [hole[h]]
    return outer[:best + 1] + [cut] + ring + [cut] + outer[best + 1:]


def triangulate(outer, holes):
    poly = list(outer)
    for hole in holes:
        poly = bridge(poly, hole[::-1])
    index = list(range(len(poly)))
    triangles = []
    guard = 0
    while len(index) > 3 and guard < 100000:
        guard += 1
        for k in range(len(index)):
            i0, i1, i2 = index[k - 1], index[k], index[(k + 1) % len(index)]
            a, b, c = poly[i0], poly[i1], poly[i2]
            if (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]) <= 1e-12:
                continue
            if any(point_in_triangle(poly[j], a, b, c) for j in index if poly[j] not in (a, b, c)):
                continue
            triangles.append((i0, i1, i2))
            del index[k]
            break
        else:
            raise RuntimeError("no ear found")
    triangles.append(tuple(index))
    return poly, triangles


# --- mesh building ---------------------------------------------------------------------------

class MeshBuilder:
    def __init__(self):
        self.vertices, self.uvs, self.triangles = [], [], []

    def vertex(self, p, uv):
        self.vertices.append(p)
        self.uvs.append(uv)
        return len(self.vertices) - 1

    def triangle(self, i0, i1, i2, facing):
        """Adds the triangle turned so that it faces along `facing` (front faces turn clockwise
        seen from their front: cross(b - a, c - a) points out of them)."""
        a, b, c = self.vertices[i0], self.vertices[i1], self.vertices[i2]
        u = [b[k] - a[k] for k in range(3)]
        v = [c[k] - a[k] for k in range(3)]
        n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
        if sum(n[k] * facing[k] for k in range(3)) < 0:
            i1, i2 = i2, i1
        self.triangles += [i0, i1, i2]

    def quad(self, a, b, c, d, facing):
        self.triangle(a, b, c, facing)
        self.triangle(a, c, d, facing)

    def write(self, path):
        data = {
            "vertices": [[round(x, 4) for x in v] for v in self.vertices],
            "uvs": [[round(x, 4) for x in uv] for uv in self.uvs],
            "triangles": self.triangles,
        }
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as out:
            out.write(json.dumps(data, separators=(",", ":")) + "\n")


def wall(mesh, loop, y0, y1, inward):
    """A vertical wall along a closed loop (counter-clockwise), facing into the loop when
    `inward`, away from it otherwise. Corners sharper than SHARP get their own vertices."""
    n = len(loop)
    length = 0.0
    columns = []  # per loop point: list of (bottom, top) vertex pairs, one per side of a sharp corner
    for i in range(n):
        p, prev, nxt = loop[i], loop[i - 1], loop[(i + 1) % n]
        a = math.atan2(p[1] - prev[1], p[0] - prev[0])
        b = math.atan2(nxt[1] - p[1], nxt[0] - p[0])
        turn = abs((b - a + math.pi) % (2 * math.pi) - math.pi)
        count = 2 if turn > SHARP else 1
        if i > 0:
            length += math.dist(prev, p)
        pair = []
        for _ in range(count):
            pair.append((mesh.vertex((p[0], y0, p[1]), (length, y0)), mesh.vertex((p[0], y1, p[1]), (length, y1))))
        columns.append(pair)
    for i in range(n):
        j = (i + 1) % n
        p, q = loop[i], loop[j]
        d = (q[0] - p[0], q[1] - p[1])
        # Left of a counter-clockwise loop is its inside.
        facing = (-d[1], 0.0, d[0]) if inward else (d[1], 0.0, -d[0])
        a_bottom, a_top = columns[i][-1]
        b_bottom, b_top = columns[j][0]
        mesh.quad(a_bottom, b_bottom, b_top, a_top, facing)


def flat(mesh, poly, triangles, y, facing_up, uv_scale=0.5):
    base = len(mesh.vertices)
    for p in poly:
        mesh.vertex((p[0], y, p[1]), (p[0] * uv_scale, p[1] * uv_scale))
    for t in triangles:
        mesh.triangle(base + t[0], base + t[1], base + t[2], (0.0, 1.0 if facing_up else -1.0, 0.0))


def mould(name, shape):
    outline, holes = shape()
    # Into the mould's own space.
    outline = [(x - SPOT_X, z) for x, z in outline]
    holes = [[(x - SPOT_X, z) for x, z in hole] for hole in holes]
    xs = [p[0] for p in outline]
    zs = [p[1] for p in outline]
    x0, x1 = min(xs) - MARGIN, max(xs) + MARGIN
    z0, z1 = min(zs) - MARGIN, max(zs) + MARGIN
    block = [(x0, z0), (x1, z0), (x1, z1), (x0, z1)]

    mesh = MeshBuilder()
    poly, triangles = triangulate(block, [outline])
    flat(mesh, poly, triangles, TOP_Y, True)
    wall(mesh, block, BASE_Y, TOP_Y, inward=False)
    wall(mesh, outline, FLOOR_Y, TOP_Y, inward=True)
    for hole in holes:
        wall(mesh, hole, FLOOR_Y, TOP_Y, inward=False)
        poly, triangles = triangulate(hole, [])
        flat(mesh, poly, triangles, TOP_Y, True)
    mesh.write(os.path.join(ROOT, "Moulds", name + ".json"))
    print(name, len(mesh.vertices), "vertices,", len(mesh.triangles) // 3, "triangles; block", [round(v, 2) for v in (x0, x1, z0, z1)])


def lathe(name, profile, segments):
    """Turns a profile of (radius, height) points about y. The solid lies to the right of the
    profile's direction of travel, so every face looks out of the solid."""
    mesh = MeshBuilder()
    lathe_into(mesh, profile, segments)
    mesh.write(os.path.join(ROOT, "Pouring", name + ".json"))
    print(name, len(mesh.vertices), "vertices")


def lathe_into(mesh, profile, segments):
    """Adds the faces of a lathe-turned profile (see lathe) to a mesh."""
    for k in range(len(profile) - 1):
        (r0, y0), (r1, y1) = profile[k], profile[k + 1]
        dr, dy = r1 - r0, y1 - y0
        nr, ny = -dy, dr  # left of the travel: out of the solid
        ring = []
        for s in range(segments + 1):
            a = 2 * math.pi * s / segments
            c, sn = math.cos(a), math.sin(a)
            ring.append((mesh.vertex((r0 * c, y0, r0 * sn), (s / segments, y0)), mesh.vertex((r1 * c, y1, r1 * sn), (s / segments, y1))))
        for s in range(segments):
            a = 2 * math.pi * (s + 0.5) / segments
            facing = (nr * math.cos(a), ny, nr * math.sin(a))
            (p0, p1), (q0, q1) = ring[s], ring[s + 1]
            if r0 == 0.0:
                mesh.triangle(p0, q1, p1, facing)
            elif r1 == 0.0:
                mesh.triangle(p0, q0, p1, facing)
            else:
                mesh.quad(p0, q0, q1, p1, facing)


if __name__ == "__main__":
    mould("Sword", sword)
    mould("Shield", shield)
    mould("Kite", kite)
    mould("Tower", tower)
    mould("Key", key)
    # Inside bottom, inner wall, the rounded rim, the outer wall, the foot.
    crucible = [(0.0, 0.12), (0.36, 0.12), (0.55, 1.05), (0.57, 1.1), (0.61, 1.12), (0.65, 1.1), (0.66, 1.05),
                (0.47, 0.04), (0.44, 0.0), (0.0, 0.0)]
    lathe("Crucible", crucible, 40)
