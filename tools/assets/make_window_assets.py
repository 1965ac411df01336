#!/usr/bin/env python3
"""Writes the game's window prefabs (loading, main, battle with its skill panel, continue, win, the
screen transition, the tip, quit, pause, settings, the advertisement panel) and the animator
controllers of the transition, the tip, the win confetti and the advertisement's card, all in the
shared screen style of ui_kit.

Groups: the screens that replace each other (loading, main, battle, win) share group 1, the continue
window is 2 and the small dialogs 3, so a screen change closes what belongs to the old screen. The
transition (5), the tip (6) and the advertisement panel (7) lie outside the groups 0-4 a game-state
change closes, on the two top canvases; the panel brings a canvas of its own above both.

Run from anywhere: python3 tools/assets/make_window_assets.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import ui_kit as ui  # noqa: E402
import make_guide_assets as guide  # noqa: E402  (the tutorial's hand)

rect, stretch, node, comp, label = ui.rect, ui.stretch, ui.node, ui.comp, ui.label

GROUP_SCREEN = 1
GROUP_CONTINUE = 2
GROUP_DIALOG = 3
GROUP_TRANSITION = 5
GROUP_TIP = 6
GROUP_AD = 7
AD_SORTING_ORDER = 35  # above the transition's canvas, below the tap sparks

SKY_TOP = "#6EC3F5"
SKY_LOW = "#BFE7FF"
HILL = "#8ACB5C"
HILL_DARK = "#6FB447"
GOLD_TEXT = "#FFD23F"
DIAMOND = "#5BD0FF"
DARK = "#10162B"

HOME = "\u2302"     # house
PLAY = "\u25B6"     # play triangle
SWORDS = "\u2694"
STAR = "\u2605"
CLOSE = "\u2715"
GEAR = "\u2699"
BOLT = "\u2726"     # ClearOnce: one burst of arrows
SHUFFLE = "\u21BB"  # Refresh: turn the pile over


def key(t, v):
    return {"time": round(t, 4), "value": round(v, 4)}


def curve(path, prop, keys, interp="linear"):
    return {"path": path, "property": prop, "interpolation": interp, "keys": [key(t, v) for t, v in keys]}


def scale_curves(path, keys, interp="smooth"):
    return [curve(path, "localScale." + a, keys, interp) for a in "xy"]


def logo(name, transform, size=124):
    """The game's name in gold with a thick dark outline, two lines."""
    return node(name, transform, children=[
        node("Line1", rect((0.5, 1), (0, -size * 0.55), (720, size * 1.15)),
             [ui.text("QUIVER", size, GOLD_TEXT, outline_width=size * 0.12)]),
        node("Line2", rect((0.5, 1), (0, -size * 1.55), (720, size * 1.15)),
             [ui.text("KEEP", size, GOLD_TEXT, outline_width=size * 0.12)]),
    ])


def mix(a, b, t):
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02X}" for x, y in zip(ca, cb))


def sky(name="BG", bands=12):
    """A bright backdrop for screens with nothing of the scene behind them: a sky fading to the
    horizon in soft bands, and two hills."""
    steps = [node(f"Sky{i}", {"anchorMin": [0, round(0.3 + 0.7 * i / bands, 4)], "anchorMax": [1, 1],
                               "anchoredPosition": [0, 0], "size": [0, 0]}, [ui.image(mix(SKY_LOW, SKY_TOP, i / (bands - 1)))])
             for i in range(bands)]
    return node(name, stretch(), [ui.image(SKY_LOW, raycast=True)], steps + [
        node("HillBack", rect((0.5, 0), (-260, 120), (1100, 700)), [ui.image(HILL_DARK, radius=350)]),
        node("Hill", rect((0.5, 0), (220, -40), (1200, 720)), [ui.image(HILL, radius=360)]),
    ])


STONE = "#C9C4D6"
STONE_DARK = "#A29CB5"
ROOF = "#F2545B"
DOOR = "#6B4F3A"


