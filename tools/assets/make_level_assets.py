#!/usr/bin/env python3
"""Writes the level's scene data: the level root (camera, grounds, wall, slot row, enemy field, hit-point
bar), the layer and slot objects, the three crate sizes and the archer's controller. Crate sizes follow
the layout library's grid: 0.42 cells with 0.04 gaps, layers 0.24 apart.

Run from anywhere: python3 tools/assets/make_level_assets.py [resources-dir]
"""
import math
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

FREE = "Material/Arrow box_UP"


def tinted(name, mesh_name, colour, pos, scale, euler=None, children=None, shadows=True):
    return node(name, pos, euler, scale, [comp("MeshRenderer", mesh=mesh_name, material=FREE, color=colour,
                                               castShadows=shadows)], children)


def colour_model(index, size):
    sx, sz = size
    colour = COLOURS[index]
    # The lid hinges on its +x edge, so turning it 90 degrees about z opens the crate.
    lid = node("Cover", (sx / 2, BODY_H, 0), None, None, None, [
        tinted("Plate", "rounded_cube", colour, (-sx / 2, LID_H / 2, 0), (sx, LID_H, sz)),
        battle.symbol("Symbol", index, lambda m: comp("MeshRenderer", mesh=m, material=FREE, color="#FFFFFF",
                                                     castShadows=False), pos=(-sx / 2, LID_H + 0.012, 0)),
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
    # Draw (string, hand and nocked arrow pulled back), release at the event, the next arrow nocked by the end.
    def track(path, prop, pts):
        return {"path": path, "property": prop, "interpolation": "smooth", "keys": [key(t, v) for t, v in pts]}
    draw = [(0, 0.0), (0.2, 1.0), (0.23, 0.0), (0.3, 0.0)]
    pull = lambda rest, drawn: [(t, rest + (drawn - rest) * f) for t, f in draw]
    shoot = {"loop": False, "length": 0.3, "events": [{"time": 0.23, "function": "CreateArrow"}], "curves": [
        track("Bow/StringL", "localEuler.y", pull(0, BOW_DRAW_ANGLE)),
        track("Bow/StringR", "localEuler.y", pull(0, -BOW_DRAW_ANGLE)),
        track("Bow/Hand", "localPosition.z", pull(BOW_STRING_Z, BOW_STRING_Z - BOW_DRAW)),
        track("Bow/Nock", "localPosition.z", pull(BOW_NOCK_Z, BOW_NOCK_Z - BOW_DRAW)),
        *[track("Bow/Nock", f"localScale.{a}", [(0, 1), (0.22, 1), (0.23, 0), (0.26, 0), (0.3, 1)]) for a in "xyz"],
        track("Bow", "localPosition.z", [(0, 0.18), (0.2, 0.17), (0.23, 0.21), (0.3, 0.18)]),
        track("Body", "localEuler.x", [(0, 0), (0.2, -6), (0.24, 4), (0.3, 0)]),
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


# A flat bow, held level so the camera above the wall sees its curve: grip ahead, tips swept back.
BOW_HALF = 0.22       # grip to tip across x
BOW_SWEEP = 0.1       # how far the tips sit behind the grip
BOW_STRING_Z = 0.0
BOW_NOCK_Z = 0.12
BOW_DRAW = 0.12       # how far the string comes back at full draw
BOW_DRAW_ANGLE = 29.0  # each string half's turn at full draw (atan(draw / half))


def bow():
    limb_len = math.hypot(BOW_HALF, BOW_SWEEP)
    limb_turn = math.degrees(math.atan2(BOW_SWEEP, BOW_HALF))
    tip_z = BOW_STRING_Z
    grip_z = tip_z + BOW_SWEEP

    def string_half(name, side):
        # Pivots on its tip, so turning it pulls the middle back while the tip stays on the limb.
        return node(name, (side * BOW_HALF, 0, tip_z), None, None, None, [
            mesh("Cord", "cube", "Material/Feather", (-side * BOW_HALF / 2, 0, 0), None, (BOW_HALF, 0.012, 0.012), shadows=False),
        ])

    return node("Bow", (0, 0.26, 0.18), None, None, None, [
        mesh("Grip", "cube", "Material/Gold", (0, 0, grip_z), None, (0.06, 0.05, 0.05)),
        mesh("LimbL", "cube", "Material/Wood", (-BOW_HALF / 2, 0, (grip_z + tip_z) / 2), (0, -limb_turn, 0),
             (limb_len, 0.035, 0.04)),
        mesh("LimbR", "cube", "Material/Wood", (BOW_HALF / 2, 0, (grip_z + tip_z) / 2), (0, limb_turn, 0),
             (limb_len, 0.035, 0.04)),
        string_half("StringL", -1),
        string_half("StringR", 1),
        mesh("Hand", "sphere", "Material/Skin", (0, 0, BOW_STRING_Z), None, (0.065, 0.065, 0.065), shadows=False),
        node("Nock", (0, 0.01, BOW_NOCK_Z), None, None, None, [
            mesh("Shaft", "cylinder", "Material/Arrow", (0, 0, 0), (90, 0, 0), (0.02, 0.13, 0.02), shadows=False),
            mesh("Tip", "cone", "Material/Steel", (0, 0, 0.14), (90, 0, 0), (0.04, 0.05, 0.04), shadows=False),
            mesh("Feather", "cube", "Material/Feather", (0, 0, -0.11), None, (0.05, 0.005, 0.05), shadows=False),
        ]),
    ])


def archer():
    return node("Crossbow", (0, 0, 0.25), components=[
        comp("ArcheryProxy"),
        comp("Animator", controller="Anim/Archer"),
        comp("AnimEventMgr"),
    ], children=[
        node("Body", (0, 0.22, 0), None, None, None, [
            node("Torso", (0, 0.0, 0), None, (0.2, 0.18, 0.16), [battle.tint("capsule", "#2E6DA4", True)]),
            mesh("Quiver", "cube", "Material/Wood", (0.07, 0.06, -0.09), (-20, 0, 15), (0.05, 0.18, 0.05)),
            mesh("Head", "sphere", "Material/Skin", (0, 0.2, 0), None, (0.13, 0.13, 0.13)),
            mesh("Hood", "sphere", "Material/Wood", (0, 0.23, -0.01), None, (0.15, 0.1, 0.15)),
        ]),
        bow(),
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


# Five lands, told apart by ground, road and what stands beside the road: (field, road, prop, prop colour,
# trunk colour). Props keep clear of the marching lanes (|x| < 3) and of the wall.
GROUNDS = [
    ("#7CB342", "#CDB886", "pine", "#2E7D32", "#6D4C41"),     # meadow
    ("#C9A64A", "#9C7A58", "round", "#E07B24", "#5D4037"),    # autumn
    ("#E9CF8C", "#D6B46E", "cactus", "#5E9E3C", None),        # desert
    ("#DDE7EF", "#AFC0CC", "pine", "#F7FBFF", "#7B6A60"),     # snow
    ("#7E7A86", "#5E5A66", "rock", "#A59FAE", None),          # highland stone
]
PROP_SPOTS = [(-3.6, 5.2, 1.0), (3.5, 6.4, 0.8), (-4.4, 8.6, 1.2), (4.2, 9.8, 1.1), (-3.4, 12.5, 0.9),
              (3.8, 13.6, 1.3), (-4.6, 16.2, 1.1), (4.5, 17.5, 0.9)]


def prop(kind, k, x, z, s, colour, trunk):
    def mesh(name, mesh_name, colour, pos, euler, scale):
        return node(name, pos, euler, scale, [battle.tint(mesh_name, colour, True)])
    lit = lambda c: c
    if kind == "pine":
        return node(f"Prop{k}", (x, 0, z), None, (s, s, s), None, [
            mesh("Trunk", "cylinder", lit(trunk), (0, 0.2, 0), None, (0.16, 0.4, 0.16)),
            mesh("Crown", "cone", lit(colour), (0, 0.85, 0), None, (0.8, 1.1, 0.8)),
        ])
    if kind == "round":
        return node(f"Prop{k}", (x, 0, z), None, (s, s, s), None, [
            mesh("Trunk", "cylinder", lit(trunk), (0, 0.25, 0), None, (0.16, 0.5, 0.16)),
            mesh("Crown", "cone", lit(colour), (0, 0.75, 0), None, (0.9, 0.6, 0.9)),
            mesh("Top", "cone", lit(colour), (0, 1.1, 0), None, (0.6, 0.5, 0.6)),
        ])
    if kind == "cactus":
        return node(f"Prop{k}", (x, 0, z), None, (s, s, s), None, [
            # The cylinder mesh is two units tall.
            mesh("Stem", "cylinder", lit(colour), (0, 0.45, 0), None, (0.24, 0.45, 0.24)),
            mesh("Arm", "cylinder", lit(colour), (0.16, 0.5, 0), (0, 0, -40), (0.13, 0.16, 0.13)),
            mesh("ArmTip", "cylinder", lit(colour), (0.26, 0.7, 0), None, (0.12, 0.12, 0.12)),
        ])
    # Low-poly rocks: turned boxes, a few triangles each.
    return node(f"Prop{k}", (x, 0, z), (0, 37 * k, 0), (s, s, s), None, [
        mesh("Rock", "cube", lit(colour), (0, 0.15, 0), (12, 20, 8), (0.8, 0.4, 0.6)),
        mesh("Pebble", "cube", lit(colour), (0.45, 0.08, 0.2), (0, 45, 15), (0.3, 0.2, 0.25)),
    ])


def ground(i, field, road, kind, colour, trunk):
    return node(str(i + 1), active=(i == 0), children=[
        node("Field", (0, 0, 9), None, (16, 1, 32), [battle.tint("plane", field)]),
        node("Road", (0, 0.004, 11.5), None, (0.26, 1, 1.7), [battle.tint("plane", road)]),
        *[prop(kind, k, x, z, s, colour, trunk) for k, (x, z, s) in enumerate(PROP_SPOTS)],
    ])
SLOT_SPACING = 0.85
HORIZON = "#FFF0D9"  # warm haze at the horizon
SKY_TOP = "#4A8FE0"
WALL_Z = 2.9
WALL_TOP = 0.9


def game():
    grounds = [ground(i, *g) for i, g in enumerate(GROUNDS)]
    points = [node(str(i), ((i - 3) * SLOT_SPACING, WALL_TOP, WALL_Z)) for i in range(7)]
    atk = [node(str(i), (-2.4 + 0.8 * i, 0, 5.25)) for i in range(7)]
    towers = [mesh(f"Tower{k}", "cylinder", "Material/Steel", (x, 0.7, WALL_Z), None, (0.9, 1.4, 0.9))
              for k, x in enumerate((-3.6, 3.6))]
    return node("Game", children=[
        node("ArrowRoot"),
        node("GameCamera", (0, 9, -5.5), (42, 0, 0), tag="MainCamera", components=[
            comp("Camera", fieldOfView=50, near=0.3, far=80, background=HORIZON)]),
        # The far end of the road fades into a warm haze, the sky's foot, so the field has depth.
        node("Sun", None, (50, 30, 0), components=[
            comp("DirectionalLight", intensity=0.8, ambient=0.55, horizon=HORIZON, fogStart=22, fogEnd=70,
                 skyTop=SKY_TOP)]),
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
