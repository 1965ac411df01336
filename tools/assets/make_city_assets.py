#!/usr/bin/env python3
"""Writes the castle city's scene data: the island with the castle and its fifteen building sites,
the fifteen facility buildings (each larger and grander than the one before) with their production
bar and collect button, the walker, the flying diamond of the collect effect, the city window and
the animator controllers, all built from the renderer's procedural meshes and the screen style kit.

Run from anywhere: python3 tools/assets/make_city_assets.py [resources-dir]
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # keep the tree clean of caches
import make_battle_assets as battle  # noqa: E402  (shared node/mesh/comp helpers)
import ui_kit as ui  # noqa: E402  (the screens' shared style)

node, comp, write, key = battle.node, battle.comp, battle.write, battle.key

LIT = "Material/CityLit"        # white, lit: every city mesh tints it
SHINY = "Material/CityShiny"    # gold, glass and gems
CLICK_LAYER = "ClickTrigger"

# Toy palette: saturated but soft, so the buildings read against the grass.
GRASS = "#6FBA52"
SAND = "#F2D59B"
WATER = "#4FB3E8"
STONE = "#C9CED6"
STONE_DARK = "#9AA3AF"
ROOF_RED = "#E5533D"
ROOF_BLUE = "#3F7FD9"
ROOF_GREEN = "#3FA34D"
ROOF_PURPLE = "#8E5BD6"
WOOD = "#A9744F"
WOOD_DARK = "#7A5036"
CREAM = "#FFF1D6"
WHITE = "#FAFAFA"
GOLD = "#FFC83D"
DOOR = "#6B4330"
WINDOW = "#FFE7A0"
LEAF = "#3E9E4A"
DIAMOND = "#4FD8F5"
HORIZON = "#FFEBCF"  # warm haze where sea and sky meet
SKY_TOP = "#4A8FE0"


# From the city camera a unit is 36 to 64 pixels tall: twelve sides already read as round on anything
# narrower than ROUND_FULL, and a rounded box needs its finest bevel only when it is big.
ROUND_FULL = 1.0
COARSE_LATHE = {"cylinder": "cylinder_low", "cone": "cone_low", "sphere": "sphere_low", "capsule": "capsule_low"}
FLAT = 0.1  # a disc this thin is seen at a slant, where its outline hardly shows


def detail(mesh_name, scale):
    """The primitive variant a part of this size needs: the whole city then fits a phone's frame."""
    if mesh_name in COARSE_LATHE:
        around = max(abs(scale[0]), abs(scale[2]))
        if mesh_name == "sphere":
            around = max(around, abs(scale[1]))
        flat = mesh_name == "cylinder" and abs(scale[1]) < FLAT and around < 3.0
        return COARSE_LATHE[mesh_name] if around < ROUND_FULL or flat else mesh_name
    if mesh_name == "rounded_cube":
        extent = max(abs(v) for v in scale)
        return "rounded_cube" if extent >= 2.5 else "rounded_cube_mid" if extent >= 1.0 else "rounded_cube_low"
    return mesh_name


def part(name, mesh_name, colour, pos, scale, euler=None, material=LIT, shadows=True, children=None):
    """One tinted mesh; sizes are whole extents (cylinders and capsules are two units tall)."""
    if mesh_name in ("cylinder", "capsule"):
        scale = (scale[0], scale[1] / 2, scale[2])
        shown = detail(mesh_name, (scale[0], scale[1] * 2, scale[2]))
    else:
        shown = detail(mesh_name, scale)
    return node(name, pos, euler, scale,
                [comp("MeshRenderer", mesh=shown, material=material, color=colour, castShadows=shadows)],
                children)


SHADOW_REACH = 0.6  # parts starting higher up sit on another part, whose blob already covers them


def ground_shadows(root):
    """Only the parts standing on the ground throw a blob shadow, so a building gets one soft shadow
    instead of a dark heap of overlapping ones."""
    def walk(n, y0, sy):
        t = n.get("transform", {})
        pos, sc = t.get("position", [0, 0, 0]), t.get("scale", [1, 1, 1])
        y = y0 + pos[1] * sy
        for c in n.get("components", []):
            if c.get("type") == "MeshRenderer" and c.get("castShadows"):
                half = sc[1] * sy * (1.0 if c["mesh"].startswith(("cylinder", "capsule")) else 0.5)
                if y - abs(half) > SHADOW_REACH:
                    c["castShadows"] = False
        for ch in n.get("children", []):
            walk(ch, y, sy * sc[1])
    walk(root, 0.0, 1.0)
    return root


def gable(name, colour, pos, size, material=LIT, along_z=False):
    """A pitched roof: two ramps meeting in a ridge (along x, or along z when asked)."""
    w, h, d = size
    x, y, z = pos
    if along_z:
        halves = [((-w / 4, 0, 0), (0, 90, 0)), ((w / 4, 0, 0), (0, -90, 0))]
        half = (d, h, w / 2)
    else:
        halves = [((0, 0, -d / 4), None), ((0, 0, d / 4), (0, 180, 0))]
        half = (w, h, d / 2)
    return node(name, (x, y, z), children=[
        part(f"Side{k}", "wedge", colour, p, half, e, material=material) for k, (p, e) in enumerate(halves)])


def materials():
    write("Material/CityLit.mat.json", {"color": "#FFFFFF", "lit": True})
    write("Material/CityShiny.mat.json", {"color": "#FFFFFF", "lit": True, "specular": 0.8, "emission": "#202020"})