def castle(name, bottom=430):
    """A toy castle standing on the hill: keep, two towers with battlements, roofs and a gate."""
    def block(n, x, y, w, h, colour, radius=10):
        return node(n, rect((0.5, 0), (x, y + h / 2), (w, h)), [ui.image(colour, radius=radius)])
    kids = [
        block("Keep", 0, bottom, 260, 190, STONE, 16),
        block("KeepShade", 0, bottom, 260, 34, STONE_DARK, 12),
        block("TowerL", -170, bottom, 110, 270, STONE, 14),
        block("TowerR", 170, bottom, 110, 270, STONE, 14),
        block("RoofL", -170, bottom + 262, 130, 70, ROOF, 30),
        block("RoofR", 170, bottom + 262, 130, 70, ROOF, 30),
        block("Gate", 0, bottom, 84, 110, DOOR, 42),
        block("Flag", 0, bottom + 190, 8, 90, STONE_DARK, 3),
        block("Banner", 28, bottom + 244, 48, 32, ui.BUTTONS["gold"][0], 6),
    ]
    kids += [block(f"Merlon{i}", x, bottom + 190, 38, 36, STONE, 6) for i, x in enumerate((-105, -35, 35, 105))]
    return node(name, stretch(), children=kids)


# ---- loading -------------------------------------------------------------------------------------

def loading_controller():
    # The bar's fill sweeps while the tables load.
    clip = {"loop": True, "length": 1.4, "events": [],
            "curves": [curve("", "localScale.x", [(0, 0.05), (1.2, 1.0), (1.4, 1.0)], "smooth")]}
    return {"parameters": [], "defaultState": "Sweep", "states": [{"name": "Sweep", "clip": clip}], "transitions": []}


def loading_window():
    bar = ui.pill("Bar", rect((0.5, 0), (0, 330), (460, 44)), [
        node("Fill", rect((0, 0.5), (6, 0), (448, 32), pivot=(0, 0.5)),
             [ui.image(ui.BUTTONS["gold"][0], radius=16),
              comp("Animator", controller="ui/Anim/LoadingBar", updateMode="unscaledTime")]),
    ])
    return ui.window("LoadingWindow", ui.window_info("System", GROUP_SCREEN, open_anim="None", close_anim="Alpha", anim_time=0.3), [
        sky(),
        castle("Castle"),
        logo("Logo", rect((0.5, 1), (0, -200), (720, 320), pivot=(0.5, 1))),
        bar,
        label("Text", "Loading...", rect((0.5, 0), (0, 250), (500, 70)), ui.BODY),
    ])


# ---- main ----------------------------------------------------------------------------------------

def main_window():
    bottom = node("Bottom", ui.band(0, 560, pivot_y=0), children=[
        ui.pill("Level", rect((0.5, 0), (0, 350), (320, 88)), [label("Text", "LEVEL 1", stretch(), ui.HEADLINE - 6)]),
        ui.candy_button("btnStart", "PLAY", rect((0.5, 0), (-40, 190), (400, 140)), "green", size=68),
        ui.round_button("btnCity", HOME, rect((0.5, 0), (255, 190), (136, 136)), "gold", children=[
            ui.badge("Tip", "!", active=False),
        ]),
    ])
    return ui.window("MainWindow", ui.window_info("Normal", GROUP_SCREEN, open_anim="Alpha"), [
        node("Title", ui.band(1, 360, pivot_y=1), [comp("SafeAdapt")], [
            logo("Logo", rect((0.5, 1), (0, -40), (720, 300), pivot=(0.5, 1)), 118),
            # Clear of the title's letters, under the notch's safe edge like them.
            ui.round_button("btnSetting", GEAR, rect((1, 1), (-14, -14), (88, 88), pivot=(1, 1)), "blue"),
        ]),
        bottom,
        # The tutorial's hand, small, its fingertip on the city button from below, clear of its icon.
        guide.hand(fingertip=(290, 142), scale=0.55, anchor=(0.5, 0)),
    ])


# ---- battle --------------------------------------------------------------------------------------

def confetti_controller(pieces):
    curves = []
    for i, (x, y, fall) in enumerate(pieces):
        p = f"P{i}"
        curves.append(curve(p, "localPosition.y", [(0, y), (0.25, y + 160), (1.6, y + 160 - fall)], "smooth"))
        curves.append(curve(p, "localPosition.x", [(0, x * 0.2), (0.25, x), (1.6, x * 1.2)], "smooth"))
        curves += scale_curves(p, [(0, 0.2), (0.2, 1.0), (1.3, 1.0), (1.6, 0.0)])
    clip = {"loop": False, "length": 1.6, "events": [], "curves": curves}
    return {"parameters": [], "defaultState": "Burst", "states": [{"name": "Burst", "clip": clip}], "transitions": []}


