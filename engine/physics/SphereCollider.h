// A sphere collider; a non-uniform scale takes its largest axis, so the sphere stays round.
#pragma once

#include "engine/physics/Collider.h"

namespace eng {

class SphereCollider : public Collider {
public:
    float radius = 0.5f;

    std::string_view TypeName() const override { return "SphereCollider"; }
    ColliderShape ShapeFor(const Vec3& absScale) const override;
    // "center", "radius", "isTrigger", "enabled".
    void Deserialize(const Json& fields, PrefabContext& ctx) override;
};

}  // namespace eng
