// What the game camera asks of the subsystems beside it (city view, level view, tutorial, windows),
// which it cannot include; the program's wiring fills these and an empty one answers "none".
#pragma once

#include <functional>

namespace eng {
class Transform;
}

struct CameraLinks {
    // The city's main and castle camera points, the site of the next floor to unlock, the level's battle point.
    std::function<eng::Transform*()> mainPoint;
    std::function<eng::Transform*()> castlePoint;
    std::function<eng::Transform*()> nextUnlockFloorPoint;
    std::function<eng::Transform*()> battlePoint;
    // The first-level tutorial is running.
    std::function<bool()> isNormalGuide;
    // The building tutorial waits for the camera to arrive in the city, and the step that moves it on.
    std::function<bool()> buildGuideWaitsForCamera;
    std::function<void()> nextBuildGuide;
    // Open windows, the tutorial's own window not counted.
    std::function<int()> openWindowsWithoutGuide;
};
