// What the game camera asks of the subsystems beside it (city view, level view, tutorial, windows),
// which it cannot include; the game's wiring fills these and an empty one answers "none".
#pragma once

#include "frame/Hook.h"

namespace eng {
class Transform;
}

struct CameraHooks {
    // The city's main and castle camera points, the site of the next floor to unlock, the level's battle point.
    Hook<eng::Transform*()> mainPoint;
    Hook<eng::Transform*()> castlePoint;
    Hook<eng::Transform*()> nextUnlockFloorPoint;
    Hook<eng::Transform*()> battlePoint;
    // The first-level tutorial is running.
    Hook<bool()> isNormalGuide;
    // The building tutorial waits for the camera to arrive in the city, and the step that moves it on.
    Hook<bool()> buildGuideWaitsForCamera;
    Hook<void()> nextBuildGuide;
    // Open windows, the tutorial's own window not counted.
    Hook<int()> openWindowsWithoutGuide;

    static CameraHooks& Get() {
        static CameraHooks hooks;
        return hooks;
    }
};
