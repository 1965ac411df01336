#!/usr/bin/env python3
"""Colour-vision check: renders a busy battle offscreen, writes it as seen in grayscale and under
simulated protanopia, deuteranopia and tritanopia, and checks that the nine colours that collapse
under any of them stay apart by their symbol on crates and shields.

Needs Pillow (Debian: apt-get install -y python3-pil) and a release build.
Run from the repository: python3 tools/access/colour_check.py [--out docs/screens/access]
Exit 0 when every colour has its own symbol on crates and shields, 1 otherwise.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile

from PIL import Image, ImageFilter

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
sys.path.insert(0, os.path.join(REPO, "tools", "assets"))
sys.dont_write_bytecode = True
import make_battle_assets as battle  # noqa: E402  (the nine colours)

# Full-severity dichromacy in linear RGB (Machado, Oliveira and Fernandes 2009).
MATRICES = {
    "protanopia": [[0.152286, 1.052583, -0.204868], [0.114503, 0.786281, 0.099216], [-0.003882, -0.048116, 1.051998]],
    "deuteranopia": [[0.367322, 0.860646, -0.227968], [0.280085, 0.672501, 0.047413], [-0.011820, 0.042940, 0.968881]],
    "tritanopia": [[1.255528, -0.076749, -0.178779], [-0.078411, 0.930809, 0.147602], [0.004733, 0.691367, 0.303900]],
}
# Two colours closer than this (CIE76 delta E) count as one hue for that viewer.
CONFUSED_BELOW = 20.0


def to_linear(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def to_srgb(c):
    c = min(1.0, max(0.0, c))
    return round(255 * (12.92 * c if c <= 0.0031308 else 1.055 * c ** (1 / 2.4) - 0.055))


def simulate(rgb, kind):
    """One sRGB colour as `kind` sees it ("normal", "grayscale" or a dichromacy)."""
    lin = [to_linear(float(v)) for v in rgb]
    if kind == "normal":
        return tuple(rgb)
    if kind == "grayscale":
        y = 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]
        return (to_srgb(y),) * 3
    m = MATRICES[kind]
    return tuple(to_srgb(sum(m[r][k] * lin[k] for k in range(3))) for r in range(3))


KINDS = ["normal", "grayscale"] + list(MATRICES)


def lut_image(img, kind):
    # A 32-step 3-D table keeps a full-screen picture quick without numpy.
    if kind == "normal":
        return img.copy()
    steps = 32
    table = []
    for b in range(steps):
        for g in range(steps):
            for r in range(steps):
                out = simulate([r * 255 / (steps - 1), g * 255 / (steps - 1), b * 255 / (steps - 1)], kind)
                table += [v / 255 for v in out]
    return img.filter(ImageFilter.Color3DLUT(steps, table))


def lab(rgb):
    lin = [to_linear(float(v)) for v in rgb]
    x = (0.4124 * lin[0] + 0.3576 * lin[1] + 0.1805 * lin[2]) / 0.95047
    y = 0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2]
    z = (0.0193 * lin[0] + 0.1192 * lin[1] + 0.9505 * lin[2]) / 1.08883
    f = [t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116 for t in (x, y, z)]
    return 116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])


def delta_e(a, b):
    return sum((p - q) ** 2 for p, q in zip(lab(a), lab(b))) ** 0.5


def hex_rgb(h):
    return tuple(int(h[i:i + 2], 16) for i in (1, 3, 5))


def confused_pairs(colours):
    """{kind: [(i, j, dE)]} for colour pairs (1-based) that a viewer of that kind cannot tell apart."""
    out = {}
    for kind in KINDS:
        seen = [simulate(hex_rgb(c), kind) for c in colours]
        out[kind] = [(i + 1, j + 1, delta_e(seen[i], seen[j]))
                     for i in range(len(seen)) for j in range(i + 1, len(seen))
                     if delta_e(seen[i], seen[j]) < CONFUSED_BELOW]
    return out


def find(tree, name):
    if tree.get("name") == name:
        return tree
    for c in tree.get("children", []):
        hit = find(c, name)
        if hit:
            return hit
    return None


def shape(symbol_node):
    """A symbol's parts as (mesh, position, scale, euler), normalised by its first part's size so that
    the same symbol on a crate and on a shield compares equal."""
    parts = []
    for p in symbol_node.get("children", []):
        t = p.get("transform", {})
        mesh = next(c["mesh"] for c in p["components"] if c["type"] == "MeshRenderer")
        parts.append((mesh, t.get("position", [0, 0, 0]), t.get("scale", [1, 1, 1]), t.get("euler", [0, 0, 0])))
    if not parts:
        return ()
    unit = max(parts[0][2]) or 1.0
    return tuple((m, tuple(round(v / unit, 2) for v in pos), tuple(round(v / unit, 2) for v in sc),
                  tuple(round(v, 1) for v in eu)) for m, pos, sc, eu in parts)


def symbol_shapes(resources):
    """{where: [shape of colour 1..9]} read from the committed crate and soldier prefabs."""
    with open(os.path.join(resources, "Prefab", "Enemy", "Unit", "Soldier.prefab.json"), encoding="utf-8") as f:
        soldier = json.load(f)
    symbols = find(soldier, "Symbols")
    out = {"shield": [shape(find(symbols, str(i))) if symbols and find(symbols, str(i)) else () for i in range(1, 10)]}
    for m in range(1, 9):
        with open(os.path.join(resources, "Prefab", "Enemy", "Unit", f"M{m}.prefab.json"), encoding="utf-8") as f:
            bars = find(json.load(f), "B")
        out[f"boss M{m} bar"] = [shape(find(find(bars, f"C{i}") or {}, "Mark") or {}) for i in range(1, 10)]
    for size in ("Small", "Medium", "Large"):
        with open(os.path.join(resources, "Prefab", "Box", f"Box_{size}.prefab.json"), encoding="utf-8") as f:
            box = json.load(f)
        root = find(box, "ColorRoot")
        out[f"crate {size}"] = [shape(find(find(root, str(i)), "Symbol")) for i in range(1, 10)]
    return out


def check_symbols(shapes, pairs):
    """Problems: a colour without a symbol, two colours sharing one, or a crate and a shield that differ."""
    problems = []
    for where, row in shapes.items():
        for i, s in enumerate(row, start=1):
            if not s:
                problems.append(f"{where}: colour {i} has no symbol")
        for kind, confused in pairs.items():
            for i, j, d in confused:
                if row[i - 1] and row[i - 1] == row[j - 1]:
                    problems.append(f"{where}: colours {i} and {j} look alike in {kind} (dE {d:.1f}) and share a symbol")
        if len(set(row)) < len(row):
            problems.append(f"{where}: two colours share a symbol")
    reference = shapes.get("shield")
    for where, row in shapes.items():
        for i, (a, b) in enumerate(zip(reference, row), start=1):
            if a != b:
                problems.append(f"{where}: colour {i}'s symbol differs from the shield's")
    return problems


def render(binary, out_png, level, at, seed):
    data = tempfile.mkdtemp(prefix="qk_access_")
    subprocess.run([binary, "--screenshot", out_png, "--at", str(at), "--data-dir", data, "--seed", str(seed),
                    "--quiet", "--level", str(level), "--autoplay"], check=True, stdout=subprocess.DEVNULL)


def swatches(colours, path):
    """The nine colours as each viewer sees them: one row per kind."""
    cell, pad = 60, 6
    img = Image.new("RGB", (pad + len(colours) * (cell + pad), pad + len(KINDS) * (cell + pad)), (40, 40, 48))
    for r, kind in enumerate(KINDS):
        for c, h in enumerate(colours):
            tile = Image.new("RGB", (cell, cell), simulate(hex_rgb(h), kind))
            img.paste(tile, (pad + c * (cell + pad), pad + r * (cell + pad)))
    img.save(path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(REPO, "docs", "screens", "access"))
    ap.add_argument("--binary", default=os.path.join(REPO, "build", "release", "app", "quiverkeep"))
    ap.add_argument("--resources", default=os.path.join(REPO, "resources"))
    ap.add_argument("--level", type=int, default=8)
    ap.add_argument("--at", type=float, default=55)
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--no-render", action="store_true", help="only check the symbols")
    args = ap.parse_args()

    pairs = confused_pairs(battle.COLOURS)
    for kind in KINDS:
        names = ", ".join(f"{i}~{j}" for i, j, _ in pairs[kind]) or "none"
        print(f"{kind:13s} colour pairs too close to tell apart: {names}")
    problems = check_symbols(symbol_shapes(args.resources), pairs)

    if not args.no_render:
        os.makedirs(args.out, exist_ok=True)
        shot = os.path.join(args.out, "battle_normal.png")
        render(args.binary, shot, args.level, args.at, args.seed)
        img = Image.open(shot).convert("RGB")
        for kind in KINDS[1:]:
            lut_image(img, kind).save(os.path.join(args.out, f"battle_{kind}.png"))
        swatches(battle.COLOURS, os.path.join(args.out, "palette.png"))
        print(f"pictures in {os.path.relpath(args.out, REPO)}")

    for p in problems:
        print("PROBLEM", p)
    print("symbols: " + ("every colour apart" if not problems else f"{len(problems)} problem(s)"))
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
