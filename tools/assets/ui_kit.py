#!/usr/bin/env python3
"""The game's screen style as prefab-building helpers: rects, outlined texts, cream panels, candy
buttons, counter pills, title ribbons, badges and the window root with its settings. Every window
generator builds on these so all screens share one look.

Units are the canvas's reference units (750 wide, 1334 tall in portrait); +y is up. Every helper
returns a plain prefab node (dict) that can be nested in `children` of another; nothing is written
until `write_prefab`.

    import ui_kit as ui
    root = ui.window("MainWindow", ui.window_info(group=1, open_anim="ScaleAndAlpha"), [
        ui.candy_button("btnStart", "PLAY", ui.rect(anchor=(0.5, 0), pos=(0, 260), size=(420, 130))),
    ])
    ui.write_prefab("ui/Win_MainWindow", root)
"""
import json
import os

REF_W, REF_H = 750, 1334
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "resources")

# The palette: named colours every screen uses. (face, base) pairs give the candy buttons depth.
WHITE = "#FFFFFF"
INK = "#2B2140"          # outline of texts over the scene, dark text on cream
CREAM = "#FFF6E3"
CREAM_RIM = "#E3C99A"
CREAM_DEEP = "#F3E4C4"   # wells inside a panel (reward box, rows)
PILL = "#141B2D"         # counters: dark, translucent
PILL_ALPHA = 0.62
SHADOW = "#1A1030"
RED = "#F2545B"
BUTTONS = {
    "green": ("#6FD34B", "#3E9A2B"),
    "blue": ("#4AA8F0", "#2A6DB5"),
    "gold": ("#FFC93C", "#D9901A"),
    "red": ("#FF6B6B", "#C2383E"),
    "grey": ("#B9BFCC", "#7E8596"),
}
RIBBON = ("#4AA8F0", "#2A6DB5")

MIN_TOUCH = 88  # smallest side of anything the player taps

# Font sizes by role.
TITLE = 64
HEADLINE = 52
BUTTON = 46
BODY = 36
SMALL = 28


def _r(v):
    return [round(float(x), 3) for x in v]


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(100, 100), pivot=None):
    """A fixed-size rect placed at `pos` from an anchor point of the parent (0..1 each axis)."""
    t = {"anchor": _r(anchor), "anchoredPosition": _r(pos), "size": _r(size)}
    if pivot is not None:
        t["pivot"] = _r(pivot)
    return t


def stretch(left=0, bottom=0, right=0, top=0):
    """A rect filling the parent, inset by the given margins."""
    return {"anchorMin": [0, 0], "anchorMax": [1, 1],
            "anchoredPosition": _r(((left - right) / 2, (bottom - top) / 2)),
            "size": _r((-(left + right), -(bottom + top)))}


def band(anchor_y, height, pos_y=0, pivot_y=None, inset=0):
    """A full-width strip anchored at a height of the parent (0 bottom, 1 top)."""
    t = {"anchorMin": [0, anchor_y], "anchorMax": [1, anchor_y],
         "anchoredPosition": [0, round(pos_y, 3)], "size": [-2 * inset, round(height, 3)]}
    if pivot_y is not None:
        t["pivot"] = [0.5, pivot_y]
    return t


def node(name, transform=None, components=None, children=None, active=True, layer="UI"):
    n = {"name": name, "layer": layer}
    if not active:
        n["active"] = False
    n["transform"] = transform if transform is not None else stretch()
    if components:
        n["components"] = list(components)
    if children:
        n["children"] = [c for c in children if c is not None]
    return n


def comp(kind, **fields):
    return {"type": kind, **fields}


def image(color, alpha=None, raycast=False, radius=None, outline=0, outline_color=None,
          shadow=0, shadow_offset=(0, -8), shadow_color=SHADOW, shadow_alpha=0.35):
    """An Image component: a plain rect, or a rounded one with optional rim and soft shadow."""
    c = comp("Image", color=color, raycastTarget=raycast)
    if alpha is not None:
        c["alpha"] = alpha
    if radius is not None:
        c.update(imageType="Rounded", radius=radius)
        if outline:
            c.update(outlineWidth=outline, outlineColor=outline_color or INK)
        if shadow:
            c.update(shadowBlur=shadow, shadowOffset=_r(shadow_offset),
                     shadowColor=_hex_alpha(shadow_color, shadow_alpha))
    return c