# ---------------------------------------------------------------- the island and the castle

# Building sites (x, z) on the island, in purchase order: the first ones beside the castle, the
# grandest in front, nearest the camera. The camera looks along +z, so smaller z is nearer.
SITES = [
    (3.7, 3.4), (-3.7, 3.4), (4.5, 0.9), (-4.5, 0.9), (1.9, 0.6), (-1.9, 0.6),
    (5.7, -1.9), (-5.7, -1.9), (3.1, -2.0), (-3.1, -2.0),
    (5.2, -4.7), (-5.2, -4.7), (2.6, -5.0), (-2.6, -5.0), (0.0, -7.5),
]
ISLAND_RADIUS = 9.6
SEA_RADIUS = 40
MAIN_PITCH = 25
# Where the camera rig's shipped areas let the building-mode camera stand (about z = -40, 48 up).
CITY_ORIGIN = (0, 0, 15)
CASTLE_Z = 5.2


def tree(name, x, z, s=1.0):
    return node(name, (x, 0, z), None, (s, s, s), None, [
        part("Trunk", "cylinder", WOOD_DARK, (0, 0.25, 0), (0.14, 0.5, 0.14)),
        part("Crown", "cone", LEAF, (0, 0.78, 0), (0.8, 0.7, 0.8)),
        part("Top", "cone", "#52B85C", (0, 1.18, 0), (0.56, 0.55, 0.56)),
    ])


def tower(name, x, z, h, r, roof=ROOF_RED):
    return node(name, (x, 0, z), children=[
        part("Body", "cylinder", STONE, (0, h / 2, 0), (r * 2, h, r * 2)),
        part("Ring", "cylinder", STONE_DARK, (0, h, 0), (r * 2.25, 0.16, r * 2.25)),
        part("Roof", "cone", roof, (0, h + 0.08 + r * 0.9, 0), (r * 2.4, r * 1.8, r * 2.4)),
        part("Flag", "cube", GOLD, (0.12, h + r * 1.8 + 0.35, 0), (0.22, 0.14, 0.02), material=SHINY, shadows=False),
        part("Pole", "cylinder", WOOD_DARK, (0, h + r * 1.8 + 0.2, 0), (0.03, 0.45, 0.03), shadows=False),
    ])


def castle_model():
    w, d, h = 5.2, 3.0, 2.4
    battlements = []
    for k in range(9):
        x = -w / 2 + 0.3 + k * (w - 0.6) / 8
        battlements.append(part(f"Merlon{k}", "cube", STONE, (x, h + 0.16, -d / 2 + 0.12), (0.34, 0.32, 0.24)))
    return node("Keep", (0, 0, CASTLE_Z), children=[
        part("Wall", "rounded_cube", STONE, (0, h / 2, 0), (w, h, d)),
        part("Base", "rounded_cube", STONE_DARK, (0, 0.15, 0), (w + 0.3, 0.3, d + 0.3)),
        *battlements,
        part("Gate", "cube", DOOR, (0, 0.65, -d / 2 - 0.02), (1.0, 1.3, 0.1)),
        part("Arch", "cylinder", STONE_DARK, (0, 1.3, -d / 2 - 0.01), (1.2, 0.1, 1.2), (90, 0, 0)),
        part("Keep", "rounded_cube", STONE, (0, h + 1.0, 0.4), (2.0, 2.0, 1.8)),
        part("KeepWindow", "cube", WINDOW, (0, h + 1.2, -0.52), (0.4, 0.6, 0.05), material=SHINY, shadows=False),
        part("KeepRoof", "cone", ROOF_RED, (0, h + 2.0 + 0.9, 0.4), (2.6, 1.8, 2.4)),
        part("Banner", "cube", ROOF_BLUE, (0, h - 0.5, -d / 2 - 0.04), (0.7, 1.1, 0.03), shadows=False),
        part("Crest", "sphere", GOLD, (0, h - 0.35, -d / 2 - 0.07), (0.3, 0.3, 0.06), material=SHINY, shadows=False),
        tower("TowerL", -w / 2, -d / 2, h + 0.9, 0.55),
        tower("TowerR", w / 2, -d / 2, h + 0.9, 0.55),
        tower("TowerBL", -w / 2 + 0.2, d / 2, h + 1.4, 0.5, ROOF_BLUE),
        tower("TowerBR", w / 2 - 0.2, d / 2, h + 1.4, 0.5, ROOF_BLUE),
    ])


def boat(name, x, z, yaw, sail):
    # Afloat below the ground plane, where blob shadows would hover over the water.
    return node(name, (x, -0.8, z), (0, yaw, 0), None, None, [
        part("Hull", "rounded_cube", WOOD, (0, 0.12, 0), (0.7, 0.28, 1.6), shadows=False),
        part("Deck", "cube", "#D9B07A", (0, 0.27, 0), (0.56, 0.04, 1.4), shadows=False),
        part("Mast", "cylinder", WOOD_DARK, (0, 0.9, 0.05), (0.06, 1.3, 0.06), shadows=False),
        part("Sail", "cube", sail, (0, 1.0, 0.05), (0.04, 0.9, 0.8), shadows=False),
        part("Pennant", "cube", ROOF_RED, (0, 1.6, 0.15), (0.02, 0.12, 0.26), shadows=False),
    ])


