#!/usr/bin/env python3
"""Writes the figures of the end challenges into assets/Templates/End, built from primitives as
hierarchies of rigid parts that an animator poses (the engine has no skinning):

  Archer.json, ArcherHelm.json   the shield challenge's archers: a bow arm held out, a drawing
      arm and a nocked arrow that "Shoot" (Animations/End/ArcherShoot) pulls back and looses.
  Fighter.json, FighterAxe.json  the sword challenge's enemies: a kinematic body on the root
      (the torso and head), the sliceable part (Sliced) and the animator with "Attack" there too,
      kinematic bodies on the arms, thighs and shins joined to it at the shoulders, hips and
      knees, and on every part a trigger collider on the "Enemy" layer for the sword's rays; once
      cut, the colliders turn solid, the bodies loose, and each piece falls as a ragdoll.

Figures face +z in their own frame; the templates turn them towards the camera (-x). Run it
again after changing a figure; the outputs are committed data like every other asset.
"""

import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "Templates", "End")


# Low-poly round parts: they read as such at the size they are seen, and the fewer triangles a
# fighter has, the quicker a cut through it.
ROUND = {"SPHERE": (12, 6), "CAPSULE": (12, 3), "CYLINDER": (12, 0), "CONE": (12, 0), "TORUS": (16, 6)}


def part(name, shape, size, pos, mat, rot=None, radius=None, collider=None, children=None):
    prim = {"type": "PrimitiveMesh", "m_Shape": shape, "m_Size": size}
    if radius is not None:
        prim["m_Radius"] = radius
    if shape in ROUND:
        segments, rings = ROUND[shape]
        prim["m_Segments"] = segments
        if rings:
            prim["m_Rings"] = rings
    node = {"name": name, "position": pos}
    if rot:
        node["rotation"] = rot
    node["components"] = [prim, {"type": "MeshRenderer", "m_Materials": ["@Materials/" + mat]}]
    if collider:
        node["layer"] = "Enemy"
        node["components"].append(collider)
    if children:
        node["children"] = children
    return node


def box(size):
    return {"type": "BoxCollider", "m_Size": size, "m_IsTrigger": True}


def capsule(size):
    return {"type": "CapsuleCollider", "m_Radius": size[0] / 2, "m_Height": size[1], "m_IsTrigger": True}


def ball(size):
    return {"type": "SphereCollider", "m_Radius": size[0] / 2, "m_IsTrigger": True}


def write(name, comment, node):
    with open(os.path.join(ROOT, name + ".json"), "w") as out:
        out.write("// " + comment + " Written by tools/make_end_figures.py.\n" + json.dumps(node, indent=1) + "\n")


# --- archers -----------------------------------------------------------------------------------

def archer_arm(name, pivot, rot, cloth):
    return {"name": name, "position": pivot, "rotation": rot, "children": [
        part("Sleeve", "CAPSULE", [0.14, 0.62, 0.14], [0, -0.29, 0], cloth),
        part("Hand", "SPHERE", [0.12, 0.12, 0.12], [0, -0.6, 0], "End/Skin")]}


def nocked_arrow():
    return [
        part("Shaft", "CYLINDER", [0.025, 0.72, 0.025], [0, 0, 0], "World/Wood", rot=[90, 0, 0]),
        part("Head", "CONE", [0.06, 0.1, 0.06], [0, 0, 0.4], "World/Iron", rot=[90, 0, 0], radius=0),
        part("Fletching", "BOX", [0.1, 0.005, 0.14], [0, 0, -0.3], "End/Fletching"),
    ]


