/*
 * Moves a point along a straight line and lifts its y by a parabola.
 */
#include "frame/EMath.h"

namespace {
float Arc(float height, float t) { return 4.f * height * t * (1.f - t); }
}  // namespace

eng::Vec3 EMath::Parabola(const eng::Vec3& start, const eng::Vec3& end, float height, float t) {
    eng::Vec3 p = start + (end - start) * eng::Clamp01(t);
    // With height 2 and t 1.5 the line part stops at the end point while the arc adds -6.
    p.y += Arc(height, t);
    return p;
}

eng::Vec2 EMath::Parabola(const eng::Vec2& start, const eng::Vec2& end, float height, float t) {
    eng::Vec2 p = start + (end - start) * eng::Clamp01(t);
    p.y += Arc(height, t);
    return p;
}