def island():
    stones = [part(f"Stone{k}", "cube", STONE_DARK,
                   (math.cos(a) * (ISLAND_RADIUS - 0.4), -0.05, math.sin(a) * (ISLAND_RADIUS - 0.4)),
                   (0.7, 0.35, 0.55), (0, k * 37, 0))
              for k, a in enumerate([i * 2 * math.pi / 14 + 0.2 for i in range(14)])]
    trees = [tree(f"Tree{k}", x, z, s) for k, (x, z, s) in enumerate([
        (-7.4, 3.8, 1.1), (7.3, 4.2, 1.0), (-6.6, 6.2, 0.9), (6.4, 6.6, 1.2), (-2.9, 7.6, 0.9), (3.2, 7.8, 1.0),
        (-8.0, -0.6, 0.8), (8.0, -0.4, 0.85), (-7.2, -5.4, 0.9), (7.4, -5.6, 1.0), (0.0, 8.4, 0.8),
        (-3.6, -7.6, 0.7), (3.8, -7.6, 0.75)])]
    # Everything flat lies just under y = 0, where the renderer lays the blob shadows.
    path = [part(f"Path{k}", "cylinder", SAND, (0, -0.016, CASTLE_Z - 2.2 - k * 1.15), (0.95, 0.02, 0.8),
                 shadows=False) for k in range(9)]
    return node("Island", children=[
        # Far enough that the building camera never sees its edge; from the main screen the haze hides it
        # and the sky shows beyond.
        part("Sea", "cylinder", WATER, (0, -0.9, 0), (SEA_RADIUS * 2, 0.1, SEA_RADIUS * 2), shadows=False),
        part("Cliff", "cylinder", "#C79A62", (0, -0.55, 0), (ISLAND_RADIUS * 2 - 0.4, 1.0, ISLAND_RADIUS * 2 - 0.4),
             shadows=False),
        part("Beach", "cylinder", SAND, (0, -0.14, 0), (ISLAND_RADIUS * 2 + 0.6, 0.2, ISLAND_RADIUS * 2 + 0.6),
             shadows=False),
        part("Grass", "cylinder", GRASS, (0, -0.08, 0), (ISLAND_RADIUS * 2, 0.12, ISLAND_RADIUS * 2), shadows=False),
        *path, *stones, *trees,
        boat("Boat0", -4.6, -13.0, 30, WHITE), boat("Boat1", 5.4, -12.2, -50, "#FFE7A0"),
        boat("Boat2", 1.5, -16.5, 80, WHITE),
    ])


def diamond(name, pos, size, euler=None):
    """A cut gem: a short cone up and a long cone down."""
    return node(name, pos, euler, (size, size, size), None, [
        part("Crown", "cone", DIAMOND, (0, 0.15, 0), (1.0, 0.3, 1.0), material=SHINY, shadows=False),
        part("Pavilion", "cone", "#2FB6DA", (0, -0.3, 0), (1.0, 0.6, 1.0), (180, 0, 0), material=SHINY, shadows=False),
    ])


def unlock_ui():
    """The next site to buy: a fenced building plot with a floating price sign and the tap target."""
    posts = []
    for k, (x, z) in enumerate([(-0.9, -0.9), (0.9, -0.9), (0.9, 0.9), (-0.9, 0.9)]):
        posts.append(part(f"Post{k}", "cylinder", WOOD_DARK, (x, 0.25, z), (0.1, 0.5, 0.1)))
    rails = [part("RailF", "cube", WOOD, (0, 0.32, -0.9), (1.8, 0.07, 0.05)),
             part("RailB", "cube", WOOD, (0, 0.32, 0.9), (1.8, 0.07, 0.05)),
             part("RailL", "cube", WOOD, (-0.9, 0.32, 0), (0.05, 0.07, 1.8)),
             part("RailR", "cube", WOOD, (0.9, 0.32, 0), (0.05, 0.07, 1.8))]
    return node("UnlockUI", (SITES[0][0], 0, SITES[0][1]), None, (1.3, 1.3, 1.3), children=[
        part("Plot", "cylinder", "#C8A26B", (0, 0.01, 0), (1.9, 0.02, 1.9), shadows=False),
        *posts, *rails,
        part("Crate", "rounded_cube", WOOD, (0.45, 0.15, 0.35), (0.3, 0.3, 0.3)),
        part("Planks", "cube", "#D9B07A", (-0.35, 0.06, 0.4), (0.7, 0.08, 0.22), (0, 15, 0)),
        node("Sign", (0, 2.1, 0), children=[
            node("Face", components=[comp("LookAtCamera")], children=[
                part("Pill", "rounded_cube", "#1E2A44", (0, 0, 0.06), (2.1, 0.74, 0.08), shadows=False),
                part("Rim", "rounded_cube", "#FFFFFF", (0, 0, 0.09), (2.2, 0.84, 0.04), shadows=False),
                diamond("Gem", (-0.66, 0.02, 0.0), 0.42),
            ]),
            node("Arrow", (0, -0.7, 0), children=[
                part("Tip", "cone", GOLD, (0, 0, 0), (0.36, 0.3, 0.36), (180, 0, 0), material=SHINY)]),
        ]),
        node("Cost", (0.22, 2.1, 0), components=[
            comp("TextMesh", text="20", size=52, unitSize=0.01, color="#FFFFFF", outlineWidth=3.0,
                 outlineColor="#0E1424", align="center", faceCamera=True)]),
        # What the camera's tap test looks for.
        node("Click", (0, 1.2, 0), tag="UnlockBuild", layer=CLICK_LAYER, components=[
            comp("BoxCollider", isTrigger=True, size=[2.0, 2.6, 2.0])]),
    ])


