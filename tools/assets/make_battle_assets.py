#!/usr/bin/env python3
"""Writes the battle's scene data: enemy units, formations, arrows, debris, effects, materials and
animator controllers, all built from the renderer's procedural meshes.

Run from anywhere: python3 tools/assets/make_battle_assets.py [resources-dir]
"""
import json
import math
import os
import sys

ROOT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "resources")

# The nine arrow colours, vivid and far apart so they read at a glance on a phone.
COLOURS = ["#E53935", "#1E88E5", "#43A047", "#FDD835", "#8E24AA", "#FB8C00", "#00BCD4", "#EC407A", "#F5F5F5"]
SKIN = "#F2C29B"
STEEL = "#9EA7B3"
WOOD = "#8D6E63"
DARK = "#37474F"


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def node(name, pos=None, euler=None, scale=None, components=None, children=None, active=True, tag=None, layer=None):
    n = {"name": name}
    if not active:
        n["active"] = False
    if tag:
        n["tag"] = tag
    if layer:
        n["layer"] = layer
    t = {}
    if pos is not None:
        t["position"] = [round(v, 4) for v in pos]
    if euler is not None:
        t["euler"] = [round(v, 4) for v in euler]
    if scale is not None:
        t["scale"] = [round(v, 4) for v in scale]
    if t:
        n["transform"] = t
    if components:
        n["components"] = components
    if children:
        n["children"] = children
    return n


def comp(kind, **fields):
    # Component fields sit beside "type", as the prefab reader expects.
    return {"type": kind, **fields}


def mesh(name, mesh_name, material, pos=(0, 0, 0), euler=None, scale=(1, 1, 1), shadows=True, extra=None, **kw):
    comps = [comp("MeshRenderer", mesh=mesh_name, material=material, castShadows=shadows)]
    if extra:
        comps += extra
    return node(name, pos, euler, scale, comps, **kw)


def materials():
    for i, c in enumerate(COLOURS, start=1):
        write(f"Material/Soldier_{i}.mat.json", {"color": c, "lit": True})
        write(f"Material/Box_{i}.mat.json", {"color": c, "lit": True, "specular": 0.3})
    write("Material/Death.mat.json", {"color": "#5B5B5B", "lit": True})
    write("Material/Skin.mat.json", {"color": SKIN, "lit": True})
    write("Material/Steel.mat.json", {"color": STEEL, "lit": True, "specular": 0.6})
    write("Material/Wood.mat.json", {"color": WOOD, "lit": True})
    write("Material/DarkCloth.mat.json", {"color": DARK, "lit": True})
    write("Material/Gold.mat.json", {"color": "#FFC107", "lit": True, "specular": 0.8, "emission": "#3A2A00"})
    write("Material/Shadow.mat.json", {"color": [0, 0, 0, 0.35], "lit": False, "transparent": True})
    write("Material/Arrow box.mat.json", {"color": "#A1887F", "lit": True})
    write("Material/Arrow box_UP.mat.json", {"color": "#D7CCC8", "lit": True, "emission": "#2A2A2A"})
    write("Material/Arrow.mat.json", {"color": "#6D4C41", "lit": True})
    write("Material/Feather.mat.json", {"color": "#FAFAFA", "lit": True})


def stuck_arrow(name, pos, euler, active=False):
    """A short arrow stuck in a body: shaft and fletching, hidden until a hit shows it."""
    return node(name, pos, euler, None, None, [
        mesh("Shaft", "cylinder", "Material/Arrow", (0, 0, 0), None, (0.02, 0.14, 0.02), shadows=False),
        mesh("Feather", "cube", "Material/Feather", (0, 0.13, 0), None, (0.05, 0.05, 0.005), shadows=False),
    ], active=active)


