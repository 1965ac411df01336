#!/usr/bin/env python3
"""Builds the authoring prefab Prefab/Prop/GMBoxPile: the hand-made crate layers and piles.

Crates sit on a grid of CELL-sized cells: Small covers 1x1 cells, Medium 2x1, Large 2x2.
Every layer tiles a square (normal slots) or a shape (special piles) with no gaps, and every
shape lies inside the one below it, so whatever quarter turns the layers get, each crate
above the bottom rests on crates below and the pile peels from the top down.

Run it from the repository root; it rewrites the prefab. `quiverkeep --author-layouts` (or
`ninja author_layouts` in a build folder) then turns the prefab into
resources/Refjson/BoxPileData.txt; the puzzle tests fail while the two disagree.
"""
import json
import random
import sys
from pathlib import Path

CELL = 0.42        # world units per grid cell
LAYER_STEP = 0.24  # height between stacked layers (normal levels stack at this step too)
SMALL, MEDIUM, LARGE = 0, 1, 2
TURNS = (0, 90, 180, 270)


def rect(w, d):
    """A w x d block of cells centred on the pile's axis (cell centres in cell units)."""
    return {(x - (w - 1) / 2.0, z - (d - 1) / 2.0) for x in range(w) for z in range(d)}


def octagon(side, cut):
    """A side x side square whose corners are cut by a staircase of `cut` cells."""
    h = (side - 1) / 2.0
    return {(x, z) for x, z in rect(side, side) if (h - abs(x)) + (h - abs(z)) >= cut}


# Normal slots, top (slot 0) to bottom: (name, cells) shapes each slot may take. A level draws one
# alternative per layer, so every shape of a slot must lie inside every shape of the slot below at
# every quarter turn (and the second-last slot inside itself: the two lowest layers both use it).
# Arrows are twice the cells, so the shapes set how long a level runs and the crate mix how many taps.
SLOT_SHAPES = [
    [("square2", rect(2, 2)), ("bar2", rect(2, 1)), ("single", rect(1, 1))],
    [("square3", rect(3, 3)), ("block3x2", rect(3, 2)), ("square2", rect(2, 2))],
    [("square4", rect(4, 4)), ("block4x3", rect(4, 3)), ("square3", rect(3, 3))],
    [("square5", rect(5, 5)), ("block5x4", rect(5, 4)), ("square4", rect(4, 4))],
    [("square6", rect(6, 6)), ("block6x5", rect(6, 5)), ("square5", rect(5, 5))],
    [("square6", rect(6, 6))],
    [("square6", rect(6, 6))],
]
# Crate mixes (share of Large, share of Medium): chunky layers need few taps, fine ones many.
# More Large than this made layouts the built-in player lost at every try: a slot stays busy too long.
MIXES = [(0.30, 0.30), (0.12, 0.30), (0.0, 0.12)]


def tile(cells, rng, large_share, medium_share):
    """Covers the set of (x, z) cells with crates; returns (type, cx, cz, rotY) in cell units."""
    free = set(cells)
    crates = []
    for cell in sorted(cells, key=lambda c: (c[1], c[0])):
        if cell not in free:
            continue
        x, z = cell
        options = []
        big = [(x, z), (x + 1, z), (x, z + 1), (x + 1, z + 1)]
        if all(c in free for c in big):
            options.append((large_share, LARGE, big, (x + 0.5, z + 0.5), 0))
        across = [(x, z), (x + 1, z)]
        if all(c in free for c in across):
            options.append((medium_share, MEDIUM, across, (x + 0.5, z), 0))
        along = [(x, z), (x, z + 1)]
        if all(c in free for c in along):
            options.append((medium_share, MEDIUM, along, (x, z + 0.5), 90))
        pick = None
        roll = rng.random()
        for share, kind, used, centre, rot in options:
            if roll < share:
                pick = (kind, used, centre, rot)
                break
            roll -= share
        if pick is None:
            pick = (SMALL, [(x, z)], (x, z), 0)
        kind, used, centre, rot = pick
        for c in used:
            free.discard(c)
        crates.append((kind, centre[0], centre[1], rot))
    return crates


def square(side):
    return {(x, z) for x in range(side) for z in range(side)}


def crate_node(kind, x, y, z, rot, n):
    names = {SMALL: "Box_Small", MEDIUM: "Box_Medium", LARGE: "Box_Large"}
    return {
        "name": f"{names[kind]}_{n}",
        "transform": {"position": [x, y, z], "euler": [0, rot, 0]},
        "components": [{"type": "BoxView", "Type": kind}],
    }


def layer_node(name, crates):
    return {"name": name, "children": [crate_node(k, x, y, z, r, i) for i, (k, x, y, z, r) in enumerate(crates)]}