def _hex_alpha(hex_colour, alpha):
    h = hex_colour.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255, 4) for i in (0, 2, 4)] + [alpha]


def text(value, size=BODY, color=WHITE, align="MiddleCenter", outline=True, outline_width=None,
         outline_color=INK, shadow=True, wrap=False):
    """A Text component. Over the scene: white with a dark outline and a drop shadow."""
    c = comp("Text", text=value, fontSize=size, color=color, alignment=align, wrap=wrap)
    if outline:
        c.update(outlineWidth=outline_width if outline_width is not None else max(2.0, size * 0.09),
                 outlineColor=outline_color)
    if shadow:
        c.update(shadowOffset=[0, -max(2, round(size * 0.07))], shadowColor=_hex_alpha(SHADOW, 0.55))
    return c


def label(name, value, transform=None, size=BODY, color=WHITE, align="MiddleCenter", outline=True,
          shadow=True, wrap=False, active=True):
    """An outlined text on its own node."""
    return node(name, transform, [text(value, size, color, align, outline=outline, shadow=shadow, wrap=wrap)],
                active=active)


def ink_label(name, value, transform=None, size=BODY, align="MiddleCenter", wrap=True):
    """Dark text on a cream panel: no outline needed there."""
    return label(name, value, transform, size, INK, align, outline=False, shadow=False, wrap=wrap)


def panel(name, transform, children=None, color=CREAM, rim=CREAM_RIM, radius=44, active=True):
    """The cream card every dialog sits on: darker rim, soft shadow, swallows taps on itself."""
    return node(name, transform, [image(color, raycast=True, radius=radius, outline=8, outline_color=rim,
                                        shadow=28, shadow_offset=(0, -14))], children, active=active)


def well(name, transform, children=None, color=CREAM_DEEP, radius=None):
    """A recessed area inside a panel (reward line, settings row)."""
    h = transform.get("size", [0, 80])[1]
    return node(name, transform, [image(color, radius=radius if radius is not None else min(h / 2, 40))], children)


def ribbon(name, value, transform, colours=RIBBON, size=TITLE):
    """A title ribbon across a panel's top edge: a candy bar with the title on it."""
    face, base = colours
    h = transform["size"][1]
    return node(name, transform, [image(base, radius=h * 0.36, shadow=14, shadow_offset=(0, -8))], [
        node("Face", stretch(top=0, bottom=10), [image(face, radius=h * 0.36)]),
        node("Shine", stretch(left=24, right=24, top=8, bottom=h * 0.55), [image(WHITE, alpha=0.28, radius=h * 0.18)]),
        label("Text", value, stretch(bottom=10), size),
    ])


def candy_button(name, value, transform, colour="green", size=BUTTON, icon=None, icon_size=None,
                 children=None, active=True, radius=None):
    """A candy button: a lighter face over a darker base with a highlight band. The node carries the
    Button, so its path is the button's path; the label is its child "Text"."""
    face, base = BUTTONS[colour]
    w, h = transform["size"]
    assert min(w, h) >= MIN_TOUCH, f"{name}: touch target {w}x{h} below {MIN_TOUCH}"
    r = radius if radius is not None else h * 0.34
    lip = max(8, round(h * 0.1))
    kids = [
        node("Face", stretch(bottom=lip), [image(face, radius=r, outline=3, outline_color=base)]),
        node("Shine", stretch(left=r * 0.6, right=r * 0.6, top=lip * 0.6, bottom=h * 0.58),
             [image(WHITE, alpha=0.32, radius=h * 0.14)]),
    ]
    if icon is not None and value:
        # Icon and label as one centred pair.
        isz = icon_size or size * 1.1
        tw = len(value) * size * 0.62
        gap = size * 0.25
        left = -(isz + gap + tw) / 2
        kids.append(label("Icon", icon, rect((0.5, 0.5), (left + isz / 2, lip / 2), (isz * 1.2, isz * 1.2)), isz))
        kids.append(label("Text", value, rect((0.5, 0.5), (left + isz + gap + tw / 2, lip / 2), (tw + size, h - lip)), size))
    elif icon is not None:
        kids.append(label("Icon", icon, stretch(bottom=lip), icon_size or size))
    else:
        kids.append(label("Text", value, stretch(bottom=lip), size))
    kids += children or []
    return node(name, transform, [image(base, raycast=True, radius=r, shadow=16, shadow_offset=(0, -8)),
                                  comp("Button", pressedScale=0.9)], kids, active=active)