def camera_point(target, pitch, distance):
    """Where a camera pitched down by `pitch` degrees sees `target` from `distance` away."""
    a = math.radians(pitch)
    return (target[0], target[1] + distance * math.sin(a), target[2] - distance * math.cos(a))


def castle():
    sites = [node(str(i), (x, 0, z)) for i, (x, z) in enumerate(SITES)]
    return node("Castle", CITY_ORIGIN, children=[
        # The far sea fades into the warm haze at the sky's foot; the island stays clear.
        node("Sun", None, (48, 28, 0), components=[
            comp("DirectionalLight", intensity=0.78, ambient=0.56, shadowStrength=0.6, shadowScale=1.9, horizon=HORIZON, fogStart=86,
                 fogEnd=110, skyTop=SKY_TOP, skyFrom=-17.9, skyTo=-14)]),
        island(),
        castle_model(),
        node("PointRoot", children=sites),
        node("BuildRoot"),
        node("PeopleRoot"),
        node("CastlePoint", (0, 0, CASTLE_Z - 2.0)),
        # The main screen sees the castle high in the frame; building mode looks down on the sites.
        # Low enough that a band of sky shows over the haze behind the title.
        node("MainCameraPoint", camera_point((0, 1.5, 1.5), MAIN_PITCH, 78), (MAIN_PITCH, 0, 0)),
        node("CastleCameraPoint", camera_point((0, 0, -1.0), 40, 74), (40, 0, 0)),
        unlock_ui(),
    ])


# ---------------------------------------------------------------- the fifteen buildings

def house(w, d, h, wall, roof, roof_h=None, door=True, windows=2, y=0.0, roof_kind="wedge"):
    """Walls, a roof, a door on the front (-z) and lit windows: the block every building uses."""
    roof_h = roof_h if roof_h is not None else h * 0.7
    parts = [part("Walls", "rounded_cube", wall, (0, y + h / 2, 0), (w, h, d))]
    if roof_kind == "wedge":
        # The ridge runs towards the camera, so every house shows its gable end.
        parts.append(gable("Roof", roof, (0, y + h + roof_h / 2, 0), (w + 0.16, roof_h, d + 0.16), along_z=True))
    elif roof_kind == "cone":
        parts.append(part("Roof", "cone", roof, (0, y + h + roof_h / 2, 0), (w * 1.25, roof_h, d * 1.25)))
    elif roof_kind == "dome":
        parts.append(part("Roof", "sphere", roof, (0, y + h, 0), (w * 0.9, roof_h * 2, d * 0.9), material=SHINY))
    elif roof_kind == "flat":
        parts.append(part("Roof", "rounded_cube", roof, (0, y + h + 0.06, 0), (w + 0.12, 0.12, d + 0.12)))
    if door:
        parts.append(part("Door", "cube", DOOR, (0, y + min(0.5, h * 0.4) / 2 + 0.02, -d / 2 - 0.01),
                          (min(0.34, w * 0.3), min(0.5, h * 0.4), 0.05), shadows=False))
    for k in range(windows):
        x = (k - (windows - 1) / 2) * (w / max(windows, 1)) if windows > 1 else w * 0.3
        if windows > 1 and abs(x) < 0.25:
            continue
        parts.append(part(f"Window{k}", "cube", WINDOW, (x, y + h * 0.62, -d / 2 - 0.01), (0.18, 0.2, 0.04),
                          material=SHINY, shadows=False))
    return parts


def b_hut(s):
    return house(0.9 * s, 0.8 * s, 0.55 * s, CREAM, WOOD, 0.45 * s, windows=1) + [
        part("Chimney", "cube", STONE_DARK, (0.22 * s, 0.9 * s, 0.1 * s), (0.12, 0.3, 0.12))]


def b_farm(s):
    return house(1.0 * s, 0.8 * s, 0.6 * s, "#D9534F", "#6D3B2A", 0.5 * s, windows=0) + [
        part("Silo", "cylinder", "#E8E3D6", (0.62 * s, 0.5 * s, 0.15 * s), (0.34 * s, 1.0 * s, 0.34 * s)),
        part("SiloTop", "sphere", ROOF_RED, (0.62 * s, 1.0 * s, 0.15 * s), (0.36 * s, 0.3 * s, 0.36 * s)),
        part("Hay", "cylinder", GOLD, (-0.62 * s, 0.14, -0.3 * s), (0.28, 0.22, 0.28), (0, 0, 90)),
    ]


def b_bakery(s):
    return house(0.95 * s, 0.85 * s, 0.7 * s, "#F6D7A7", ROOF_RED, 0.5 * s, windows=2) + [
        part("Oven", "sphere", STONE_DARK, (-0.55 * s, 0.2, 0.1), (0.4, 0.4, 0.4)),
        part("Chimney", "cylinder", STONE, (0.3 * s, 1.15 * s, 0.12), (0.14, 0.4, 0.14)),
        part("Sign", "cylinder", GOLD, (0.46 * s, 0.55 * s, -0.46 * s), (0.24, 0.03, 0.24), (90, 0, 0), material=SHINY),
    ]


def b_windmill(s):
    blades = [part(f"Blade{k}", "cube", WHITE, (0, 0, 0), (0.1, 1.2 * s, 0.02), (0, 0, k * 90 + 20))
              for k in range(2)]
    return [
        part("Tower", "cylinder", "#EADCC2", (0, 0.55 * s, 0), (0.7 * s, 1.1 * s, 0.7 * s)),
        part("Roof", "cone", ROOF_BLUE, (0, 1.3 * s, 0), (0.85 * s, 0.5 * s, 0.85 * s)),
        part("Door", "cube", DOOR, (0, 0.2, -0.35 * s), (0.26, 0.4, 0.05), shadows=False),
        node("Hub", (0, 1.05 * s, -0.42 * s), children=blades + [
            part("Axle", "sphere", WOOD_DARK, (0, 0, 0), (0.14, 0.14, 0.14))]),
    ]


