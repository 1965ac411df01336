// What the city asks of the layers beside and above it (tip window, level, camera); unset hooks
// answer as if no tip window existed, the first level were being played and the camera saw nothing.
// The tutorials' steps come through GuideStatus.
#pragma once

#include <functional>
#include <string_view>

#include "ui/windows/ScreenHooks.h"

struct CityHooks {
    // The level just won when the win window pays (the level model's CurLevel).
    static inline std::function<int()> curLevel;
    // The camera sees the next facility site to buy.
    static inline std::function<bool()> isClosest;

    static void ShowTip(std::string_view text) { ScreenHooks::Get().ShowTip(text); }
    static int CurLevel() { return curLevel ? curLevel() : 1; }
    static bool IsClosest() { return isClosest && isClosest(); }
};