def round_button(name, icon, transform, colour="gold", icon_size=None, children=None, active=True):
    """A round candy button with an icon glyph (skills, city, home)."""
    w, h = transform["size"]
    return candy_button(name, "", transform, colour, icon=icon, icon_size=icon_size or h * 0.46,
                        children=children, active=active, radius=min(w, h) / 2)


def pill(name, transform, children=None, alpha=PILL_ALPHA):
    """A dark translucent counter pill."""
    h = transform["size"][1]
    return node(name, transform, [image(PILL, alpha=alpha, radius=h / 2)], children)


def badge(name, value, anchor=(1, 1), pos=(-8, -8), diameter=52, colour=RED, size=SMALL, active=True):
    """A small round marker on a button's corner ("!" or a count); the text is its child "Text"."""
    return node(name, rect(anchor, pos, (diameter, diameter)),
                [image(colour, radius=diameter / 2, outline=4, outline_color=WHITE)],
                [label("Text", value, stretch(), size)], active=active)


def blocker(name, alpha=0.0, color="#000000", active=True):
    """A full-screen image that swallows taps (input masks, tap-to-close backgrounds)."""
    return node(name, stretch(), [image(color, alpha=alpha, raycast=True)], active=active)


# Window settings, by the names the window framework reads.
WINDOW_TYPES = {"Normal": 0, "Modal": 1, "Tips": 2, "System": 3}
ANIMS = {"None": 0, "Position": 1, "Scale": 2, "Alpha": 3, "ScaleAndAlpha": 4, "Custom": 5}


def window_info(window_type="Normal", group=0, open_anim="ScaleAndAlpha", close_anim=None, anim_time=0.2,
                mask=False, close_on_empty=False, default_pos=None, open_pos=None):
    c = comp("WindowInfo", windowType=WINDOW_TYPES[window_type], openAnimType=ANIMS[open_anim],
             closeAnimType=ANIMS[close_anim or open_anim], animTime=anim_time, closeOnEmpty=close_on_empty,
             mask=mask, group=group)
    if default_pos is not None:
        c["defaultPos"] = _r(default_pos)
    if open_pos is not None:
        c["openPos"] = _r(open_pos)
    return c


def window(class_name, info, children, extra_components=None, root_components=None):
    """A window prefab: the "Win_<class>" root with its window component, settings and alpha group,
    over a full-screen "Root" that holds the content."""
    comps = [comp(class_name), info, comp("CanvasGroup")] + list(extra_components or [])
    return node("Win_" + class_name, stretch(), comps, [node("Root", stretch(), root_components, children)])


def safe_top(children, height=200, name="Top"):
    """A strip along the top edge for counters, moved down on notched screens by SafeAdapt."""
    return node(name, band(1, height, pivot_y=1), [comp("SafeAdapt")], children)


def write_prefab(resource_path, data):
    """Writes `data` to resources/<resource_path>.prefab.json."""
    path = os.path.join(ROOT, resource_path + ".prefab.json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
    return path


def write_json(resource_path, suffix, data):
    """Writes another resource kind (".controller.json", ".anim.json") beside the prefabs."""
    path = os.path.join(ROOT, resource_path + suffix)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")
    return path