def b_smithy(s):
    return house(1.1 * s, 0.85 * s, 0.7 * s, STONE, "#5B6470", windows=1, roof_kind="flat") + [
        part("Forge", "cylinder", "#FF8A3D", (0.38 * s, 0.95 * s, 0.1), (0.22, 0.5, 0.22), material=SHINY),
        part("Anvil", "cube", "#37474F", (-0.6 * s, 0.14, -0.25 * s), (0.26, 0.18, 0.14)),
        part("Awning", "wedge", ROOF_RED, (-0.1 * s, 0.62 * s, -0.55 * s), (0.7 * s, 0.12, 0.3), (0, 180, 0)),
    ]


def b_tavern(s):
    return (house(1.15 * s, 0.9 * s, 0.55 * s, CREAM, ROOF_GREEN, 0.0, windows=2, roof_kind="none") +
            house(1.05 * s, 0.85 * s, 0.45 * s, WOOD, ROOF_GREEN, 0.45 * s, door=False, windows=3, y=0.55 * s)[0:1] + [
                gable("Roof", ROOF_GREEN, (0, 1.0 * s + 0.22 * s, 0), (1.2 * s, 0.45 * s, 1.0 * s), along_z=True),
                part("Barrel", "cylinder", WOOD_DARK, (0.7 * s, 0.16, -0.3 * s), (0.26, 0.32, 0.26)),
                part("Sign", "rounded_cube", GOLD, (-0.45 * s, 0.75 * s, -0.5 * s), (0.3, 0.2, 0.04), material=SHINY),
            ])


def b_market(s):
    stripes = ["#E5533D", WHITE, "#3F7FD9", WHITE, "#FFC83D"]
    stalls = []
    for k, c in enumerate(stripes[:3]):
        x = (k - 1) * 0.5 * s
        stalls += [
            part(f"Counter{k}", "rounded_cube", WOOD, (x, 0.18, 0), (0.42 * s, 0.36, 0.5 * s)),
            gable(f"Canopy{k}", c, (x, 0.62, 0), (0.48 * s, 0.2, 0.62 * s), along_z=True),
            part(f"Goods{k}", "sphere", ["#FF7043", "#AED581", "#FFD54F"][k], (x, 0.4, -0.1), (0.16, 0.1, 0.16)),
        ]
    return stalls + [part("Post", "cylinder", WOOD_DARK, (0, 0.45, 0.35 * s), (0.05, 0.9, 0.05))]


def b_range(s):
    targets = [node(f"Target{k}", ((k - 0.5) * 0.7 * s, 0.45, 0.45 * s), (90, 0, 0), None, None, [
        part("Outer", "cylinder", WHITE, (0, 0, 0), (0.5, 0.04, 0.5)),
        part("Ring", "cylinder", ROOF_RED, (0, -0.02, 0), (0.34, 0.04, 0.34)),
        part("Bull", "cylinder", GOLD, (0, -0.04, 0), (0.14, 0.04, 0.14), material=SHINY),
    ]) for k in range(2)]
    return house(1.2 * s, 0.7 * s, 0.6 * s, WOOD, WOOD_DARK, 0.4 * s, windows=2) + targets


def b_library(s):
    cols = [part(f"Column{k}", "cylinder", WHITE, ((k - 1.5) * 0.32 * s, 0.4 * s, -0.5 * s), (0.12, 0.8 * s, 0.12))
            for k in range(4)]
    return house(1.2 * s, 0.9 * s, 0.85 * s, "#E9E4F2", ROOF_BLUE, 0.35 * s, windows=0) + cols + [
        gable("Pediment", WHITE, (0, 0.98 * s, -0.5 * s), (1.2 * s, 0.26 * s, 0.16)),
        part("Book", "cube", ROOF_RED, (0, 0.95 * s, -0.58 * s), (0.24, 0.14, 0.04), material=SHINY),
    ]


def b_chapel(s):
    return house(0.95 * s, 1.2 * s, 0.9 * s, WHITE, ROOF_BLUE, 0.5 * s, windows=2) + [
        part("Spire", "rounded_cube", WHITE, (0, 1.2 * s, -0.3 * s), (0.42 * s, 1.0 * s, 0.42 * s)),
        part("SpireRoof", "cone", ROOF_BLUE, (0, 1.95 * s, -0.3 * s), (0.55 * s, 0.7 * s, 0.55 * s)),
        part("Bell", "sphere", GOLD, (0, 1.45 * s, -0.52 * s), (0.14, 0.16, 0.06), material=SHINY),
        part("Rose", "cylinder", "#7FB6FF", (0, 0.72 * s, -0.61 * s), (0.26, 0.03, 0.26), (90, 0, 0), material=SHINY),
    ]


