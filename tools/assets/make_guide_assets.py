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


def scaled(v, scale):
    """v at the scale; the full-size hand keeps its numbers as written."""
    return v if scale == 1.0 else v * scale


def ring(name, diameter, alpha, scale=1.0):
    """The tap marker under the fingertip: a soft gold disc with a white rim."""
    d = scaled(diameter, scale)
    return ui.node(name, ui.rect((0.5, 1), (0, 0), (d, d)),
                   [ui.image(GOLD_RING, alpha=alpha, radius=d / 2, outline=scaled(5, scale), outline_color=ui.WHITE)])


def part(name, anchor_pos, size, radius, scale=1.0):
    """One rounded piece of the hand: white with the dark outline of every shape over the scene."""
    pos = (scaled(anchor_pos[0], scale), scaled(anchor_pos[1], scale))
    size = (scaled(size[0], scale), scaled(size[1], scale))
    # The rim stays thick enough to read on a small hand.
    return ui.node(name, ui.rect((0.5, 1), pos, size, pivot=(0.5, 1)),
                   [ui.image(SKIN, radius=scaled(radius, scale), outline=max(4, scaled(6, scale)), outline_color=ui.INK,
                             shadow=scaled(10, scale), shadow_offset=(0, scaled(-6, scale)))])


def hand(fingertip=(375, 667), scale=1.0, anchor=(0, 0), active=False):
    """A cartoon hand pointing up: the index finger, three folded fingers and the palm below it.
    Its pivot is the fingertip, placed at `fingertip` from the parent's `anchor` point."""
    box = (scaled(HAND_W, scale), scaled(HAND_H, scale))
    return ui.node("Click", ui.rect(anchor, fingertip, box, pivot=(0.5, 1)), None, [
        ring("Ring", 110, 0.45, scale),
        part("Palm", (8, -88), (116, 104), 40, scale),
        part("Knuckle1", (-14, -70), (40, 56), 20, scale),
        part("Knuckle2", (22, -74), (40, 54), 20, scale),
        part("Knuckle3", (56, -82), (38, 48), 19, scale),
        part("Thumb", (-48, -112), (44, 70), 22, scale),
        part("Finger", (-30, 0), (44, 124), 22, scale),
    ], active=active)


def main():
    # Above the other windows, in no group (it stays open beside every screen of the tutorial), and
    # without anything that takes a tap: the player taps through it.
    info = ui.window_info(window_type="Tips", group=0, open_anim="Alpha", anim_time=0.2)
    root = ui.window("GuideWindow", info, [hand()])
    print(ui.write_prefab("ui/Win_GuideWindow", root))


if __name__ == "__main__":
    main()
