#!/usr/bin/env python3
"""Writes the key moulds of the key challenge into assets:

  Meshes/End/KeyMoulds/NAME.json     the dark slot in the chest's lock shaped like the end of the
      finished key NAME (its bit and the shaft before it), flat, facing up.
  Templates/End/KeyMoulds/NAME.json  the mould a key level fits in the chest's lock (its
      m_KeyMould): the slot, placed at the lock's mount point.

The slot is in the key's own frame (x across, z along the shaft towards the tip), so a key lying
flat over the lock covers it exactly when its origin is at the mount point: that is the winning
depth of the challenge. Run it again after changing a key design in make_plate_templates.py.
"""

import json
import os

import make_plate_templates as plates
import make_pouring_meshes as moulds

ASSETS = plates.ASSETS
CUT_Z = 0.0  # the slot shows the key from here to its tip


def clip_above(poly, z0):
    """The part of a polygon with z >= z0 (Sutherland-Hodgman against one line)."""
    out = []
    for i in range(len(poly)):
        p, q = poly[i - 1], poly[i]
        p_in, q_in = p[1] >= z0, q[1] >= z0
        if q_in != p_in:
            t = (z0 - p[1]) / (q[1] - p[1])
            out.append((p[0] + (q[0] - p[0]) * t, z0))
        if q_in:
            out.append(q)
    clean = []
    for p in out:
        if not clean or abs(p[0] - clean[-1][0]) + abs(p[1] - clean[-1][1]) > 1e-6:
            clean.append(p)
    return clean


def key_outline(design):
    name, family, forged, target, base, note = design
    start, _ = plates.MOULDS[family]()
    return plates.FRAMES[family](target() if forged else start)


def write_mould(name, outline):
    slot = plates.ccw(clip_above(plates.ccw(outline), CUT_Z))
    mesh = moulds.MeshBuilder()
    poly, triangles = moulds.triangulate(slot, [])
    moulds.flat(mesh, poly, triangles, 0.0, True, uv_scale=1.0)
    mesh_path = os.path.join(ASSETS, "Meshes", "End", "KeyMoulds", name + ".json")
    os.makedirs(os.path.dirname(mesh_path), exist_ok=True)
    mesh.write(mesh_path)
    template = {"name": name + "Mould", "children": [{"name": "Slot", "components": [
        {"type": "MeshFilter", "m_Mesh": "@Meshes/End/KeyMoulds/" + name},
        {"type": "MeshRenderer", "m_Materials": ["@Materials/End/Keyhole"], "m_CastShadows": False}]}]}
    path = os.path.join(ASSETS, "Templates", "End", "KeyMoulds", name + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        out.write("// The lock of " + name + ": a slot shaped like the end of the key. Written by tools/make_key_moulds.py.\n")
        out.write(json.dumps(template, indent=1) + "\n")


if __name__ == "__main__":
    for design in plates.DESIGNS:
        if design[1] == "key":
            write_mould(design[0], key_outline(design))
            print(design[0])
