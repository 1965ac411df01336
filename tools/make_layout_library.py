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

# Normal slots, top (slot 0) to bottom: the side of each square layer in cells.
SLOT_SIDES = [2, 3, 4, 4, 5, 6, 6]
ALTERNATIVES = 3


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


def centred(crates, side_x, side_z, y):
    """Crates in world units, centred on the origin."""
    ox = (side_x - 1) / 2.0
    oz = (side_z - 1) / 2.0
    return [(k, round((cx - ox) * CELL, 4), round(y, 4), round((cz - oz) * CELL, 4), rot)
            for k, cx, cz, rot in crates]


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

    def ring(outer, inner):
        return {(x, z) for x in range(-outer, outer + 1) for z in range(-outer, outer + 1)
                if max(abs(x), abs(z)) <= outer and (max(abs(x), abs(z)) > inner)}

    piles = [
        [square(2), square(4), square(6)],                            # step pyramid
        [diamond(1), diamond(2), diamond(3), diamond(3)],             # diamond hill
        [rect(2, 2), rect(2, 4), rect(4, 4), rect(4, 6), rect(6, 6)], # long barn
        [cross(1, 0), cross(2, 0), cross(2, 1), cross(3, 1)],         # cross
        [square(2), square(2), square(4), square(4), square(6)],      # tower on a plinth
        [rect(6, 2), rect(6, 4), rect(6, 6)],                         # wall
        [ring(2, 1), ring(3, 1), ring(3, 0)],                         # crown
        [diamond(0), diamond(1), diamond(2), diamond(3), diamond(4)], # spire
        [square(3), square(5), square(5), square(7)],                 # fortress
    ]
    return piles


def shape_extent(shape):
    xs = [c[0] for c in shape]
    zs = [c[1] for c in shape]
    return min(xs), max(xs), min(zs), max(zs)


def build():
    rng = random.Random(20261230)
    normal = []
    for slot, side in enumerate(SLOT_SIDES):
        alts = []
        for alt in range(ALTERNATIVES):
            # Deeper layers carry more big crates: richer levels further down.
            large = 0.12 + 0.05 * slot
            medium = 0.30
            crates = tile(square(side), rng, large, medium)
            alts.append(layer_node(f"Layout_{alt}", centred(crates, side, side, 0.0)))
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
            placed = [(kind, round((cx - ox) * CELL, 4), round(y, 4), round((cz - oz) * CELL, 4), rot)
                      for kind, cx, cz, rot in crates]
            layers.append(layer_node(f"Layer_{k}", placed))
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
