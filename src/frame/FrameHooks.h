// What the frame's tools ask of the layers above (the tables, the UI toolkit); the game's wiring
// fills these. Unset: the built-in unit suffixes, and no point is over the interface.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Math.h"
#include "frame/Hook.h"

struct FrameHooks {
    // The units table as ToolMgr::ACNum reads it: its row count and the suffix ("Part") of the row
    // with a key.
    Hook<int()> unitRows;
    Hook<std::optional<std::string>(int key)> unitPart;
    // Whether a screen point is over the interface (a tap there is not the world's).
    Hook<bool(eng::Vec2 point)> pointerOverUi;

    static FrameHooks& Get() {
        static FrameHooks hooks;
        return hooks;
    }
};
