// A capsule collider: radius, end-to-end height and the local axis it runs along.
#pragma once

#include "engine/physics/Collider.h"

namespace eng {

class CapsuleCollider : public Collider {
public:
    static constexpr int X_AXIS = 0, Y_AXIS = 1, Z_AXIS = 2;

    float radius = 0.5f;
    float height = 2.f;  // end to end; never less than the diameter
    int direction = Y_AXIS;

    std::string_view TypeName() const override { return "CapsuleCollider"; }
    ColliderShape ShapeFor(const Vec3& absScale) const override;
    // "center", "radius", "height", "direction", "isTrigger", "enabled".
    void Deserialize(const Json& fields, PrefabContext& ctx) override;
};

}  // namespace eng