# No white: a white scrap over the cream panel or a white word reads as a hole in the picture.
CONFETTI_COLOURS = ["#FF5A5F", "#FFC93C", "#4AA8F0", "#6FD34B", "#B36BFF", "#FF8A3D", "#FF7EB6"]


def confetti_pieces():
    pieces = []
    for i in range(28):
        x = ((i * 137) % 700) - 350
        y = -((i * 53) % 180)
        fall = 700 + (i * 71) % 400
        pieces.append((x, y, fall))
    return pieces


def confetti():
    pieces = confetti_pieces()
    kids = []
    for i, (x, y, _) in enumerate(pieces):
        w, h = (22, 34) if i % 2 else (30, 18)
        kids.append(node(f"P{i}", rect((0.5, 0.75), (x * 0.2, y), (w, h)),
                         [ui.image(CONFETTI_COLOURS[i % len(CONFETTI_COLOURS)], radius=5)]))
    return node("ConfettiCannon 1", stretch(), [comp("Animator", controller="ui/Anim/Confetti")], kids, active=False)


def skill_view(name, icon, anchor, pos):
    """One skill: the use button, the count badge (with the advertisement mark) and the lock overlay
    covering the use button so a locked skill cannot be used."""
    return node(name, rect(anchor, pos, (160, 160)), children=[
        ui.round_button("btnUse", icon, rect((0.5, 0.5), (0, 0), (150, 150)), "gold", icon_size=74),
        node("count", rect((1, 1), (-18, -18), (60, 60)),
             [ui.image(ui.RED, radius=30, outline=4, outline_color=ui.WHITE)], [
                 label("Text", "2", stretch(), ui.SMALL + 2),
                 node("AddIcon", stretch(-6, -6, -6, -6), [ui.image("#2A6DB5", radius=36, outline=4, outline_color=ui.WHITE)],
                      [label("Text", "AD", stretch(), 24)], active=False),
             ]),
        node("Unlock", rect((0.5, 0.5), (0, 6), (128, 128)),
             [ui.image("#2B2140", alpha=0.85, raycast=True, radius=64), comp("Button", pressedScale=0.95)], [
                 label("Caption", "Unlocks", rect((0.5, 0.5), (0, 18), (150, 40)), 24, "#D9D2E6"),
                 label("Text", "Level 2", rect((0.5, 0.5), (0, -18), (150, 44)), 30),
             ]),
    ])


def battle_window():
    top = ui.safe_top([
        ui.round_button("Home", HOME, rect((0, 1), (84, -84), (104, 104)), "blue", icon_size=54),
        ui.pill("LV", rect((0.5, 1), (0, -72), (300, 84)), [label("Text", "Level 1", stretch(), 44)]),
        ui.pill("Residue", rect((0.5, 1), (0, -158), (220, 64)), [
            label("Icon", SWORDS, rect((0, 0.5), (44, 0), (60, 60)), 36),
            node("txtCount", stretch(left=64, right=18), [ui.text("0", 38, align="MiddleCenter")]),
        ]),
    ], height=240)
    skills = node("Skill", ui.band(0, 190, pos_y=36, pivot_y=0), children=[
        skill_view("ClearOnce", BOLT, (0, 0.5), (110, 0)),
        skill_view("Refresh", SHUFFLE, (1, 0.5), (-110, 0)),
    ])
    return ui.window("BattleWindow", ui.window_info("Normal", GROUP_SCREEN, open_anim="Alpha", anim_time=0.2), [
        node("Hit", stretch(), [ui.image("#FF2A2A", alpha=0.0)]),
        top,
        skills,
        # The streak's count, shown a moment under the top bar.
        node("Streak", rect((0.5, 1), (0, -300), (420, 110)), [ui.text("", 76, color="#FFD54F")], active=False),
        confetti(),
        ui.blocker("Mask", active=False),
    ])


# ---- continue and win ----------------------------------------------------------------------------