def humanoid(colour_material, scale=1.0, extras=None, ragdoll=True):
    """Hips, legs, spine with torso, head and hands. Paths match what the unit code looks up."""
    s = scale

    def body(kind, **f):
        return [comp("Rigidbody", isKinematic=True, mass=f.pop("mass", 1.0)), comp(kind, **f)] if ragdoll else []

    spine_children = [
        mesh("Body", "capsule", colour_material, (0, 0.1 * s, 0), None, (0.26 * s, 0.2 * s, 0.2 * s)),
        mesh("Head", "sphere", "Material/Skin", (0, 0.28 * s, 0), None, (0.15 * s, 0.15 * s, 0.15 * s)),
        mesh("Helmet", "sphere", "Material/Steel", (0, 0.31 * s, 0), None, (0.165 * s, 0.1 * s, 0.165 * s)),
        mesh("HandL", "sphere", colour_material, (-0.16 * s, 0.06 * s, 0.04 * s), None, (0.07 * s,) * 3,
             extra=[comp("Hand")]),
        mesh("HandR", "sphere", colour_material, (0.16 * s, 0.06 * s, 0.04 * s), None, (0.07 * s,) * 3,
             extra=[comp("Hand")], children=[
                 mesh("Sword", "cube", "Material/Steel", (0, 0.1 * s, 0.02 * s), None, (0.025 * s, 0.22 * s, 0.01 * s)),
             ]),
        stuck_arrow("Arrow", (0.02 * s, 0.12 * s, 0.1 * s), (-60, 0, 0)),
    ]
    if extras:
        spine_children += extras
    spine = node("mixamorig_Spine", (0, 0.1 * s, 0), None, None,
                 body("BoxCollider", size=[0.26 * s, 0.3 * s, 0.2 * s], center=[0, 0.12 * s, 0], mass=2.0),
                 spine_children)
    legs = [mesh("LegL", "capsule", "Material/DarkCloth", (-0.07 * s, -0.1 * s, 0), None, (0.09 * s, 0.13 * s, 0.09 * s)),
            mesh("LegR", "capsule", "Material/DarkCloth", (0.07 * s, -0.1 * s, 0), None, (0.09 * s, 0.13 * s, 0.09 * s))]
    return node("mixamorig_Hips", (0, 0.2 * s, 0), None, None,
                body("BoxCollider", size=[0.22 * s, 0.12 * s, 0.16 * s], center=[0, 0, 0]), legs + [spine])


def shadow(radius):
    return mesh("Circle", "cylinder", "Material/Shadow", (0, 0.005, 0), None, (radius, 0.002, radius), shadows=False)


def key(t, v):
    return {"time": round(t, 4), "value": round(v, 4)}


def wave(path, prop, length, lo, hi, steps=4):
    keys = [key(length * i / steps, lo if i % 2 == 0 else hi) for i in range(steps + 1)]
    return {"path": path, "property": prop, "interpolation": "smooth", "keys": keys}


