// A box collider: centre and size in the object's local units.
#pragma once

#include "engine/physics/Collider.h"

namespace eng {

class BoxCollider : public Collider {
public:
    Vec3 size{1.f};

    std::string_view TypeName() const override { return "BoxCollider"; }
    ColliderShape ShapeFor(const Vec3& absScale) const override;
    // "center", "size", "isTrigger", "enabled".
    void Deserialize(const Json& fields, PrefabContext& ctx) override;
};

}  // namespace eng