def continue_window():
    bg = ui.panel("BG", rect((0.5, 0.5), (0, 40), (620, 560)), [
        ui.ribbon("Title", "DEFEATED", rect((0.5, 1), (0, 0), (460, 108))),
        ui.ink_label("Desc", "Watch an ad: one more archer, half the walls back",
                     rect((0.5, 1), (0, -175), (540, 130)), 36),
        ui.candy_button("btnAds", "REVIVE", rect((0.5, 0), (0, 215), (460, 140)), "green", size=56, icon=PLAY),
        ui.candy_button("btnRE", "Replay", rect((0.5, 0), (0, 80), (300, 100)), "blue", size=44),
    ])
    return ui.window("ContinueWindow", ui.window_info("Modal", GROUP_CONTINUE, mask=True), [bg])


def win_window():
    stars = node("Stars", rect((0.5, 1), (0, -165), (420, 120)), children=[
        label(f"Star{i}", STAR, rect((0.5, 0.5), (x, y), (130, 130)), s, "#FFC93C")
        for i, (x, y, s) in enumerate([(-130, -8, 100), (0, 8, 124), (130, -8, 100)])
    ])
    bg = ui.panel("BG", rect((0.5, 0.5), (0, 60), (620, 600)), [
        ui.ribbon("Title", "VICTORY!", rect((0.5, 1), (0, 0), (480, 112))),
        stars,
        ui.well("CoinBg", rect((0.5, 1), (0, -300), (340, 104)), [
            label("Icon", "\u25C6", rect((0, 0.5), (62, 0), (80, 80)), 64, DIAMOND),
            node("txtGain", stretch(left=100, right=24), [ui.text("220", 54, ui.INK, outline=False, shadow=False)]),
        ]),
        ui.candy_button("btnAD", "x2", rect((0.5, 0), (-142, 112), (260, 130)), "blue", size=52, icon=PLAY),
        ui.candy_button("btnNext", "NEXT", rect((0.5, 0), (142, 112), (260, 130)), "green", size=52),
        # In the buttons' place while the first tutorial leads to the city instead.
        node("Hint", rect((0.5, 0), (0, 120), (520, 150)), children=[
            ui.ink_label("Text", "Spend your diamonds in the city!", stretch(), 40),
        ], active=False),
    ])
    city = ui.round_button("btnCity", HOME, rect((0, 0), (29.5, 70), (140, 140), pivot=(0, 0)), "gold", children=[
        ui.badge("Tip", "!", active=False),
    ])
    return ui.window("WinWindow", ui.window_info("Modal", GROUP_SCREEN, mask=True), [
        bg,
        city,
        guide.hand(fingertip=(138, 100), scale=0.55),
        confetti(),  # over the panel; its pieces take no taps
    ])


# ---- transition and tip --------------------------------------------------------------------------

DARK_TIME = 0.35


def world_mask_controller():
    dark = {"loop": False, "length": DARK_TIME, "events": [{"time": DARK_TIME, "function": "DarkDown"}],
            "curves": [curve("", "alpha", [(0, 0), (DARK_TIME, 1)])]}
    # Stays dark until the scene side says it is ready.
    hold = {"loop": True, "length": 1.0, "events": [], "curves": [curve("", "alpha", [(0, 1), (1, 1)])]}
    bright = {"loop": False, "length": DARK_TIME, "events": [{"time": DARK_TIME, "function": "DarkOver"}],
              "curves": [curve("", "alpha", [(0, 1), (DARK_TIME, 0)])]}
    return {
        "parameters": [{"name": "Disable", "type": "trigger"}],
        "defaultState": "Dark",
        "states": [{"name": "Dark", "clip": dark}, {"name": "Hold", "clip": hold}, {"name": "Disable", "clip": bright}],
        "transitions": [
            {"from": "Dark", "to": "Hold", "exitTime": 1.0, "conditions": []},
            {"from": "Any", "to": "Disable", "conditions": [{"parameter": "Disable", "mode": "if"}]},
        ],
    }


def world_mask_window():
    return ui.window("WorldMaskWindow", ui.window_info("System", GROUP_TRANSITION, open_anim="None"), [
        ui.blocker("Mask"),
        node("LevelUp", stretch(), [ui.image(DARK, alpha=0.0),
                                    comp("Animator", controller="ui/Anim/WorldMask", updateMode="unscaledTime"),
                                    comp("AnimEventMgr")]),
    ])


