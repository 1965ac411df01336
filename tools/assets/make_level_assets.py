#!/usr/bin/env python3
"""Writes the level's scene data: the level root (camera, grounds, wall, slot row, enemy field, hit-point
bar), the layer and slot objects, the three crate sizes and the archer's controller. Crate sizes follow
the layout library's grid: 0.42 cells with 0.04 gaps, layers 0.24 apart.

Run from anywhere: python3 tools/assets/make_level_assets.py [resources-dir]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # keep the tree clean of caches
import make_battle_assets as battle  # noqa: E402  (shared node/mesh/comp helpers and the palette)

node, mesh, comp, write, key = battle.node, battle.mesh, battle.comp, battle.write, battle.key
COLOURS = battle.COLOURS

# Footprints (x, z) of Small, Medium (long side along x) and Large.
SIZES = {"Small": (0.38, 0.38), "Medium": (0.80, 0.38), "Large": (0.80, 0.80)}
ARROWS = {"Small": 2, "Medium": 4, "Large": 8}
BODY_H = 0.17   # crate body height
LID_H = 0.03    # lid thickness; body + lid = 0.20, under the 0.24 layer step
# The trigger sits over the crate's top and reaches into the layer above, but not sideways into the
# neighbouring cells (0.04 gap) nor down into the layer below.
TRIGGER_INSET = 0.08
TRIGGER_CENTRE_Y = 0.22
TRIGGER_H = 0.2

# One symbol per colour so the colours can be told apart without seeing the hue.
SYMBOLS = [
    ("sphere", (0.1, 0.04, 0.1), None),
    ("cube", (0.1, 0.04, 0.1), None),
    ("cone", (0.11, 0.06, 0.11), None),
    ("cylinder", (0.11, 0.03, 0.11), None),
    ("torus", (0.12, 0.04, 0.12), None),
    ("wedge", (0.11, 0.05, 0.11), None),
    ("capsule", (0.06, 0.04, 0.14), (0, 0, 90)),
    ("cube", (0.09, 0.04, 0.09), (0, 45, 0)),
    ("cube", (0.14, 0.03, 0.04), (0, 45, 0)),
]

FREE = "Material/Arrow box_UP"


def tinted(name, mesh_name, colour, pos, scale, euler=None, children=None, shadows=True):
    return node(name, pos, euler, scale, [comp("MeshRenderer", mesh=mesh_name, material=FREE, color=colour,
                                               castShadows=shadows)], children)


def colour_model(index, size):
    sx, sz = size
    colour = COLOURS[index]
    sym_mesh, sym_scale, sym_euler = SYMBOLS[index]
    # The lid hinges on its +x edge, so turning it 90 degrees about z opens the crate.
    lid = node("Cover", (sx / 2, BODY_H, 0), None, None, None, [
        tinted("Plate", "rounded_cube", colour, (-sx / 2, LID_H / 2, 0), (sx, LID_H, sz)),
        tinted("Symbol", sym_mesh, "#FFFFFF", (-sx / 2, LID_H + 0.012, 0), sym_scale, sym_euler, shadows=False),
    ])
    body = tinted("Body", "rounded_cube", colour, (0, BODY_H / 2, 0), (sx * 0.97, BODY_H, sz * 0.97))
    band = tinted("Band", "cube", "#5D4037", (0, BODY_H * 0.55, 0), (sx * 0.99, 0.03, sz * 0.99), shadows=False)
    return node(str(index + 1), children=[lid, body, band])


def arrow_positions(count, size):
    sx, sz = size
    cols = 2 if count <= 4 else 4
    rows = max(1, count // cols)
    out = []
    for k in range(count):
        r, c = divmod(k, cols)
        x = (c - (cols - 1) / 2) * (sx / (cols + 0.5))
        z = (r - (rows - 1) / 2) * (sz / (rows + 0.8))
        out.append((x, z))
    return out


def crate_arrow(k, x, z):
    return node(f"Arrow{k}", (x, 0.12, z), None, None, None, [
        mesh("Shaft", "cylinder", "Material/Arrow", (0, 0.1, 0), None, (0.025, 0.22, 0.025), shadows=False),
        mesh("Feather", "cube", "Material/Box_1", (0, 0.2, 0), None, (0.06, 0.07, 0.008), shadows=False),
    ], active=False)


def box(size_name, type_index):
    size = SIZES[size_name]
    sx, sz = size
    arrows = [crate_arrow(k, x, z) for k, (x, z) in enumerate(arrow_positions(ARROWS[size_name], size))]
    return node(f"Box_{size_name}", tag="Box", layer="ClickTrigger", components=[
        comp("BoxView", Type=type_index),
        comp("BoxCollider", size=[sx, BODY_H + LID_H, sz], center=[0, (BODY_H + LID_H) / 2, 0]),
        comp("BoxCollider", isTrigger=True, size=[sx - TRIGGER_INSET, TRIGGER_H, sz - TRIGGER_INSET],
             center=[0, TRIGGER_CENTRE_Y, 0]),
    ], children=[
        node("ColorRoot", children=[colour_model(i, size) for i in range(9)]),
        node("ArrowRoot", children=arrows, active=False),
    ])


def archer_controller():
    # The release comes 0.23 s into the shot; with the 0.1 s turn a slot looses about three arrows a second.
    shoot = {"loop": False, "length": 0.3, "events": [{"time": 0.23, "function": "CreateArrow"}], "curves": [
        {"path": "Bow", "property": "localPosition.z", "interpolation": "smooth",
         "keys": [key(0, 0.18), key(0.2, 0.12), key(0.23, 0.24), key(0.3, 0.18)]},
        {"path": "Body", "property": "localEuler.x", "interpolation": "smooth",
         "keys": [key(0, 0), key(0.2, -6), key(0.24, 4), key(0.3, 0)]},
    ]}
    idle = {"loop": True, "length": 1.6, "curves": [battle.wave("Body", "localPosition.y", 1.6, 0.22, 0.23, 2)]}
    write("Anim/Archer.controller.json", {
        "parameters": [{"name": "Shoot", "type": "trigger"}, {"name": "Reset", "type": "trigger"}],
        "defaultState": "Idle",
        "states": [{"name": "Idle", "clip": idle}, {"name": "Shoot", "clip": shoot}],
        "transitions": [
            {"from": "Any", "to": "Shoot", "conditions": [{"parameter": "Shoot", "mode": "if"}],
             "canTransitionToSelf": True},
            {"from": "Any", "to": "Idle", "conditions": [{"parameter": "Reset", "mode": "if"}]},
            {"from": "Shoot", "to": "Idle", "exitTime": 1.0, "duration": 0.05},
        ]})


def bubble_controller():
    pop = {"loop": False, "length": 1.6, "events": [{"time": 1.6, "function": "BubbleFinish"}], "curves": [
        {"path": "", "property": p, "interpolation": "smooth",
         "keys": [key(0, 0), key(0.12, 1.15), key(0.2, 1.0), key(1.4, 1.0), key(1.6, 0)]}
        for p in ("localScale.x", "localScale.y", "localScale.z")]}
    write("Anim/Bubble.controller.json", {"parameters": [], "defaultState": "Pop",
                                          "states": [{"name": "Pop", "clip": pop}], "transitions": []})


def archer():
    return node("Crossbow", (0, 0, 0.25), components=[
        comp("ArcheryProxy"),
        comp("Animator", controller="Anim/Archer"),
        comp("AnimEventMgr"),
    ], children=[
        node("Body", (0, 0.22, 0), None, None, None, [
            mesh("Torso", "capsule", "Material/DarkCloth", (0, 0.0, 0), None, (0.2, 0.18, 0.16)),
            mesh("Head", "sphere", "Material/Skin", (0, 0.2, 0), None, (0.13, 0.13, 0.13)),
            mesh("Hood", "sphere", "Material/Wood", (0, 0.23, -0.01), None, (0.15, 0.1, 0.15)),
        ]),
        node("Bow", (0, 0.26, 0.18), None, None, None, [
            mesh("Stock", "cube", "Material/Wood", (0, 0, 0), None, (0.04, 0.04, 0.26)),
            mesh("Limbs", "cube", "Material/Steel", (0, 0, 0.1), None, (0.3, 0.025, 0.03)),
        ]),
        node("ArrowPoint", (0, 0.28, 0.4)),
    ])


def vacancies():
    return node("Vacancies", children=[
        node("Bottom", children=[
            mesh("Base", "rounded_cube", "Material/Steel", (0, 0.03, 0), None, (0.82, 0.06, 0.82)),
            node("Temporary", children=[
                mesh("Board", "rounded_cube", "Material/Wood", (0, 0.12, 0), None, (0.8, 0.1, 0.8)),
                mesh("Lock", "torus", "Material/Gold", (0, 0.2, 0), (90, 0, 0), (0.14, 0.14, 0.05), shadows=False),
                node("btnUnlock", (0, 0.3, 0), layer="ClickTrigger", active=False, components=[
                    comp("BoxCollider", size=[0.6, 0.2, 0.6]),
                ], children=[
                    mesh("Plus", "cube", "Material/Gold", (0, 0.04, 0), None, (0.32, 0.06, 0.08), shadows=False),
                    mesh("Plus2", "cube", "Material/Gold", (0, 0.04, 0), None, (0.08, 0.06, 0.32), shadows=False),
                ]),
            ]),
        ]),
        node("BoxPoint", (0, 0.06, -0.12)),
        archer(),
        node("bubble", (0, 0.95, 0), active=False, components=[
            comp("Animator", controller="Anim/Bubble"),
            comp("AnimEventMgr"),
        ], children=[
            mesh("Cloud", "sphere", "Material/Feather", (0, 0, 0), None, (0.7, 0.32, 0.1), shadows=False),
            node("Text", (0, 0, -0.06), components=[
                comp("TextMesh", text="No free slot!", size=26, color="#37474F", faceCamera=True)]),
        ]),
    ])


GROUNDS = ["#7CB342", "#9CCC65", "#C5E1A5", "#D7CCC8", "#AED581"]
SLOT_SPACING = 0.85
WALL_Z = 2.9
WALL_TOP = 0.9


def game():
    grounds = [mesh(str(i + 1), "plane", {"color": c, "lit": True}, (0, 0, 9), None, (16, 1, 32),
                    shadows=False, active=(i == 0)) for i, c in enumerate(GROUNDS)]
    points = [node(str(i), ((i - 3) * SLOT_SPACING, WALL_TOP, WALL_Z)) for i in range(7)]
    atk = [node(str(i), (-2.4 + 0.8 * i, 0, 5.25)) for i in range(7)]
    towers = [mesh(f"Tower{k}", "cylinder", "Material/Steel", (x, 0.7, WALL_Z), None, (0.9, 1.4, 0.9))
              for k, x in enumerate((-3.6, 3.6))]
    return node("Game", children=[
        node("ArrowRoot"),
        node("GameCamera", (0, 9, -5.5), (42, 0, 0), tag="MainCamera", components=[
            comp("Camera", fieldOfView=50, near=0.3, far=80, background="#87C8F2")]),
        node("Sun", None, (50, 30, 0), components=[comp("DirectionalLight", intensity=0.8, ambient=0.55)]),
        node("Ground", children=[
            node("BGType", children=grounds),
            mesh("Wall", "cube", "Material/Steel", (0, WALL_TOP / 2, WALL_Z + 0.2), None, (7.2, WALL_TOP, 0.5)),
            *towers,
            # On the wall's face towards the player, clear of the attackers at the wall.
            node("CBlood", (0, WALL_TOP * 0.45, WALL_Z - 0.12), children=[
                node("B1", children=[
                    node("imgBG", components=[comp("WorldBarRenderer", fill=1.0, size=[300, 30],
                                                   fillColor=[0.08, 0.08, 0.1, 0.85], backColor=[0.08, 0.08, 0.1, 0.85],
                                                   outlineWidth=3.0)]),
                    node("imgFill", components=[comp("WorldBarRenderer", fill=1.0, size=[292, 22],
                                                     fillColor="#E53935", backColor=[0, 0, 0, 0], outlineWidth=0.0)]),
                ]),
            ]),
        ]),
        node("AtkPoints", children=atk),
        node("Box", (0, 0, 0)),
        node("Area", children=[node("PointRoot", children=points), node("AreaRoot")]),
        node("Enemy", children=[node("CreatePoint", (0, 0, 20)), node("FormationRoot")]),
    ])


def main():
    archer_controller()
    bubble_controller()
    write("Prefab/Game/Game.prefab.json", game())
    write("Prefab/Game/layer.prefab.json", node("layer"))
    write("Prefab/Game/Vacancies.prefab.json", vacancies())
    for i, name in enumerate(("Small", "Medium", "Large")):
        write(f"Prefab/Box/Box_{name}.prefab.json", box(name, i))


if __name__ == "__main__":
    main()