def b_guild(s):
    return house(0.7 * s, 0.8 * s, 0.7 * s, "#F3C98B", ROOF_RED, 0.45 * s, windows=1)[0:2] + [
        node("WingL", (-0.62 * s, 0, 0.05), children=house(0.55 * s, 0.7 * s, 0.55 * s, "#F3C98B", ROOF_RED, 0.35 * s,
                                                             door=False, windows=1)),
        node("WingR", (0.62 * s, 0, 0.05), children=house(0.55 * s, 0.7 * s, 0.55 * s, "#F3C98B", ROOF_RED, 0.35 * s,
                                                            door=False, windows=1)),
        part("Tower", "rounded_cube", "#F3C98B", (0, 1.25 * s, 0.1), (0.36 * s, 0.7 * s, 0.36 * s)),
        part("TowerRoof", "cone", ROOF_RED, (0, 1.75 * s, 0.1), (0.5 * s, 0.45 * s, 0.5 * s)),
        part("Door", "cube", DOOR, (0, 0.22, -0.41 * s), (0.3, 0.44, 0.05), shadows=False),
        part("Clock", "cylinder", WHITE, (0, 1.3 * s, -0.1 * s - 0.02), (0.2, 0.02, 0.2), (90, 0, 0), shadows=False),
    ]


def b_mage(s):
    return [
        part("Base", "cylinder", "#B9A5E3", (0, 0.2 * s, 0), (0.95 * s, 0.4 * s, 0.95 * s)),
        part("Tower", "cylinder", "#A68ADD", (0, 0.95 * s, 0), (0.6 * s, 1.5 * s, 0.6 * s)),
        part("Balcony", "cylinder", "#7E5FC2", (0, 1.45 * s, 0), (0.8 * s, 0.08, 0.8 * s)),
        part("Roof", "cone", ROOF_PURPLE, (0, 2.0 * s, 0), (0.78 * s, 1.0 * s, 0.78 * s)),
        part("Orb", "sphere", "#6FF0FF", (0, 2.7 * s, 0), (0.3, 0.3, 0.3), material=SHINY, shadows=False),
        part("Window", "rounded_cube", "#6FF0FF", (0, 1.1 * s, -0.3 * s - 0.01), (0.16, 0.3, 0.04), material=SHINY,
             shadows=False),
        part("Door", "cube", DOOR, (0, 0.22, -0.47 * s), (0.3, 0.44, 0.05), shadows=False),
    ]


def b_barracks(s):
    wall = [part("Wall", "rounded_cube", STONE, (0, 0.35 * s, 0.1), (1.5 * s, 0.7 * s, 1.0 * s)),
            part("Gate", "cube", DOOR, (0, 0.22 * s, -0.41 * s), (0.4 * s, 0.44 * s, 0.05), shadows=False)]
    merlons = [part(f"Merlon{k}", "cube", STONE, ((k - 2.5) * 0.26 * s, 0.76 * s, -0.36 * s), (0.14 * s, 0.14 * s, 0.12))
               for k in range(6)]
    towers = [tower(f"Tower{k}", x * 0.78 * s, -0.35 * s, 1.05 * s, 0.2 * s, ROOF_RED) for k, x in enumerate((-1, 1))]
    return wall + merlons + towers + [
        part("Shield", "sphere", ROOF_BLUE, (0, 0.55 * s, -0.42 * s), (0.24, 0.28, 0.04), material=SHINY)]


def b_palace(s):
    cols = [part(f"Column{k}", "cylinder", WHITE, ((k - 2.5) * 0.24 * s, 0.45 * s, -0.5 * s), (0.1, 0.9 * s, 0.1))
            for k in range(6)]
    return house(1.4 * s, 0.9 * s, 0.9 * s, "#FFF3E0", GOLD, 0.45 * s, windows=0, roof_kind="flat") + cols + [
        part("Drum", "cylinder", "#FFF3E0", (0, 1.15 * s, 0.05), (0.7 * s, 0.35 * s, 0.7 * s)),
        part("Dome", "sphere", GOLD, (0, 1.38 * s, 0.05), (0.7 * s, 0.7 * s, 0.7 * s), material=SHINY),
        part("Spike", "cone", GOLD, (0, 1.85 * s, 0.05), (0.12, 0.3, 0.12), material=SHINY),
        part("Steps", "rounded_cube", STONE, (0, 0.05, -0.7 * s), (1.1 * s, 0.1, 0.3)),
    ]


def b_cathedral(s):
    minarets = []
    for k, (x, z) in enumerate([(-0.72, -0.42), (0.72, -0.42), (-0.72, 0.46), (0.72, 0.46)]):
        minarets.append(node(f"Minaret{k}", (x * s, 0, z * s), children=[
            part("Body", "cylinder", WHITE, (0, 0.8 * s, 0), (0.24 * s, 1.6 * s, 0.24 * s)),
            part("Ring", "cylinder", GOLD, (0, 1.3 * s, 0), (0.32 * s, 0.06, 0.32 * s), material=SHINY),
            part("Cap", "sphere", GOLD, (0, 1.66 * s, 0), (0.26 * s, 0.34 * s, 0.26 * s), material=SHINY),
        ]))
    return house(1.3 * s, 0.95 * s, 0.8 * s, "#FFFDF5", GOLD, 0.3 * s, windows=3, roof_kind="flat") + minarets + [
        part("Drum", "cylinder", "#FFFDF5", (0, 1.0 * s, 0), (0.7 * s, 0.3 * s, 0.7 * s)),
        part("Dome", "sphere", GOLD, (0, 1.2 * s, 0), (0.72 * s, 0.78 * s, 0.72 * s), material=SHINY),
        part("Gem", "sphere", DIAMOND, (0, 1.68 * s, 0), (0.22, 0.32, 0.22), (0, 45, 0), material=SHINY),
        part("Arch", "rounded_cube", "#7FB6FF", (0, 0.5 * s, -0.56 * s), (0.4 * s, 0.55 * s, 0.04), material=SHINY),
        part("Pool", "cylinder", WATER, (0, 0.02, -1.05 * s), (0.9 * s, 0.03, 0.35 * s), shadows=False),
    ]