def msg_tip_controller():
    show = {"loop": False, "length": 0.22, "events": [],
            "curves": scale_curves("", [(0, 0.6), (0.14, 1.06), (0.22, 1.0)])}
    close = {"loop": False, "length": 0.3, "events": [], "curves": scale_curves("", [(0, 1.0), (0.08, 1.05), (0.3, 0.0)])}
    return {
        "parameters": [{"name": "Close", "type": "trigger"}],
        "defaultState": "Show",
        "states": [{"name": "Show", "clip": show}, {"name": "Hide", "clip": close}],
        "transitions": [{"from": "Any", "to": "Hide", "conditions": [{"parameter": "Close", "mode": "if"}]}],
    }


def msg_tip_window():
    bg = node("imgBG", rect((0.5, 0.5), (0, 180), (620, 120)),
              [ui.image(ui.PILL, alpha=0.86, radius=60, shadow=20, shadow_offset=(0, -8)),
               comp("Animator", controller="ui/Anim/MsgTip")], [
                  node("txtTitle", stretch(left=40, right=110), [ui.text("No Ad Ready!", 38, wrap=True)]),
              ])
    close = node("btnClose", rect((0.5, 0.5), (245, 180), (96, 96)), [ui.image("#000000", alpha=0.0, raycast=True),
                                                                     comp("Button", pressedScale=0.9)], [
        node("Face", rect((0.5, 0.5), (0, 0), (60, 60)), [ui.image("#FFFFFF", alpha=0.22, radius=30)]),
        label("Icon", CLOSE, stretch(), 34),
    ])
    return ui.window("QvMsgTipWindow", ui.window_info("Tips", GROUP_TIP, open_anim="Alpha", anim_time=0.15), [bg, close])


# ---- advertisement -------------------------------------------------------------------------------

AD_LOOP = 4.0
# Houses that go up around the castle on the card, left to right: (x, bottom, width, height, roof).
AD_HOUSES = [(-235, 150, 96, 84, "#4AA8F0"), (-130, 118, 104, 96, "#FFC93C"),
             (140, 118, 104, 96, "#6FD34B"), (240, 150, 96, 84, "#B36BFF")]
AD_POP = [0.35, 0.95, 1.55, 2.15]  # when each house pops up in the loop


def ad_card_controller():
    """The card's loop: the houses pop up one after another, each throws a diamond into the counter,
    the sun glows; the houses sink back just before the loop starts over."""
    curves = scale_curves("Halo", [(0, 1.0), (AD_LOOP / 2, 1.15), (AD_LOOP, 1.0)])
    for i, t in enumerate(AD_POP):
        h = f"House{i}"
        curves += scale_curves(h, [(0, 0), (t, 0), (t + 0.16, 1.18), (t + 0.3, 1.0), (AD_LOOP - 0.3, 1.0), (AD_LOOP, 0)])
        g = f"Gem{i}"
        curves.append(curve(g, "localPosition.y", [(0, 0), (t + 0.2, 0), (t + 0.9, 110), (AD_LOOP, 110)], "smooth"))
        curves.append(curve(g, "alpha", [(0, 0), (t + 0.2, 0), (t + 0.3, 1), (t + 0.8, 1), (t + 1.0, 0), (AD_LOOP, 0)]))
    # The counter bumps as each diamond lands in it.
    bumps = [(0, 1.0)]
    for t in AD_POP:
        bumps += [(t + 0.9, 1.0), (t + 1.0, 1.14), (t + 1.15, 1.0)]
    curves += scale_curves("Gems", bumps, "linear")
    clip = {"loop": True, "length": AD_LOOP, "events": [], "curves": curves}
    return {"parameters": [], "defaultState": "Loop", "states": [{"name": "Loop", "clip": clip}], "transitions": []}


