// Displays as the hit testers see them. One display unless the platform reports more.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class Display {
public:
    // Pointer position relative to the display it is on: (x, y, display index), or zero when the
    // platform cannot tell (single-display platforms), in which case callers use the event position.
    static Vec3 RelativeMouseAt(Vec2 position);
    // Native sizes of the displays beyond the first; empty on one display.
    static const std::vector<Vec2>& Extra();
    static int Count() { return 1 + static_cast<int>(Extra().size()); }
    // Size of display `index` (the first one is the screen).
    static Vec2 Size(int index);

    // Platforms with several displays (and tests) install these.
    static void SetRelativeMouse(std::function<Vec3(Vec2)> fn);
    static void SetExtra(std::vector<Vec2> sizes);
};

}  // namespace eng
