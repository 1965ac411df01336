#!/usr/bin/env python3
"""Text contrast over the screenshots: finds each visible text of a screen's window prefab in its
picture, takes the pixels of the glyphs' fill and those just around them (outline or background),
and reports the contrast ratio of their luminances; text below 4.5:1 fails, an icon glyph below 3:1.

Needs Pillow (Debian: apt-get install -y python3-pil). Run after scripts/screens:
python3 tools/access/text_contrast.py        exit 0 when every measured text reaches 4.5:1
"""
import json
import os
import sys

from PIL import Image

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
REFERENCE_WIDTH = 750.0
MIN_RATIO = 4.5
# Icon glyphs are graphics, not words: they need the non-text 3:1.
MIN_ICON_RATIO = 3.0
# Which window's texts each screenshot shows.
SCREENS = {
    "main.png": ["MainWindow"],
    "battle_early.png": ["BattleWindow"],
    "battle_busy.png": ["BattleWindow"],
    "tutorial.png": ["BattleWindow"],
    "settings.png": ["SettingWindow"],
    "win.png": ["WinWindow"],
    "win_first.png": ["WinWindow"],
    "continue.png": ["ContinueWindow"],
    "loading.png": ["LoadingWindow"],
    "tip.png": ["BattleWindow", "QvMsgTipWindow"],
    "city.png": ["CityWindow"],
}
# A pixel within this distance (RGB) of the text's colour belongs to the glyphs.
FILL_TOLERANCE = 40


def hex_rgb(h):
    h = h.lstrip("#")
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


def luminance(rgb):
    def lin(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(float(v)) for v in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def ratio(a, b):
    hi, lo = max(a, b), min(a, b)
    return (hi + 0.05) / (lo + 0.05)


def child_rect(parent, t):
    """A child's rect (x0, y0, x1, y1, reference units, y up) inside its parent's, as the UI lays it out."""
    px0, py0, px1, py1 = parent
    amin = t.get("anchorMin", t.get("anchor", [0.5, 0.5]))
    amax = t.get("anchorMax", t.get("anchor", [0.5, 0.5]))
    pos = t.get("anchoredPosition", [0, 0])
    size = t.get("size", [100, 100])
    pivot = t.get("pivot", [0.5, 0.5])
    out = []
    for axis, (p0, p1) in enumerate(((px0, px1), (py0, py1))):
        a0 = p0 + (p1 - p0) * amin[axis]
        a1 = p0 + (p1 - p0) * amax[axis]
        length = (a1 - a0) + size[axis]
        start = a0 + (a1 - a0) * pivot[axis] + pos[axis] - length * pivot[axis]
        out.append((start, start + length))
    return out[0][0], out[1][0], out[0][1], out[1][1]


def texts(node, rect, active=True):
    """Visible texts of a prefab tree: (path, rect, component)."""
    active = active and node.get("active", True)
    if not active:
        return
    r = child_rect(rect, node["transform"]) if "transform" in node else rect
    for c in node.get("components", []):
        if c.get("type") == "Text" and str(c.get("text", "")).strip():
            yield node["name"], r, c
    for ch in node.get("children", []):
        for hit in texts(ch, r, active):
            yield (node["name"] + "/" + hit[0],) + hit[1:]


def measure(img, rect, colour, scale):
    """Contrast of the glyph fill against the pixels bordering it, or None when no glyph shows."""
    w, h = img.size
    x0, y0, x1, y1 = rect
    box = (max(0, int(x0 * scale)), max(0, int(h - y1 * scale)), min(w, int(x1 * scale) + 1), min(h, int(h - y0 * scale) + 1))
    if box[2] - box[0] < 3 or box[3] - box[1] < 3:
        return None
    crop = img.crop(box)
    cw, ch = crop.size
    px = crop.load()
    target = hex_rgb(colour)

    def is_fill(x, y):
        return sum(abs(a - b) for a, b in zip(px[x, y], target)) <= FILL_TOLERANCE

    fill, edge = [], []
    for y in range(1, ch - 1):
        for x in range(1, cw - 1):
            if is_fill(x, y):
                fill.append(px[x, y])
                continue
            # A pixel two steps from a glyph pixel is the glyph's surround (past the anti-aliased rim).
            if any(0 <= x + dx < cw and 0 <= y + dy < ch and is_fill(x + dx, y + dy)
                   for dx, dy in ((2, 0), (-2, 0), (0, 2), (0, -2))):
                edge.append(px[x, y])
    if len(fill) < 12 or len(edge) < 12:
        return None
    fl = sorted(luminance(p) for p in fill)[len(fill) // 2]
    el = sorted(luminance(p) for p in edge)[len(edge) // 2]
    return ratio(fl, el)


def main():
    shots = os.path.join(REPO, "docs", "screens")
    failures, measured = 0, 0
    for shot, windows in SCREENS.items():
        path = os.path.join(shots, shot)
        if not os.path.exists(path):
            continue
        img = Image.open(path).convert("RGB")
        scale = img.size[0] / REFERENCE_WIDTH
        screen = (0.0, 0.0, REFERENCE_WIDTH, img.size[1] / scale)
        for win in windows:
            with open(os.path.join(REPO, "resources", "ui", f"Win_{win}.prefab.json"), encoding="utf-8") as f:
                prefab = json.load(f)
            for name, rect, c in texts(prefab, screen):
                r = measure(img, rect, c.get("color", "#FFFFFF"), scale)
                if r is None:
                    continue
                measured += 1
                ok = r >= (MIN_ICON_RATIO if name.endswith("/Icon") else MIN_RATIO)
                failures += not ok
                print(f"{'ok  ' if ok else 'FAIL'} {r:5.1f}:1  {shot:15s} {name}  \"{c['text']}\"")
    print(f"{measured} texts measured, {failures} below their minimum")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