def ad_house(i, x, bottom, w, h, roof):
    body = ui.node("Body", rect((0.5, 0), (0, h / 2), (w, h)), [ui.image("#FFF1D6", radius=12, outline=4, outline_color=INK_SOFT)])
    return node(f"House{i}", rect((0.5, 0), (x, bottom), (w, h + 60), pivot=(0.5, 0)), children=[
        body,
        node("Roof", rect((0.5, 0), (0, h + 18), (w + 26, 56)), [ui.image(roof, radius=26, outline=4, outline_color=INK_SOFT)]),
        node("Door", rect((0.5, 0), (0, 24), (30, 46)), [ui.image(DOOR, radius=14)]),
        node("Window", rect((0.5, 0), (0, h - 26), (26, 22)), [ui.image(SKY_TOP, radius=6)]),
    ])


INK_SOFT = "#5A4A6E"


def ad_scene():
    """A castle on its island in a summer sky, houses going up round it and diamonds flying."""
    kids = [
        node("Sky", stretch(), [ui.image(SKY_TOP, radius=30)]),
        node("Haze", {"anchorMin": [0, 0], "anchorMax": [1, 0.55], "anchoredPosition": [0, 0], "size": [0, 0]},
             [ui.image(SKY_LOW, radius=30)]),
        node("Halo", rect((1, 1), (-92, -86), (170, 170)), [ui.image("#FFFFFF", alpha=0.35, radius=85)]),
        node("Sun", rect((1, 1), (-92, -86), (110, 110)), [ui.image("#FFD84A", radius=55)]),
        node("Cloud", rect((0, 1), (150, -120), (190, 64)), [ui.image(WHITE_SOFT, radius=32)]),
        node("Cloud2", rect((0, 1), (330, -70), (130, 48)), [ui.image(WHITE_SOFT, radius=24)]),
        node("Sea", rect((0.5, 0), (0, 40), (640, 120)), [ui.image("#4FB6E8", radius=60)]),
        node("Island", rect((0.5, 0), (0, 110), (600, 150)), [ui.image(HILL, radius=75)], [
            node("Shade", rect((0.5, 0), (0, 30), (560, 40)), [ui.image(HILL_DARK, radius=20)]),
        ]),
        node("Castle", rect((0.5, 0), (0, -75), (750, 1000)), children=castle("Keep", bottom=400)["children"]),
    ]
    castle_node = kids[-1]
    castle_node["transform"]["pivot"] = [0.5, 0]
    castle_node["transform"]["scale"] = [0.6, 0.6, 1]
    kids += [ad_house(i, *hse) for i, hse in enumerate(AD_HOUSES)]
    kids += [label(f"Gem{i}", "\u25C6", rect((0.5, 0), (x, bottom + h + 70), (70, 70)), 58, DIAMOND)
             for i, (x, bottom, _, h, _) in enumerate(AD_HOUSES)]
    kids.append(ui.pill("Gems", rect((0, 1), (118, -56), (200, 76)), [
        label("Icon", "\u25C6", rect((0, 0.5), (42, 0), (60, 60)), 46, DIAMOND),
        label("txtGems", "0", stretch(left=70, right=14), 44),
    ]))
    return node("Scene", rect((0.5, 1), (0, -92), (620, 560), pivot=(0.5, 1)),
                [comp("Animator", controller="ui/Anim/AdCard", updateMode="unscaledTime")], kids)


WHITE_SOFT = "#F4FBFF"


def ad_window():
    top = ui.safe_top([
        ui.pill("Tag", rect((0, 0.5), (84, 0), (120, 64)), [label("Text", "AD", stretch(), 36, GOLD_TEXT)], alpha=0.9),
        ui.pill("Timer", rect((1, 0.5), (-176, 0), (300, 84)), [label("Text", "Reward in 5", stretch(), 38)], alpha=0.9),
        ui.round_button("btnClose", CLOSE, rect((1, 0.5), (-82, 0), (112, 112)), "red", active=False),
    ], height=170)
    card = ui.panel("Card", rect((0.5, 0.5), (0, 10), (680, 900)), [
        ad_scene(),
        ui.ribbon("Title", "CASTLE CITY", rect((0.5, 1), (0, 0), (470, 108)), size=56),
        ui.ink_label("Headline", "Build houses that earn diamonds while you play!",
                     rect((0.5, 0), (0, 185), (600, 120)), 42),
        ui.well("Hint", rect((0.5, 0), (0, 70), (520, 80)), [
            ui.ink_label("Text", "Win a level, then tap \u2302", stretch(), 34),
        ]),
    ])
    progress = node("Progress", rect((0.5, 0), (0, 120), (560, 40)),
                    [ui.image(ui.PILL, radius=20, outline=4, outline_color="#D9D2E6")], [
        node("Fill", stretch(7, 7, 7, 7), [comp("Image", color=ui.BUTTONS["gold"][0], imageType="Filled",
                                               fillMethod="Horizontal", fillOrigin="Left", fillAmount=0.0)]),
    ])
    footer = label("Footer", "Your reward comes when the ad ends", rect((0.5, 0), (0, 60), (700, 60)), 30, "#D9D2E6")
    info = ui.window_info("System", GROUP_AD, open_anim="Alpha", anim_time=0.2)
    return ui.window("AdWindow", info, [ui.blocker("Blocker", alpha=0.9, color=DARK), top, card, progress, footer],
                     extra_components=[comp("Canvas", overrideSorting=True, sortingOrder=AD_SORTING_ORDER),
                                       comp("QvGraphicRaycaster")])