# (model, size): each facility bigger and grander than the last.
MODELS = [b_hut, b_farm, b_bakery, b_windmill, b_smithy, b_tavern, b_market, b_range, b_library, b_chapel,
          b_guild, b_mage, b_barracks, b_palace, b_cathedral]
BUILDINGS = [(m, 1.0 + 0.035 * i) for i, m in enumerate(MODELS)]

BAR_W, BAR_H = 130, 28
COLLECT_SCALE = 0.012  # canvas units to world units


def collect_ui(height):
    """The world-space panel over a building: the production bar while it fills, a bouncing collect
    button with the gain once it is full (the "CanCollect" animator switches them)."""
    bar = ui.node("imgFillBg", ui.rect((0.5, 0.5), (0, 0), (BAR_W, BAR_H)),
                  [ui.image(ui.PILL, alpha=0.8, radius=BAR_H / 2, outline=3, outline_color=ui.WHITE)], [
                      ui.node("imgFill", ui.stretch(4, 4, 4, 4),
                              [ui.comp("Image", color="#4FD8F5", imageType="Filled", fillMethod="Horizontal",
                                       fillOrigin="Left", fillAmount=0.0)]),
                  ])
    button = ui.node("btnCollect", ui.rect((0.5, 0.5), (0, 6), (176, 88)), [
        ui.image(ui.BUTTONS["green"][1], raycast=True, radius=44, outline=5, outline_color=ui.WHITE,
                 shadow=10, shadow_offset=(0, -6)),
        ui.comp("Button", pressedScale=0.88)], [
        ui.node("Face", ui.stretch(6, 12, 6, 4), [ui.image(ui.BUTTONS["green"][0], radius=38)]),
        ui.node("Shine", ui.stretch(26, 50, 26, 10), [ui.image(ui.WHITE, alpha=0.3, radius=14)]),
    ], active=False)
    gem = gem_image("imgDiamond", ui.rect((0.5, 0.5), (-50, 12), (40, 40)), 40, active=False)
    num = ui.label("txtnum", "0", ui.rect((0.5, 0.5), (18, 12), (110, 56)), size=36, align="MiddleCenter", active=False)
    inner = ui.node("Collect", ui.rect((0.5, 0.5), (0, 0), (200, 140)), None, [bar, button, gem, num])
    panel = ui.node("Collect", None, [
        comp("Canvas", renderMode="world"), comp("GraphicRaycaster"), comp("LookAtCamera"),
        comp("Animator", controller="Anim/BuildCollect")], [inner])
    panel["transform"] = {"position": [0, round(height + 0.55, 3), 0], "scale": [COLLECT_SCALE] * 3,
                          "size": [200, 140]}
    return panel


def model_height(parts):
    top = 0.0

    def walk(n, y0, sy):
        nonlocal top
        t = n.get("transform", {})
        pos = t.get("position", [0, 0, 0])
        sc = t.get("scale", [1, 1, 1])
        y = y0 + pos[1] * sy
        if any(c.get("type") == "MeshRenderer" for c in n.get("components", [])):
            top = max(top, y + sc[1] * sy / 2)
        for c in n.get("children", []):
            walk(c, y, sy * sc[1])

    for p in parts:
        walk(p, 0.0, 1.0)
    return top


BUILDING_SCALE = 1.4  # sites stand about three units apart


def building(index):
    make, s = BUILDINGS[index]
    s *= BUILDING_SCALE
    parts = make(s)
    h = model_height(parts)
    return node(f"Build_{index + 1}", children=[
        ground_shadows(node("Model", children=parts)),
        collect_ui(h),
        node("CreatePoint", (0.0, 0, -0.75 * s - 0.25)),
    ])


def collect_controller():
    """Filling: the bar shows. Full: the bar gives way to the collect button, which bounces."""
    full_len = 0.8
    full = {"loop": True, "length": full_len, "curves": [
        {"path": "Collect/imgFillBg", "property": "active", "keys": [key(0, 0)]},
        {"path": "Collect/btnCollect", "property": "active", "keys": [key(0, 1)]},
        {"path": "Collect/imgDiamond", "property": "active", "keys": [key(0, 1)]},
        {"path": "Collect/txtnum", "property": "active", "keys": [key(0, 1)]},
        battle.wave("Collect/btnCollect", "localScale.x", full_len, 1.0, 1.1, 2),
        battle.wave("Collect/btnCollect", "localScale.y", full_len, 1.0, 1.1, 2),
        battle.wave("Collect", "localPosition.y", full_len, 0.0, 8.0, 2),
    ]}
    filling = {"loop": True, "length": 1.0, "curves": [
        {"path": "Collect/imgFillBg", "property": "active", "keys": [key(0, 1)]},
        {"path": "Collect/btnCollect", "property": "active", "keys": [key(0, 0)]},
        {"path": "Collect/imgDiamond", "property": "active", "keys": [key(0, 0)]},
        {"path": "Collect/txtnum", "property": "active", "keys": [key(0, 0)]},
    ]}
    write("Anim/BuildCollect.controller.json", {
        "parameters": [{"name": "CanCollect", "type": "bool"}],
        "defaultState": "Filling",
        "states": [{"name": "Filling", "clip": filling}, {"name": "Full", "clip": full}],
        "transitions": [
            {"from": "Filling", "to": "Full", "conditions": [{"parameter": "CanCollect", "mode": "if"}]},
            {"from": "Full", "to": "Filling", "conditions": [{"parameter": "CanCollect", "mode": "ifNot"}]},
        ]})


