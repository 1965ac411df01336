/*
 * Builds the sphere shape from the radius and the object's scale, and reads the radius from prefab
 * data.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Prefab.h"

namespace eng {

ColliderShape SphereCollider::ShapeFor(const Vec3& absScale) const {
    ColliderShape s;
    s.kind = ColliderShapeKind::Sphere;
    float scale = std::max({absScale.x, absScale.y, absScale.z});
    // Radius 0.5 at scale (1, 3, 2) gives 1.5; the floor keeps the result positive.
    s.radius = std::max(std::abs(radius) * scale, 1e-4f);
    return s;
}

void SphereCollider::Deserialize(const Json& f, PrefabContext& ctx) {
    Collider::Deserialize(f, ctx);
    radius = json::Get<float>(f, "radius", radius);
}

}  // namespace eng