# ---- small dialogs -------------------------------------------------------------------------------

def dialog(class_name, title, body, size, buttons=(), close=False):
    w, h = size
    kids = [ui.ribbon("Title", title, rect((0.5, 1), (0, 0), (min(480, w - 100), 108)))]
    if close:
        # A visible way out beside the outside tap, on the panel's corner.
        kids.append(ui.round_button("btnClose", CLOSE, rect((1, 1), (18, 18), (88, 88), pivot=(1, 1)), "red"))
    if body is not None:
        kids.append(body)
    kids += list(buttons)
    return ui.window(class_name, ui.window_info("Modal", GROUP_DIALOG, mask=True, close_on_empty=True),
                     [ui.panel("BG", rect((0.5, 0.5), (0, 40), size), kids)])


def quit_window():
    return dialog("QuitWindow", "LEAVE?", ui.ink_label("Desc", "Leave this level? Its progress will be lost.",
                                                        rect((0.5, 1), (0, -175), (520, 130)), 36), (600, 480), [
        ui.candy_button("btnBack", "LEAVE", rect((0.5, 0), (-140, 90), (250, 120)), "red", size=46),
        ui.candy_button("btnClose", "STAY", rect((0.5, 0), (140, 90), (250, 120)), "green", size=46),
    ])


def pause_window():
    return dialog("PauseWindow", "PAUSED", ui.ink_label("Desc", "Tap outside to go on",
                                                         rect((0.5, 0.5), (0, -30), (480, 100)), 38), (560, 360))


def setting_row(name, text, y):
    """A switch the player flips: green ON, grey OFF (the window paints it)."""
    state = [ui.image(ui.BUTTONS["green"][0], radius=32, raycast=True), comp("Button", pressedScale=0.9)]
    return ui.well(name, rect((0.5, 1), (0, y), (500, 96)), [
        ui.ink_label("Text", text, rect((0, 0.5), (40, 0), (300, 70), pivot=(0, 0.5)), 38, align="MiddleLeft"),
        # A switch is a finger's size.
        node("State", rect((1, 0.5), (-80, 0), (140, 88)), state, [label("Text", "ON", stretch(), 32)]),
    ])


def setting_window():
    rows = node("Rows", stretch(), children=[setting_row("Sound", "Sound", -180), setting_row("Music", "Music", -296),
                                             setting_row("Vibration", "Vibration", -412),
                                             setting_row("Effects", "Shake & flash", -528)])
    return dialog("SettingWindow", "SETTINGS", rows, (600, 636), close=True)


WINDOWS = [loading_window, main_window, battle_window, continue_window, win_window, world_mask_window,
           msg_tip_window, quit_window, pause_window, setting_window, ad_window]
CONTROLLERS = {
    "ui/Anim/WorldMask": world_mask_controller,
    "ui/Anim/MsgTip": msg_tip_controller,
    "ui/Anim/LoadingBar": loading_controller,
    "ui/Anim/Confetti": lambda: confetti_controller(confetti_pieces()),
    "ui/Anim/AdCard": ad_card_controller,
}


def main():
    for make in WINDOWS:
        data = make()
        ui.write_prefab("ui/" + data["name"], data)
    for path, make in CONTROLLERS.items():
        ui.write_json(path, ".controller.json", make())


if __name__ == "__main__":
    main()