# ---------------------------------------------------------------- walker, flying diamond, window



def walker():
    s = 1.0  # big enough to read from the city camera
    return node("BuildPeople", components=[
        comp("BuildPeopleProxy"),
        comp("NavAgent", speed=1.2, radius=0.2, stoppingDistance=0.0, updateRotation=True, angularSpeed=540),
        comp("Animator", controller="Anim/BuildPeople"),
    ], children=[
        # The legs' blob is the walker's shadow.
        node("Body", (0, 0, 0), None, None, None, [
            part("Legs", "capsule", "#37474F", (0, 0.14 * s * 2, 0), (0.2 * s, 0.16 * s * 2, 0.16 * s)),
            part("Shirt", "capsule", "#FFFFFF", (0, 0.5 * s * 2 * 0.62, 0), (0.32 * s, 0.24 * s * 2 * 0.62, 0.24 * s),
                 shadows=False),
            part("Head", "sphere", battle.SKIN, (0, 0.9 * s, 0), (0.24 * s, 0.24 * s, 0.24 * s), shadows=False),
            part("Hat", "cone", GOLD, (0, 1.05 * s, 0), (0.26 * s, 0.16 * s, 0.26 * s), shadows=False),
            part("Sack", "sphere", "#D7B98E", (0, 0.5 * s, 0.12 * s), (0.2 * s, 0.22 * s, 0.14 * s), shadows=False),
        ]),
    ])


def walker_controller():
    walk_len = 0.45
    write("Anim/BuildPeople.controller.json", {
        "parameters": [{"name": "Build", "type": "trigger"}],
        "defaultState": "Walk",
        "states": [
            {"name": "Walk", "clip": {"loop": True, "length": walk_len, "curves": [
                battle.wave("Body", "localPosition.y", walk_len, 0.0, 0.05, 2),
                battle.wave("Body", "localEuler.z", walk_len, -6, 6, 2)]}},
            {"name": "Hop", "clip": {"loop": False, "length": 0.3, "curves": [
                {"path": "Body", "property": "localPosition.y", "interpolation": "smooth",
                 "keys": [key(0, 0), key(0.15, 0.18), key(0.3, 0)]}]}},
        ],
        "transitions": [
            {"from": "Any", "to": "Hop", "conditions": [{"parameter": "Build", "mode": "if"}], "canTransitionToSelf": True},
            {"from": "Hop", "to": "Walk", "exitTime": 1.0, "duration": 0.05},
        ]})


def gem_image(name, transform, size, active=True, extra=None, rim=ui.WHITE):
    """A diamond glyph in the gem colour with a rim, white over the scene (interface images draw
    upright, so the cut shape comes from the font). The node keeps an Image for an atlas icon to
    take over."""
    return ui.node(name, transform, [ui.image(ui.WHITE, alpha=0.0)] + list(extra or []), [
        ui.node("Gem", ui.stretch(), [ui.text("\u25C6", size=size * 1.25, color=DIAMOND, outline_width=size * 0.09,
                                              outline_color=rim, shadow=True)]),
    ], active=active)


def fx_fly():
    """One flying diamond of the collect effect: a cut gem (a turned rounded square with a facet)."""
    return gem_image("FxFly", ui.rect((0.5, 0.5), (0, 0), (40, 40)), 40, extra=[comp("FxCoinProxy")])


def city_window():
    """Diamond counter on top, back button bottom left, next-build button bottom right."""
    coin = ui.pill("Coin", ui.rect((0.5, 1), (0, -110), (300, 92)), [
        # Ink-rimmed on the dark pill, where a white rim would outshine the gem.
        gem_image("imgIcon", ui.rect((0, 0.5), (56, 0), (46, 46)), 46, rim=ui.INK),
        ui.label("Text", "0", ui.stretch(left=96, right=24), size=ui.HEADLINE),
    ])
    back = ui.round_button("btnBack", "<", ui.rect((0, 0), (110, 120), (140, 140)), colour="blue", icon_size=70)
    new = ui.candy_button("btnNew", "BUILD", ui.rect((1, 0), (-190, 120), (300, 130)), colour="green",
                          icon="+", icon_size=56, children=[
                              ui.badge("Badge", "!", anchor=(1, 1), pos=(-6, -6), diameter=50)], active=False)
    fly = ui.node("Fly", ui.rect((0, 0), (0, 0), (10, 10)))
    return ui.window("CityWindow", ui.window_info("Normal", group=0, open_anim="Alpha", anim_time=0.2),
                     [coin, back, new, fly])


def main():
    if len(sys.argv) > 1:
        battle.ROOT = sys.argv[1]
        ui.ROOT = sys.argv[1]
    materials()
    collect_controller()
    walker_controller()
    write("Prefab/Build/Castle.prefab.json", ground_shadows(castle()))
    for i in range(len(BUILDINGS)):
        write(f"Prefab/Build/Build_{i + 1}.prefab.json", building(i))
    write("Prefab/Build/BuildPeople.prefab.json", walker())
    write("Prefab/Particle/FxFly.prefab.json", fx_fly())
    ui.write_prefab("ui/Win_CityWindow", city_window())


if __name__ == "__main__":
    main()