# Special piles: one shape per layer, top first, each inside the one below it.
def special_shapes():
    def diamond(r):
        return {(x, z) for x in range(-r, r + 1) for z in range(-r, r + 1) if abs(x) + abs(z) <= r}

    def rect(w, d):
        return {(x, z) for x in range(w) for z in range(d)}

    def cross(arm, width):
        s = set()
        for x in range(-arm, arm + 1):
            for z in range(-width, width + 1):
                s.add((x, z))
                s.add((z, x))
        return s

    piles = [
        [square(2), square(4), square(6), square(6)],                 # step pyramid
        [diamond(1), diamond(2), diamond(3), diamond(4)],             # diamond hill
        [rect(2, 2), rect(2, 4), rect(4, 4), rect(4, 6), rect(6, 6)], # long barn
        [cross(1, 0), cross(2, 1), cross(3, 1), cross(3, 1)],         # cross
        [square(2), square(4), square(4), square(4), square(6)],      # tower on a plinth
        [rect(6, 2), rect(6, 4), rect(6, 4), rect(6, 6)],             # wall
        [square(4), square(6), square(6)],                            # terrace
        [diamond(0), diamond(1), diamond(2), diamond(3), diamond(4)], # spire
        [square(4), square(4), square(6), square(6)],                 # great hall
    ]
    return piles


def shape_extent(shape):
    xs = [c[0] for c in shape]
    zs = [c[1] for c in shape]
    return min(xs), max(xs), min(zs), max(zs)


def placed(crates, y):
    """Crates in world units around the pile's axis, at height y."""
    return [(k, round(cx * CELL, 4), round(y, 4), round(cz * CELL, 4), rot) for k, cx, cz, rot in crates]


def turned(cells, turn):
    """Cell centres after a quarter turn of the layer about the pile's axis."""
    for _ in range(turn // 90):
        cells = {(z, -x) for x, z in cells}
    return cells


def covers(lower, upper):
    """Every point of the upper cells lies on a lower cell (cells are unit squares around their centres)."""
    def on(px, pz):
        return any(abs(px - x) <= 0.5 + 1e-6 and abs(pz - z) <= 0.5 + 1e-6 for x, z in lower)
    steps = [-0.49, 0.0, 0.49]
    return all(on(x + dx, z + dz) for x, z in upper for dx in steps for dz in steps)


def check_slots():
    """Fails loudly when some draw of alternatives would leave a crate hanging over the edge."""
    pairs = [(s, s + 1) for s in range(len(SLOT_SHAPES) - 2)] + [(len(SLOT_SHAPES) - 2,) * 2]
    for upper, lower in pairs:
        for un, ucells in SLOT_SHAPES[upper]:
            for ln, lcells in SLOT_SHAPES[lower]:
                for tu in TURNS:
                    for tl in TURNS:
                        if not covers(turned(lcells, tl), turned(ucells, tu)):
                            sys.exit(f"slot {upper} {un} hangs over slot {lower} {ln} at turns {tu}/{tl}")


def build():
    check_slots()
    rng = random.Random(20261230)
    normal = []
    for slot, shapes in enumerate(SLOT_SHAPES):
        alts = []
        seen = set()
        for name, cells in shapes:
            for large, medium in MIXES:
                crates = tile(cells, rng, large, medium)
                key = tuple(sorted(crates))
                if key in seen:  # a one-cell layer tiles the same whatever the mix
                    continue
                seen.add(key)
                alts.append(layer_node(f"Layout_{len(alts)}_{name}", placed(crates, 0.0)))
        normal.append({"name": f"Slot_{slot}", "children": alts})

    specials = []
    for p, shapes in enumerate(special_shapes()):
        # All layers of a pile share one frame so that "inside the one below" holds in world space.
        bottom = shapes[-1]
        minx, maxx, minz, maxz = shape_extent(bottom)
        if min(minx, minz) < 0:  # symmetric shapes are authored around 0 already
            ox, oz = 0.0, 0.0
        else:
            ox, oz = (maxx + minx) / 2.0, (maxz + minz) / 2.0
        layers = []
        count = len(shapes)
        for k, shape in enumerate(shapes):
            if min(c[0] for c in shape) >= 0 and ox:
                # Centre each rectangular shape over the pile's middle.
                sminx, smaxx, sminz, smaxz = shape_extent(shape)
                dx = ox - (smaxx + sminx) / 2.0
                dz = oz - (smaxz + sminz) / 2.0
                shape = {(int(round(x + dx)), int(round(z + dz))) for x, z in shape}
            crates = tile(shape, rng, 0.18, 0.32)
            y = (count - 1 - k) * LAYER_STEP
            at = [(kind, round((cx - ox) * CELL, 4), round(y, 4), round((cz - oz) * CELL, 4), rot)
                  for kind, cx, cz, rot in crates]
            layers.append(layer_node(f"Layer_{k}", at))
        specials.append({"name": f"Pile_{p}", "children": layers})

    return {
        "name": "GMBoxPile",
        "children": [
            {"name": "NormalLayer", "children": normal},
            {"name": "SpecialPile", "children": specials},
        ],
    }


def main():
    out = Path(sys.argv[1] if len(sys.argv) > 1 else "resources/Prefab/Prop/GMBoxPile.prefab.json")
    out.parent.mkdir(parents=True, exist_ok=True)
    out.write_text(json.dumps(build(), indent=1) + "\n")
    print(f"wrote {out}")


if __name__ == "__main__":
    main()
