// The arc every flying object follows: a straight line plus a parabola on the vertical axis.
#pragma once

#include "engine/core/Math.h"

class EMath {
public:
    // Clamped progress along the line; the arc uses the raw t, so it is 0 at both ends and `height` at 0.5.
    static eng::Vec3 Parabola(const eng::Vec3& start, const eng::Vec3& end, float height, float t);
    static eng::Vec2 Parabola(const eng::Vec2& start, const eng::Vec2& end, float height, float t);
};