def archer(name, tunic, headgear):
    body = [
        part("LegL", "CAPSULE", [0.2, 1.0, 0.2], [-0.12, -0.46, 0], "End/ClothDark"),
        part("LegR", "CAPSULE", [0.2, 1.0, 0.2], [0.12, -0.46, 0], "End/ClothDark"),
        part("Torso", "ROUNDED_BOX", [0.52, 0.66, 0.3], [0, 0.36, 0], tunic, radius=0.08),
        part("Belt", "BOX", [0.54, 0.08, 0.32], [0, 0.06, 0], "World/Leather"),
        part("Head", "SPHERE", [0.3, 0.32, 0.3], [0, 0.86, 0], "End/Skin"),
    ] + headgear + [
        part("Quiver", "CYLINDER", [0.15, 0.56, 0.15], [0.14, 0.46, -0.21], "World/Leather", rot=[14, 0, -16], children=[
            part("Feathers", "CYLINDER", [0.12, 0.12, 0.12], [0, 0.33, 0], "End/Fletching")]),
        archer_arm("BowArm", [-0.31, 0.6, 0], [-86, 6, 0], tunic),
        {"name": "Bow", "position": [-0.26, 0.62, 0.64], "rotation": [0, -90, 0], "components": [
            {"type": "MeshFilter", "m_Mesh": "@Meshes/End/Bow"},
            {"type": "MeshRenderer", "m_Materials": ["@Materials/World/DarkWood"]}],
         "children": [part("String", "CYLINDER", [0.012, 1.06, 0.012], [-0.29, 0, 0], "End/BowString")]},
        archer_arm("DrawArm", [0.31, 0.6, 0], [-80, -22, 0], tunic),
        {"name": "Nocked", "position": [-0.24, 0.62, 0.7], "children": nocked_arrow()},
    ]
    return {"name": name, "rotation": [0, -90, 0], "scale": [1.25, 1.25, 1.25], "components": [
        {"type": "Animator", "m_Controller": "@Animations/End/Archer"},
        {"type": "Archer", "m_Animator": ".", "m_BulletSpawnTr": "Body/Bow"}],
        "children": [{"name": "Body", "position": [0, 0.95, 0], "children": body}]}


HOOD = [part("Hood", "CONE", [0.38, 0.44, 0.38], [0, 1.08, -0.03], "End/ClothDark", radius=0.02),
        part("Cowl", "CYLINDER", [0.36, 0.1, 0.34], [0, 0.7, -0.02], "End/ClothDark")]
ARCHER_HELM = [part("Helm", "SPHERE", [0.34, 0.26, 0.34], [0, 0.96, 0], "World/Iron"),
               part("Brim", "TORUS", [0.34, 0, 0], [0, 0.92, 0], "World/Iron", radius=0.03)]


# --- fighters ----------------------------------------------------------------------------------

# Every limb of a fighter is a body of its own, kinematic while the animator poses it and joined
# to the torso's (the root's) at the hip or the shoulder, the shin to the thigh at the knee: once
# cut and let go, the pieces fold at their joints. Masses, drag and limits are the fighter's feel.
LIMB_DRAG = {"m_Drag": 3.5, "m_AngularDrag": 1.5}


def limb_body(mass):
    return dict({"type": "Rigidbody", "m_Mass": mass, "m_IsKinematic": True}, **LIMB_DRAG)


def ball_joint(connected, swing, twist):
    # The twist axis runs down the limb.
    return {"type": "BallJoint", "m_ConnectedBody": connected, "m_Axis": [0, -1, 0], "m_SwingLimit": swing, "m_TwistMin": -twist, "m_TwistMax": twist}


def knee(connected):
    # Bending about the figure's sideways axis takes the foot back.
    return {"type": "HingeJoint", "m_ConnectedBody": connected, "m_Axis": [1, 0, 0], "m_UseLimits": True, "m_MinAngle": -2, "m_MaxAngle": 125}


def fighter_arm(name, pivot, rot, cloth, held):
    sleeve = [0.18, 0.7, 0.18]
    hand = [0.15, 0.15, 0.15]
    return {"name": name, "position": pivot, "rotation": rot, "components": [limb_body(0.35), ball_joint(".", 110, 70)], "children": [
        part("Sleeve", "CAPSULE", sleeve, [0, -0.33, 0], cloth, collider=capsule(sleeve)),
        part("Hand", "SPHERE", hand, [0, -0.7, 0], "End/Skin", collider=ball(hand), children=held)]}


