// What the city asks of the layers beside and above it (the level, the camera, the world points the
// tutorial's hand is shown at); unset hooks answer as if the first level were being played and the
// camera saw nothing, and leave the hand hidden. Tips go through the window layer's one tip hook;
// the tutorials' steps come through GuideStatus.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/Math.h"
#include "frame/Hook.h"
#include "ui/windows/ScreenHooks.h"

struct CityHooks {
    // The level just won when the win window pays (the level model's CurLevel).
    Hook<int()> curLevel;
    // The camera sees the next facility site to buy.
    Hook<bool()> isClosest;
    // World points the tutorial's hand is shown at, answered by the views that own them.
    Hook<std::optional<eng::Vec3>()> mostColorBox;   // the game view's crate of the most wanted colour
    Hook<std::optional<eng::Vec3>()> unlockControl;  // the city view's facility unlock control
    Hook<std::optional<eng::Vec3>()> backButton;     // the city window's back button (screen pixels, origin bottom-left)

    static CityHooks& Get() {
        static CityHooks hooks;
        return hooks;
    }

    static void ShowTip(std::string_view text) { ScreenHooks::Get().ShowTip(text); }
    static int CurLevel() { return Get().curLevel ? Get().curLevel() : 1; }
    static bool IsClosest() { return Get().isClosest && Get().isClosest(); }
    // None when unset.
    static std::optional<eng::Vec3> Ask(const Hook<std::optional<eng::Vec3>()>& point) {
        return point ? point() : std::nullopt;
    }
};
