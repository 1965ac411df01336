#!/usr/bin/env python3
"""Text contrast over the screenshots: for every text a picture shows (the list the game wrote
beside it with --text-areas, in docs/screens/texts), takes the pixels of the glyphs' fill and those
just around them (outline or background), and reports the contrast ratio of their luminances; text
below 4.5:1 fails, an icon glyph below 3:1. Only the windows in front are judged: texts under a
modal window's dimming are not in use.

Needs Pillow (Debian: apt-get install -y python3-pil). Run after scripts/screens:
python3 tools/access/text_contrast.py        exit 0 when every measured text reaches its minimum
"""
import json
import os
import sys

from PIL import Image

REPO = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
MIN_RATIO = 4.5
# Icon glyphs are graphics, not words: they need the non-text 3:1.
MIN_ICON_RATIO = 3.0
# The windows in front on each screenshot (a text's path names its window).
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
    "city_all.png": ["CityWindow"],
    "ad.png": ["AdWindow"],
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


def glyph_pixels(match, w, h):
    """The pixels of the text's colour that belong to its glyphs: patches that run into the box's
    border are something drawn around the text (a badge's ring, a panel's edge), not letters. When
    every patch does (a text filling its box), all of them count."""
    seen = [[False] * w for _ in range(h)]
    keep = [[False] * w for _ in range(h)]
    kept = 0
    for sy in range(h):
        for sx in range(w):
            if not match[sy][sx] or seen[sy][sx]:
                continue
            patch, stack, touches = [], [(sx, sy)], False
            seen[sy][sx] = True
            while stack:
                x, y = stack.pop()
                patch.append((x, y))
                touches = touches or x <= 1 or y <= 1 or x >= w - 2 or y >= h - 2
                for nx, ny in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                    if 0 <= nx < w and 0 <= ny < h and match[ny][nx] and not seen[ny][nx]:
                        seen[ny][nx] = True
                        stack.append((nx, ny))
            if not touches:
                kept += len(patch)
                for x, y in patch:
                    keep[y][x] = True
    return keep if kept else match


def measure(img, rect, colour, outline=0.0):
    """Contrast of the glyph fill against the pixels bordering it, or None when no glyph shows.
    The border is looked for two pixels out (past the anti-aliased rim), or in the middle of an
    outline wider than that, which is what the glyph is seen against."""
    w, h = img.size
    x0, y0, x1, y1 = rect
    box = (max(0, int(x0)), max(0, int(y0)), min(w, int(x1) + 1), min(h, int(y1) + 1))
    if box[2] - box[0] < 3 or box[3] - box[1] < 3:
        return None
    crop = img.crop(box)
    cw, ch = crop.size
    px = crop.load()
    target = hex_rgb(colour)

    colour_match = [[sum(abs(a - b) for a, b in zip(px[x, y], target)) <= FILL_TOLERANCE for x in range(cw)]
                    for y in range(ch)]
    glyph = glyph_pixels(colour_match, cw, ch)

    step = max(2, min(4, int(round(outline))))
    fill, edge = [], []
    for y in range(1, ch - 1):
        for x in range(1, cw - 1):
            if glyph[y][x]:
                fill.append(px[x, y])
                continue
            if colour_match[y][x]:
                continue
            if any(0 <= x + dx < cw and 0 <= y + dy < ch and glyph[y + dy][x + dx]
                   for dx, dy in ((step, 0), (-step, 0), (0, step), (0, -step))):
                edge.append(px[x, y])
    if len(fill) < 12 or len(edge) < 12:
        return None
    fl = sorted(luminance(p) for p in fill)[len(fill) // 2]
    el = sorted(luminance(p) for p in edge)[len(edge) // 2]
    return ratio(fl, el)


def is_icon(name, text):
    return name.endswith("/Icon") or (len(text) == 1 and not text.isalnum())


def main():
    shots = os.path.join(REPO, "docs", "screens")
    failures, measured = 0, 0
    for shot, windows in SCREENS.items():
        path = os.path.join(shots, shot)
        areas = os.path.join(shots, "texts", shot.replace(".png", ".json"))
        if not os.path.exists(path) or not os.path.exists(areas):
            print(f"--   {shot}: no picture or text list (run scripts/screens)")
            continue
        img = Image.open(path).convert("RGB")
        with open(areas, encoding="utf-8") as f:
            texts = json.load(f)
        for t in texts:
            name = t["path"]
            if not any(f"/{w}/" in name or name.startswith(w + "/") or f"/Win_{w}/" in name for w in windows):
                continue
            r = measure(img, t["box"], t["color"], t.get("outline", 0.0))
            if r is None:
                continue
            measured += 1
            label = name.split("/Root/", 1)[-1]
            ok = r >= (MIN_ICON_RATIO if is_icon(name, t["text"]) else MIN_RATIO)
            failures += not ok
            print(f"{'ok  ' if ok else 'FAIL'} {r:5.1f}:1  {shot:16s} {label}  \"{t['text']}\"")
    print(f"{measured} texts measured, {failures} below their minimum")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