def fighter_leg(name, hip):
    thigh, shin = [0.27, 0.56, 0.27], [0.25, 0.55, 0.25]
    return {"name": name, "position": hip, "components": [limb_body(0.3), ball_joint(".", 75, 25)], "children": [
        part("Thigh", "CAPSULE", thigh, [0, -0.26, 0], "End/ClothDark", collider=capsule(thigh)),
        {"name": "Shin", "position": [0, -0.5, 0], "components": [limb_body(0.2), knee("Hips/" + name)], "children": [
            part("Calf", "CAPSULE", shin, [0, -0.23, 0], "End/ClothDark", collider=capsule(shin))]}]}


def club():
    handle, head = [0.09, 0.9, 0.09], [0.26, 0.5, 0.26]
    return [part("Club", "CYLINDER", handle, [0, -0.05, 0.32], "World/DarkWood", rot=[90, 0, 0], collider=capsule(handle), children=[
        part("Knob", "CAPSULE", head, [0, 0.55, 0], "World/Wood", collider=capsule(head))])]


def axe():
    handle, blade = [0.08, 1.1, 0.08], [0.06, 0.46, 0.36]
    return [part("Axe", "CYLINDER", handle, [0, -0.05, 0.4], "World/DarkWood", rot=[90, 0, 0], collider=capsule(handle), children=[
        part("Blade", "BOX", blade, [0, 0.42, -0.14], "World/Steel", collider=box(blade))])]


def fighter(name, tunic, headgear, weapon, guard):
    torso, belt, head = [0.66, 0.78, 0.38], [0.7, 0.1, 0.42], [0.36, 0.38, 0.36]
    hips = [
        fighter_leg("LegL", [-0.15, -0.02, 0]),
        fighter_leg("LegR", [0.15, -0.02, 0]),
        part("Torso", "ROUNDED_BOX", torso, [0, 0.44, 0], tunic, radius=0.1, collider=box(torso)),
        part("Belt", "BOX", belt, [0, 0.08, 0], "World/Leather", collider=box(belt)),
        part("Head", "SPHERE", head, [0, 1.04, 0], "End/Skin", collider=ball(head)),
    ] + headgear + [
        fighter_arm("ArmL", [-0.41, 0.76, 0], [-30, 0, 8], tunic, guard),
        fighter_arm("ArmR", [0.41, 0.76, 0], [-25, 0, -6], tunic, weapon),
    ]
    return {"name": name, "rotation": [0, -90, 0], "scale": [1.7, 1.7, 1.7], "components": [
        {"type": "Animator", "m_Controller": "@Animations/End/Fighter"},
        dict({"type": "Rigidbody", "m_Mass": 1.6, "m_UseGravity": False, "m_IsKinematic": True}, **LIMB_DRAG),
        {"type": "Sliced", "m_RB": ".", "m_CutMaterial": "@Materials/End/EnemyInside", "m_CutUvScale": 2}],
        "children": [{"name": "Hips", "position": [0, 1.0, 0], "children": hips}]}


def buckler():
    size = [0.5, 0.06, 0.5]
    return [part("Buckler", "CYLINDER", size, [0, -0.05, 0.1], "World/Iron", rot=[90, 0, 0], collider=box(size))]


HELMET = [part("Helmet", "SPHERE", [0.42, 0.32, 0.42], [0, 1.14, 0], "World/Iron"),
          part("Nasal", "BOX", [0.05, 0.18, 0.05], [0, 1.04, 0.2], "World/Iron")]
CAP = [part("Cap", "CONE", [0.4, 0.3, 0.4], [0, 1.28, 0], "End/ClothDark", radius=0.04)]


if __name__ == "__main__":
    write("Archer", "An archer in a red tunic and a dark hood, facing -x, towards the shield; the arrow leaves from the bow (m_BulletSpawnTr) once its \"Shoot\" has drawn it.",
          archer("Archer", "End/ClothRed", HOOD))
    write("ArcherHelm", "An archer in a green tunic and an iron helmet; otherwise as Archer.", archer("ArcherHelm", "End/ClothGreen", ARCHER_HELM))
    write("Fighter", "A fighter with a club and a cap, facing -x, towards the sword; \"Attack\" raises the club and brings it down.",
          fighter("Fighter", "End/ClothBlue", CAP, club(), []))
    write("FighterAxe", "A fighter with an axe, a buckler and an iron helmet; otherwise as Fighter.",
          fighter("FighterAxe", "End/ClothRed", HELMET, axe(), buckler()))