def unit_controller(name, attack_hit, extra_states=()):
    """Walk / idle / attack / crouch / dead. The attack clip raises AnimAtk at the moment of the blow."""
    walk_len = 0.6
    clips = {
        "Idle": {"loop": True, "length": 1.2, "curves": [wave("mixamorig_Hips", "localPosition.y", 1.2, 0.2, 0.21, 2)]},
        "Walk": {"loop": True, "length": walk_len, "curves": [
            wave("mixamorig_Hips", "localPosition.y", walk_len, 0.2, 0.225),
            wave("mixamorig_Hips/LegL", "localEuler.x", walk_len, -25, 25, 2),
            wave("mixamorig_Hips/LegR", "localEuler.x", walk_len, 25, -25, 2),
        ]},
        "Attack": {"loop": False, "length": 0.7, "events": [{"time": attack_hit, "function": "AnimAtk"}], "curves": [
            {"path": "mixamorig_Hips/mixamorig_Spine", "property": "localEuler.x", "interpolation": "smooth",
             "keys": [key(0, 0), key(attack_hit * 0.6, -25), key(attack_hit, 35), key(0.7, 0)]},
        ]},
        "Crouch": {"loop": True, "length": 1.0, "curves": [wave("mixamorig_Hips", "localPosition.y", 1.0, 0.12, 0.13, 2)]},
        "Dead": {"loop": False, "length": 0.6, "curves": [
            {"path": "", "property": "localEuler.x", "interpolation": "smooth", "keys": [key(0, 0), key(0.6, -85)]}]},
    }
    states = [
        {"name": "Idle", "clip": clips["Idle"]},
        {"name": "Walk", "clip": clips["Walk"], "speedParameter": "Speed"},
        {"name": "Attack", "clip": clips["Attack"]},
        {"name": "Crouch", "clip": clips["Crouch"]},
        {"name": "Dead", "clip": clips["Dead"]},
    ]
    transitions = [
        {"from": "Any", "to": "Attack", "conditions": [{"parameter": "Attack", "mode": "if"}], "duration": 0.05,
         "canTransitionToSelf": True},
        {"from": "Any", "to": "Dead", "conditions": [{"parameter": "Dead", "mode": "if"}], "duration": 0.05},
        {"from": "Any", "to": "Crouch", "conditions": [{"parameter": "SetToSiege", "mode": "if"},
                                                       {"parameter": "Crouch", "mode": "if"}]},
        {"from": "Any", "to": "Idle", "conditions": [{"parameter": "Reset", "mode": "if"}]},
        {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Move", "mode": "if"}], "duration": 0.1},
        {"from": "Idle", "to": "Crouch", "conditions": [{"parameter": "Crouch", "mode": "if"}], "duration": 0.1},
        {"from": "Crouch", "to": "Idle", "conditions": [{"parameter": "Crouch", "mode": "ifNot"}], "duration": 0.1},
        {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Move", "mode": "ifNot"}], "duration": 0.1},
        {"from": "Attack", "to": "Idle", "exitTime": 1.0, "duration": 0.1},
    ]
    params = [{"name": n, "type": t} for n, t in
              [("Move", "bool"), ("Crouch", "bool"), ("Attack", "trigger"), ("Dead", "trigger"),
               ("SetToSiege", "trigger"), ("Reset", "trigger")]]
    params.append({"name": "Speed", "type": "float", "default": 1.0})
    write(f"Anim/{name}.controller.json", {"parameters": params, "defaultState": "Idle", "states": states,
                                            "transitions": transitions})


def soldier():
    return node("Soldier", components=[
        comp("SoldierProxy"),
        comp("NavAgent", speed=0.5, radius=0.16, stoppingDistance=0.0, updateRotation=False),
        comp("Animator", controller="Anim/Soldier"),
        comp("AnimEventMgr"),
    ], children=[
        shadow(0.2),
        node("FXPoint", (0, 0.35, 0.05)),
        humanoid("Material/Soldier_1"),
    ])


BOSS_DECOR = [
    lambda: [mesh("Horns", "cone", "Material/Feather", (0, 0.55, 0), None, (0.3, 0.12, 0.06))],
    lambda: [mesh("Crown", "cylinder", "Material/Gold", (0, 0.56, 0), None, (0.2, 0.05, 0.2))],
    lambda: [mesh("Shield", "cylinder", "Material/Steel", (-0.3, 0.15, 0.1), (90, 0, 0), (0.28, 0.03, 0.28))],
    lambda: [mesh("Cape", "cube", "Material/DarkCloth", (0, 0.1, -0.16), (10, 0, 0), (0.42, 0.5, 0.03))],
    lambda: [mesh("Plume", "sphere", "Material/Soldier_1", (0, 0.62, -0.05), None, (0.08, 0.18, 0.2))],
    lambda: [mesh("Pauldrons", "sphere", "Material/Gold", (0, 0.28, 0), None, (0.56, 0.12, 0.22))],
    lambda: [mesh("Axe", "wedge", "Material/Steel", (0.34, 0.35, 0.08), None, (0.05, 0.2, 0.2))],
    lambda: [mesh("Mask", "cube", "Material/Gold", (0, 0.46, 0.12), None, (0.18, 0.12, 0.03))],
]


def boss(i):
    colours = [node(f"C{c}", None, None, None, None, [
        node("imgBG", components=[comp("WorldBarRenderer", fill=1.0, size=[130, 18], fillColor=[0.08, 0.08, 0.1, 0.85],
                                       backColor=[0.08, 0.08, 0.1, 0.85], outlineWidth=2.0)]),
        node("imgFill", components=[comp("WorldBarRenderer", fill=1.0, size=[126, 14],
                                         fillColor=COLOURS[c - 1], backColor=[0, 0, 0, 0], outlineWidth=0.0)]),
    ]) for c in range(1, 10)]
    arrows = [stuck_arrow(f"Arrow{k}", (0.16 * math.cos(k * 2.4), 0.35 + 0.04 * (k % 5), 0.14 + 0.02 * (k % 3)),
                          (-60 + 8 * (k % 4), 30 * (k % 7) - 90, 0)) for k in range(10)]
    decor = BOSS_DECOR[(i - 1) % len(BOSS_DECOR)]()
    body = humanoid("Material/DarkCloth", scale=1.7, extras=decor, ragdoll=False)
    return node(f"M{i}", components=[
        comp("BossProxy"),
        comp("NavAgent", speed=0.5, radius=0.3, updateRotation=False),
        comp("Animator", controller="Anim/Boss"),
        comp("AnimEventMgr"),
    ], children=[
        shadow(0.34),
        node("FXPoint", (0, 0.6, 0.1)),
        body,
        node("MBlood", (0, 1.05, 0), None, None, [comp("LookAtCamera")], [
            node("B", children=colours),
            node("Text", (0, 0.0, -0.01), None, None,
                 [comp("TextMesh", text="10/10", size=30, color="#FFFFFF", outlineWidth=2.0, faceCamera=True)]),
        ]),
        node("Arrows", children=arrows),
    ])


def siege_vehicle():
    floors = []
    for f in range(4):
        y = 0.32 + 0.36 * f
        floors.append(node(str(f), (0, y, 0), None, None, None, [
            mesh("Deck", "cube", "Material/Wood", (0, 0, 0), None, (0.95, 0.06, 0.7)),
            mesh("Rail", "cube", "Material/Wood", (0, 0.1, 0.33), None, (0.95, 0.14, 0.04)),
            node("a", (-0.3, 0.03, 0.05), (0, 180, 0)),
            node("b", (0.0, 0.03, 0.05), (0, 180, 0)),
            node("c", (0.3, 0.03, 0.05), (0, 180, 0)),
        ]))
    wheels = [mesh(f"Wheel{k}", "cylinder", "Material/DarkCloth", (x, 0.12, z), (0, 0, 90), (0.24, 0.05, 0.24))
              for k, (x, z) in enumerate([(-0.5, 0.3), (0.5, 0.3), (-0.5, -0.3), (0.5, -0.3)])]
    return node("Siege Vehicle", components=[
        comp("SiegeProxy"),
        comp("NavAgent", speed=0.5, radius=0.5, updateRotation=False),
        comp("Animator", controller="Anim/Siege"),
        comp("AnimEventMgr"),
    ], children=[
        shadow(0.65),
        mesh("Base", "cube", "Material/Wood", (0, 0.2, 0), None, (1.0, 0.16, 0.8)),
        *wheels,
        mesh("Ram", "cylinder", "Material/Steel", (0, 0.25, 0.55), (90, 0, 0), (0.12, 0.3, 0.12)),
        node("LevelRoot", children=floors),
        node("EnemyRoot"),
    ])


def siege_controller():
    clips = {
        "Roll": {"loop": True, "length": 0.8, "curves": [wave("Base", "localPosition.y", 0.8, 0.2, 0.215, 2)]},
        "Ram": {"loop": False, "length": 0.8, "events": [{"time": 0.45, "function": "AnimAtk"}], "curves": [
            {"path": "Ram", "property": "localPosition.z", "interpolation": "smooth",
             "keys": [key(0, 0.55), key(0.3, 0.4), key(0.45, 0.8), key(0.8, 0.55)]}]},
    }
    write("Anim/Siege.controller.json", {
        "parameters": [{"name": "Move", "type": "bool"}, {"name": "Attack", "type": "trigger"},
                       {"name": "Speed", "type": "float", "default": 1.0}],
        "defaultState": "Idle",
        "states": [{"name": "Idle"}, {"name": "Roll", "clip": clips["Roll"]}, {"name": "Attack", "clip": clips["Ram"]}],
        "transitions": [
            {"from": "Any", "to": "Attack", "conditions": [{"parameter": "Attack", "mode": "if"}], "canTransitionToSelf": True},
            {"from": "Idle", "to": "Roll", "conditions": [{"parameter": "Move", "mode": "if"}]},
            {"from": "Roll", "to": "Idle", "conditions": [{"parameter": "Move", "mode": "ifNot"}]},
            {"from": "Attack", "to": "Idle", "exitTime": 1.0},
        ]})


def formation(index, normal, boss_count, siege_count):
    """Rows of three marching points, one per regular soldier of the row, then three extra points
    behind them, and a boss or siege point in front. The planner adds three soldiers when it drops
    the boss or vehicle; exactly as many normal points as the row asks for sends them to "Extra"."""
    normal_points = []
    slots = normal
    for k in range(slots):
        row, col = divmod(k, 3)
        normal_points.append(node(str(k), (-0.5 + 0.5 * col + (0.25 if row % 2 else 0), 0, 0.9 + 0.55 * row)))
    extra = [node(str(k), (-0.5 + 0.5 * k, 0, 0.9 + 0.55 * ((slots + 2) // 3))) for k in range(3)]
    children = [node("Normal", children=normal_points), node("Extra", children=extra), node("EnemyRoot")]
    if siege_count > 0:
        kind = "SiegeFormationProxy"
        children.append(node("Siege", (0, 0, 0)))
    else:
        kind = "BossFormationProxy"
        children.append(node("Boss", (0, 0, 0)))
    return node(f"Formation_{index}", components=[comp(kind)], children=children)


def read_formation_table():
    rows = []
    path = os.path.join(ROOT, "refdata", "formation.txt")
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    head = lines[1].split("\t")
    for line in lines[2:]:
        if not line.strip():
            continue
        cells = dict(zip(head, line.split("\t")))
        rows.append((int(cells["Index"]), int(cells["NormalCount"]), int(cells["BossCount"]), int(cells["SiegeCount"])))
    return rows


def arrow():
    return node("Arrow", components=[comp("ArrowProxy")], children=[
        mesh("Shaft", "cylinder", "Material/Arrow", (0, 0, 0), (90, 0, 0), (0.03, 0.22, 0.03), shadows=False),
        mesh("Tip", "cone", "Material/Steel", (0, 0, 0.24), (90, 0, 0), (0.06, 0.06, 0.06), shadows=False),
        mesh("Feather", "cube", "Material/Feather", (0, 0, -0.2), None, (0.08, 0.005, 0.08), shadows=False),
        node("Trail", (0, 0, -0.2), components=[comp("Trail", time=0.12, startWidth=0.05, endWidth=0.0,
                                                     startColor=[1, 1, 1, 0.7], endColor=[1, 1, 1, 0])]),
    ])


def debris(f):
    pieces = []
    for k in range(6):
        a = k * math.pi / 3
        pieces.append(mesh(f"Piece{k}", "cube", "Material/Wood", (0.3 * math.cos(a), 0, 0.25 * math.sin(a)),
                           (0, k * 30, 0), (0.35, 0.05, 0.12)))
    return node(f"Floor{f}", components=[comp("SiegeBrokenFloorProxy")], children=pieces)


def burst(name, colours, count, speed, size, life, gravity):
    return node(name, components=[
        comp("ParticleSystem", duration=life, looping=False, playOnAwake=True, stopAction="callback",
             startLifetime={"min": life * 0.6, "max": life}, startSpeed={"min": speed * 0.5, "max": speed},
             startSize={"min": size * 0.6, "max": size}, startColor=colours[0], gravityModifier=gravity,
             maxParticles=count * 2, simulationSpace="world",
             emission={"rateOverTime": 0, "bursts": [{"time": 0, "count": {"min": count, "max": count}}]},
             shape={"type": "sphere", "radius": 0.08},
             sizeOverLifetime=[[0, 1.0], [1, 0.2]],
             colorOverLifetime=[[0, colours[0]], [0.6, colours[1]], [1, colours[1] + "00"]]),
        comp("ParticleRenderer"),
        comp("AutoRecycleFX"),
    ])


def main():
    materials()
    unit_controller("Soldier", attack_hit=0.35)
    unit_controller("Boss", attack_hit=0.45)
    siege_controller()
    write("Prefab/Enemy/Unit/Soldier.prefab.json", soldier())
    for i in range(1, 9):
        write(f"Prefab/Enemy/Unit/M{i}.prefab.json", boss(i))
    write("Prefab/Enemy/Unit/Siege Vehicle.prefab.json", siege_vehicle())
    for index, normal, b, s in read_formation_table():
        write(f"Prefab/Enemy/Formation/Formation_{index}.prefab.json", formation(index, normal, b, s))
    write("Prefab/Item/Arrow.prefab.json", arrow())
    for f in range(4):
        write(f"Prefab/Item/SiegeBroken/Floor{f}.prefab.json", debris(f))
    write("Prefab/Particle/BloodExplosion.prefab.json",
          burst("BloodExplosion", ["#C62828", "#7F0000"], 14, 2.2, 0.09, 0.45, 1.0))
    write("Prefab/Particle/Explosion.prefab.json",
          burst("Explosion", ["#FFB74D", "#616161"], 24, 3.0, 0.18, 0.7, 0.3))
    write("Prefab/Particle/Unlock.prefab.json", burst("Unlock", ["#FFF176", "#FFC107"], 30, 2.5, 0.08, 0.8, -0.2))


if __name__ == "__main__":
    main()
