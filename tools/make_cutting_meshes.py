#!/usr/bin/env python3
"""Writes the meshes of the cutting phase into assets/Meshes/Cutting:

  Torch.json   the cutting torch's body, turned on a lathe about y with its nozzle tip at the
      origin; one sub-mesh per material slot: 0 copper (nozzle), 1 brass (head, valve, cap),
      2 steel (tube), 3 leather (grip).

Run it again after changing a shape; the outputs are committed data like every other asset.
Units are metres, as everywhere in the game: a plate is about four across.
"""

import json
import os

from make_pouring_meshes import MeshBuilder, lathe_into

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Meshes", "Cutting")
SEGMENTS = 20

# (radius, height, slot) from the top of the grip down to the nozzle tip: the profile runs
# downwards so the solid lies to its right and every face looks out. A slot applies to the
# stretch that starts at its point.
TORCH = [
    (0.0, 1.10, 1), (0.030, 1.10, 1), (0.046, 1.08, 1), (0.050, 1.05, 3),
    # the grip, with three ridges
    (0.054, 1.00, 3), (0.050, 0.97, 3), (0.054, 0.92, 3), (0.050, 0.89, 3), (0.054, 0.84, 3),
    (0.050, 0.81, 3), (0.052, 0.72, 3), (0.050, 0.69, 1),
    # the valve ring
    (0.062, 0.68, 1), (0.062, 0.63, 1), (0.024, 0.62, 2),
    # the tube
    (0.022, 0.34, 2), (0.040, 0.32, 1),
    # the mixing head
    (0.064, 0.28, 1), (0.066, 0.22, 1), (0.056, 0.18, 1), (0.036, 0.165, 0),
    # the nozzle
    (0.034, 0.10, 0), (0.026, 0.03, 0), (0.016, 0.0, 0), (0.0, 0.0, 0),
]


class SlottedMesh(MeshBuilder):
    """Triangles go to the sub-mesh of the current slot."""

    def __init__(self, slots):
        super().__init__()
        self.slots = [[] for _ in range(slots)]
        self.slot = 0

    def triangle(self, i0, i1, i2, facing):
        before = len(self.triangles)
        super().triangle(i0, i1, i2, facing)
        self.slots[self.slot] += self.triangles[before:]

    def write(self, path):
        data = {
            "vertices": [[round(x, 4) for x in v] for v in self.vertices],
            "uvs": [[round(x, 4) for x in uv] for uv in self.uvs],
            "subMeshes": self.slots,
        }
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as out:
            out.write(json.dumps(data, separators=(",", ":")) + "\n")


def lathe(name, profile, slots):
    mesh = SlottedMesh(slots)
    for k in range(len(profile) - 1):
        mesh.slot = profile[k][2]
        lathe_into(mesh, [profile[k][:2], profile[k + 1][:2]], SEGMENTS)
    mesh.write(os.path.join(ROOT, name + ".json"))
    print(name, len(mesh.vertices), "vertices,", sum(len(s) for s in mesh.slots) // 3, "triangles")


if __name__ == "__main__":
    lathe("Torch", TORCH, 4)
