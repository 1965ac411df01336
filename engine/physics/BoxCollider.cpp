/*
 * Scales a box's local size into world half extents and loads it from prefab fields.
 */
#include "engine/physics/BoxCollider.h"

#include <algorithm>

#include "engine/core/Prefab.h"

namespace eng {
namespace {
constexpr float MIN_EXTENT = 1e-4f;
}

ColliderShape BoxCollider::ShapeFor(const Vec3& absScale) const {
    ColliderShape s;
    s.kind = ColliderShapeKind::Box;
    // Size -2 at scale 3 gives 3; a zero side becomes 1e-4.
    s.halfExtents = glm::max(glm::abs(size) * absScale * 0.5f, Vec3(MIN_EXTENT));
    return s;
}

void BoxCollider::Deserialize(const Json& f, PrefabContext& ctx) {
    Collider::Deserialize(f, ctx);
    if (f.contains("size")) size = json::ReadVec3(f["size"], size);
}

}  // namespace eng
