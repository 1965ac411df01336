#!/usr/bin/env python3
"""Writes the tutorial's window, "ui/Win_GuideWindow": a full-screen root that never takes a tap and
the pointing hand "Root/Click", whose pivot is the fingertip so its anchored position (from the
bottom-left corner, in 750-wide reference units) is the point it shows.

Run from anywhere: python3 tools/assets/make_guide_assets.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True  # keep the tree clean of caches
import ui_kit as ui  # noqa: E402

HAND_W, HAND_H = 150, 210   # the hand's box; the fingertip is at its top centre
SKIN = "#FFFFFF"
GOLD_RING = ui.BUTTONS["gold"][0]


def ring(name, diameter, alpha):
    """The tap marker under the fingertip: a soft gold disc with a white rim."""
    return ui.node(name, ui.rect((0.5, 1), (0, 0), (diameter, diameter)),
                   [ui.image(GOLD_RING, alpha=alpha, radius=diameter / 2, outline=5, outline_color=ui.WHITE)])


def part(name, anchor_pos, size, radius):
    """One rounded piece of the hand: white with the dark outline of every shape over the scene."""
    return ui.node(name, ui.rect((0.5, 1), anchor_pos, size, pivot=(0.5, 1)),
                   [ui.image(SKIN, radius=radius, outline=6, outline_color=ui.INK, shadow=10, shadow_offset=(0, -6))])


def hand():
    """A cartoon hand pointing up: the index finger, three folded fingers and the palm below it."""
    return ui.node("Click", ui.rect((0, 0), (375, 667), (HAND_W, HAND_H), pivot=(0.5, 1)), None, [
        ring("Ring", 110, 0.45),
        part("Palm", (8, -88), (116, 104), 40),
        part("Knuckle1", (-14, -70), (40, 56), 20),
        part("Knuckle2", (22, -74), (40, 54), 20),
        part("Knuckle3", (56, -82), (38, 48), 19),
        part("Thumb", (-48, -112), (44, 70), 22),
        part("Finger", (-30, 0), (44, 124), 22),
    ], active=False)


def main():
    # Above the other windows, in no group (it stays open beside every screen of the tutorial), and
    # without anything that takes a tap: the player taps through it.
    info = ui.window_info(window_type="Tips", group=0, open_anim="Alpha", anim_time=0.2)
    root = ui.window("GuideWindow", info, [hand()])
    print(ui.write_prefab("ui/Win_GuideWindow", root))


if __name__ == "__main__":
    main()
