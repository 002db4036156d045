#!/usr/bin/env python3
"""Writes the meshes of the end challenges into assets/Meshes/End:

  NightSky.json   the sky over the yard outside the workshop, where the shield and the sword are
      tried: a dome seen from inside, dark brown at the horizon (the fog's colour, so that the
      fogged ground meets it without a seam) to deep blue overhead, with stars. Drawn unlit by
      its vertex colours; centred on the ground, RADIUS across.
  Palisade.json   a wall of pointed logs along z, LOGS of them from -LENGTH/2 to LENGTH/2, standing on
      y = 0 and leaning a little at random, one mesh for the whole wall.
  Fence.json      a rustic fence along x from 0 to FENCE_LENGTH: leaning posts every few metres and
      two rails, one mesh, standing on y = 0.
  Bow.json        an archer's bow: a tapered tube bent in a flat arc in the x-y plane, its grip at
      the origin and its tips towards -x, the string left to a child object.

Run it again after changing a shape; the outputs are committed data like every other asset.
"""

import json
import math
import os
import random

from make_pouring_meshes import MeshBuilder

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Meshes", "End")
RADIUS = 52.0

# (elevation in degrees, colour) from the horizon up.
SKY = [(-6, (0.102, 0.063, 0.047)), (0, (0.118, 0.075, 0.059)), (6, (0.150, 0.090, 0.090)),
       (18, (0.090, 0.080, 0.150)), (45, (0.040, 0.055, 0.125)), (90, (0.022, 0.030, 0.080))]


class ColouredMesh(MeshBuilder):
    def __init__(self):
        super().__init__()
        self.colours = []

    def vertex(self, p, uv, colour=(1.0, 1.0, 1.0)):
        self.colours.append(colour)
        return super().vertex(p, uv)

    def write(self, path):
        data = {
            "vertices": [[round(x, 3) for x in v] for v in self.vertices],
            "uvs": [[round(x, 3) for x in uv] for uv in self.uvs],
            "colors": [[round(c, 3) for c in col] + [1] for col in self.colours],
            "triangles": self.triangles,
        }
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as out:
            out.write(json.dumps(data, separators=(",", ":")) + "\n")


def sky_colour(elevation):
    for (e0, c0), (e1, c1) in zip(SKY, SKY[1:]):
        if elevation <= e1:
            t = (elevation - e0) / (e1 - e0)
            return tuple(a + (b - a) * t for a, b in zip(c0, c1))
    return SKY[-1][1]


def direction(azimuth, elevation):
    a, e = math.radians(azimuth), math.radians(elevation)
    return (math.cos(e) * math.cos(a), math.sin(e), math.cos(e) * math.sin(a))


def night_sky():
    mesh = ColouredMesh()
    segments = 48
    elevations = [-6, 0, 3, 6, 10, 14, 18, 24, 32, 45, 60, 75, 90]
    rings = []
    for e in elevations:
        ring = []
        for s in range(segments):
            d = direction(360.0 * s / segments, e)
            ring.append(mesh.vertex(tuple(RADIUS * k for k in d), (s / segments, e / 90.0), sky_colour(e)))
        rings.append(ring)
    for r in range(len(rings) - 1):
        for s in range(segments):
            a, b = rings[r][s], rings[r][(s + 1) % segments]
            c, d = rings[r + 1][(s + 1) % segments], rings[r + 1][s]
            # Seen from the centre: the faces look inwards.
            mid = mesh.vertices[a]
            mesh.quad(a, b, c, d, tuple(-k for k in mid))
    # Stars: small bright triangles just inside the dome, none low over the horizon haze.
    rng = random.Random(7)
    for _ in range(220):
        azimuth, elevation = rng.uniform(0, 360), math.degrees(math.asin(rng.uniform(math.sin(math.radians(14)), 1.0)))
        d = direction(azimuth, elevation)
        centre = [0.995 * RADIUS * k for k in d]
        # Two axes across the direction.
        up = (0.0, 1.0, 0.0) if abs(d[1]) < 0.9 else (1.0, 0.0, 0.0)
        u = [d[1] * up[2] - d[2] * up[1], d[2] * up[0] - d[0] * up[2], d[0] * up[1] - d[1] * up[0]]
        length = math.sqrt(sum(k * k for k in u))
        u = [k / length for k in u]
        v = [d[1] * u[2] - d[2] * u[1], d[2] * u[0] - d[0] * u[2], d[0] * u[1] - d[1] * u[0]]
        size = rng.uniform(0.06, 0.16)
        brightness = rng.uniform(0.45, 1.0) * min(1.0, (elevation - 10) / 25)
        colour = (brightness, brightness, min(1.0, brightness * 1.1))
        corners = []
        for angle in (90, 210, 330):
            c, s = math.cos(math.radians(angle)), math.sin(math.radians(angle))
            p = tuple(centre[k] + size * (c * u[k] + s * v[k]) for k in range(3))
            corners.append(mesh.vertex(p, (0.0, 0.0), colour))
        mesh.triangle(corners[0], corners[1], corners[2], tuple(-k for k in d))
    mesh.write(os.path.join(ROOT, "NightSky.json"))


PALISADE_LOGS = 40
PALISADE_LENGTH = 34.0


