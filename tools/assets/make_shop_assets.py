#!/usr/bin/env python3
"""Writes the shop and sign-in window prefabs in the shared screen style of ui_kit.

Both are dialogs over the current screen (group 3, like the other small dialogs): a cream card with
a title ribbon, a round close button and a list whose hidden template entry the window copies once
per item or day, in a grid laid out by the window (the template's rect is the first cell).

Run from anywhere: python3 tools/assets/make_shop_assets.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import ui_kit as ui  # noqa: E402

rect, stretch, node, label = ui.rect, ui.stretch, ui.node, ui.label

GROUP_DIALOG = 3
CLOSE = "\u2715"
CHECK = "\u2714"
COIN = "\u25CF"
GOLD_TEXT = "#F2A900"

# Cells as the windows lay them out: columns and gaps match ShopWindow and SignWindow.
DAY_CELL = (140, 210)
DAY_GAP = 16
DAY_COLUMNS = 4
ITEM_CELL = (290, 200)
ITEM_GAP = 20
ITEM_COLUMNS = 2


def grid_origin(cell, gap, columns, top):
    """Top-left cell of a grid centred in its panel, as an anchored position from the top-left."""
    width = columns * cell[0] + (columns - 1) * gap
    return rect((0, 1), (0, -top), cell, pivot=(0, 1)), width


def close_button():
    return ui.round_button("btnClose", CLOSE, rect((1, 1), (-20, -20), (96, 96)), "red", icon_size=40)


def card(class_name, title, size, list_node):
    bg = ui.panel("BG", rect((0.5, 0.5), (0, 20), size), [
        ui.ribbon("Title", title, rect((0.5, 1), (0, 20), (min(480, size[0] - 120), 108))),
        close_button(),
        list_node,
    ])
    return ui.window(class_name, ui.window_info("Modal", GROUP_DIALOG, mask=True, close_on_empty=True), [bg])


# ---- sign-in ---------------------------------------------------------------------------------------

def day_entry():
    w, h = DAY_CELL
    cell, _ = grid_origin(DAY_CELL, DAY_GAP, DAY_COLUMNS, 0)
    return node("dayPrefab", cell, [ui.image(ui.CREAM_DEEP, radius=26, outline=4, outline_color=ui.CREAM_RIM)], [
        ui.ink_label("txtDay", "Day 1", rect((0.5, 1), (0, -26), (w - 16, 40)), ui.SMALL, wrap=False),
        label("Coin", COIN, rect((0.5, 1), (-44, -80), (40, 40)), 36, GOLD_TEXT),
        node("txtReward", rect((0.5, 1), (16, -80), (84, 44)),
             [ui.text("100", ui.BODY, ui.INK, align="MiddleLeft", outline=False, shadow=False)]),
        ui.candy_button("btnCanGet", "Claim", rect((0.5, 0), (0, 56), (w - 20, 88)), "green", size=30),
        ui.candy_button("btnLock", "Locked", rect((0.5, 0), (0, 56), (w - 20, 88)), "grey", size=28),
        node("imgGet", rect((0.5, 0), (0, 56), (88, 88)),
             [ui.image(ui.BUTTONS["green"][1], radius=44, outline=4, outline_color=ui.WHITE)],
             [label("Text", CHECK, stretch(), 48)]),
    ], active=False)


def sign_window():
    size = (680, 660)
    _, width = grid_origin(DAY_CELL, DAY_GAP, DAY_COLUMNS, 0)
    inset = (size[0] - width) / 2
    panel_day = node("panelDay", stretch(left=inset, right=inset, top=130, bottom=40), children=[day_entry()])
    return card("SignWindow", "DAILY GIFT", size, panel_day)


# ---- shop ------------------------------------------------------------------------------------------

def item_entry():
    w, h = ITEM_CELL
    cell, _ = grid_origin(ITEM_CELL, ITEM_GAP, ITEM_COLUMNS, 0)
    return node("itemPrefab", cell, [
        ui.image(ui.CREAM_DEEP, raycast=True, radius=28, outline=4, outline_color=ui.CREAM_RIM),
        ui.comp("Button", pressedScale=0.95),
    ], [
        ui.ink_label("txtDesc", "Item", rect((0.5, 1), (0, -50), (w - 30, 76)), ui.SMALL),
        node("txtProgress", rect((0.5, 1), (0, -108), (w - 30, 36)),
             [ui.text("0/1", 26, ui.INK, outline=False, shadow=False)], active=False),
        ui.pill("StateBg", rect((0.5, 0), (0, 34), (180, 48))),
        node("txtState", rect((0.5, 0), (0, 34), (180, 48)), [ui.text("Locked", 26)]),
        ui.badge("imgNew", "!", active=False),
    ], active=False)


def shop_window():
    size = (680, 820)
    _, width = grid_origin(ITEM_CELL, ITEM_GAP, ITEM_COLUMNS, 0)
    inset = (size[0] - width) / 2
    panel_item = node("panelItem", stretch(left=inset, right=inset, top=130, bottom=40), children=[item_entry()])
    return card("ShopWindow", "SHOP", size, panel_item)


def main():
    for make in (shop_window, sign_window):
        data = make()
        ui.write_prefab("ui/" + data["name"], data)


if __name__ == "__main__":
    main()
