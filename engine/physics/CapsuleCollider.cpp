/*
 * Scales a capsule's radius and height into world units and loads its fields.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Prefab.h"

namespace eng {

ColliderShape CapsuleCollider::ShapeFor(const Vec3& absScale) const {
    ColliderShape s;
    s.kind = ColliderShapeKind::Capsule;
    s.axis = std::clamp(direction, 0, 2);
    // The larger scale across the axis wins: (2, 1, 3) along y turns radius 0.5 into 1.5.
    float radial = 0.f;
    for (int i = 0; i < 3; ++i)
        if (i != s.axis) radial = std::max(radial, absScale[i]);
    s.radius = std::max(std::abs(radius) * radial, 1e-4f);
    // The floor keeps the straight part from going negative.
    s.height = std::max(std::abs(height) * absScale[s.axis], 2.f * s.radius);
    return s;
}

void CapsuleCollider::Deserialize(const Json& f, PrefabContext& ctx) {
    Collider::Deserialize(f, ctx);
    radius = json::Get<float>(f, "radius", radius);
    height = json::Get<float>(f, "height", height);
    direction = json::Get<int>(f, "direction", direction);
}

}  // namespace eng