def palisade():
    mesh = MeshBuilder()
    rng = random.Random(3)
    around = 7
    for i in range(PALISADE_LOGS):
        z = -PALISADE_LENGTH / 2 + PALISADE_LENGTH * (i + 0.5) / PALISADE_LOGS
        radius = rng.uniform(0.36, 0.44)
        height = rng.uniform(3.6, 4.4)
        lean_x, lean_z = rng.uniform(-0.12, 0.12), rng.uniform(-0.08, 0.08)
        x = rng.uniform(-0.15, 0.15)
        twist = rng.uniform(0, 2 * math.pi)
        bottom, top = [], []
        for j in range(around):
            a = twist + 2 * math.pi * j / around
            c, s = math.cos(a) * radius, math.sin(a) * radius
            bottom.append(mesh.vertex((x + c, 0.0, z + s), (j / around, 0.0)))
            top.append(mesh.vertex((x + c + lean_x * height, height, z + s + lean_z * height), (j / around, height)))
        tip = mesh.vertex((x + lean_x * (height + 0.7), height + 0.7, z + lean_z * (height + 0.7)), (0.5, height + 0.7))
        for j in range(around):
            k = (j + 1) % around
            a = mesh.vertices[bottom[j]]
            outward = (a[0] - x, 0.0, a[2] - z)
            mesh.quad(bottom[j], bottom[k], top[k], top[j], outward)
            mesh.triangle(top[j], top[k], tip, (outward[0], radius, outward[2]))
    mesh.write(os.path.join(ROOT, "Palisade.json"))


FENCE_LENGTH = 72.0


def box_into(mesh, centre, half, axis_x, axis_y, axis_z):
    """A box with the given centre, half extents and axes (unit vectors), faces outwards."""
    corners = {}
    for sx in (-1, 1):
        for sy in (-1, 1):
            for sz in (-1, 1):
                corners[(sx, sy, sz)] = tuple(centre[k] + sx * half[0] * axis_x[k] + sy * half[1] * axis_y[k] + sz * half[2] * axis_z[k]
                                              for k in range(3))
    faces = [((1, 0, 0), axis_x), ((-1, 0, 0), tuple(-k for k in axis_x)), ((0, 1, 0), axis_y), ((0, -1, 0), tuple(-k for k in axis_y)),
             ((0, 0, 1), axis_z), ((0, 0, -1), tuple(-k for k in axis_z))]
    for key, normal in faces:
        axis = key.index(next(v for v in key if v != 0))
        sign = key[axis]
        others = [i for i in range(3) if i != axis]
        quad = []
        for a, b in ((-1, -1), (1, -1), (1, 1), (-1, 1)):
            c = [0, 0, 0]
            c[axis], c[others[0]], c[others[1]] = sign, a, b
            quad.append(mesh.vertex(corners[tuple(c)], ((a + 1) / 2, (b + 1) / 2)))
        mesh.quad(quad[0], quad[1], quad[2], quad[3], normal)


def fence():
    mesh = MeshBuilder()
    rng = random.Random(11)
    step = 3.6
    posts = int(FENCE_LENGTH / step) + 1
    for i in range(posts):
        x = i * step + rng.uniform(-0.2, 0.2)
        lean = rng.uniform(-0.08, 0.08)
        height = rng.uniform(1.35, 1.6)
        up = (lean, 1.0, rng.uniform(-0.05, 0.05))
        length = math.sqrt(sum(k * k for k in up))
        up = tuple(k / length for k in up)
        side = (up[1], -up[0], 0.0)
        forward = (side[1] * up[2] - side[2] * up[1], side[2] * up[0] - side[0] * up[2], side[0] * up[1] - side[1] * up[0])
        box_into(mesh, (x + up[0] * height / 2, height / 2, up[2] * height / 2), (0.09, height / 2, 0.09), side, up, forward)
    for y in (0.55, 1.1):
        for i in range(posts - 1):
            x0, x1 = i * step, (i + 1) * step
            sag = rng.uniform(-0.06, 0.04)
            box_into(mesh, ((x0 + x1) / 2, y + sag, 0.0), (step / 2 + 0.05, 0.06, 0.05), (1, 0, 0), (0, 1, 0), (0, 0, 1))
    mesh.write(os.path.join(ROOT, "Fence.json"))


def bow():
    """A flat arc of a tube: the grip at the origin, bulging towards +x, the tips towards -x."""
    mesh = MeshBuilder()
    steps, around = 18, 6
    half_angle = math.radians(58)
    radius = 0.62  # of the arc
    rings = []
    for i in range(steps + 1):
        a = -half_angle + 2 * half_angle * i / steps
        # The arc's centre lies at -radius on x, so the grip (a = 0) is at the origin.
        centre = (radius * math.cos(a) - radius, radius * math.sin(a), 0.0)
        tangent = (-math.sin(a), math.cos(a), 0.0)
        normal = (math.cos(a), math.sin(a), 0.0)
        thickness = 0.035 * (1.0 - 0.55 * abs(a) / half_angle)
        ring = []
        for j in range(around):
            t = 2 * math.pi * j / around
            offset = [thickness * (math.cos(t) * normal[k] + math.sin(t) * (0, 0, 1)[k]) for k in range(3)]
            ring.append(mesh.vertex(tuple(centre[k] + offset[k] for k in range(3)), (j / around, i / steps)))
        rings.append((ring, centre, tangent))
    for i in range(steps):
        ring, centre, _ = rings[i]
        nxt = rings[i + 1][0]
        for j in range(around):
            a, b, c, d = ring[j], ring[(j + 1) % around], nxt[(j + 1) % around], nxt[j]
            p = mesh.vertices[a]
            mesh.quad(a, b, c, d, tuple(p[k] - centre[k] for k in range(3)))
    for ring, centre, tangent in (rings[0], rings[-1]):
        tip = mesh.vertex(centre, (0.5, 0.5))
        outward = tangent if ring is rings[-1][0] else tuple(-k for k in tangent)
        for j in range(around):
            mesh.triangle(tip, ring[j], ring[(j + 1) % around], outward)
    mesh.write(os.path.join(ROOT, "Bow.json"))


if __name__ == "__main__":
    night_sky()
    palisade()
    fence()
    bow()
