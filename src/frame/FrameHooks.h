// What the frame asks of the layers above (the tables, the UI toolkit, the window manager, the
// settings); the game's wiring fills these. Unset: the built-in unit suffixes, no point is over the
// interface, no window opens, and the effects switch holds for this run only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "frame/Hook.h"

struct FrameHooks {
    // The units table as ToolMgr::ACNum reads it: its row count and the suffix ("Part") of the row
    // with a key.
    Hook<int()> unitRows;
    Hook<std::optional<std::string>(int key)> unitPart;
    // Whether a screen point is over the interface (a tap there is not the world's).
    Hook<bool(eng::Vec2 point)> pointerOverUi;
    // The window manager, for the boot and the state changes that name windows by class
    // ("LoadingWindow", "MainWindow"); a group closes every open window of it, with its animation.
    Hook<void(std::string_view windowName)> openWindow;
    Hook<void(std::string_view windowName)> closeWindow;
    Hook<void(int group)> closeGroupWindow;
    // The player's reduced-effects switch where the settings keep it: read at every shake and flash,
    // so a change shows at once; and a new choice stored.
    Hook<bool()> effectsReduced;
    Hook<void(bool reduced)> storeEffectsReduced;

    static FrameHooks& Get() {
        static FrameHooks hooks;
        return hooks;
    }
};
