// Base of the box, sphere and capsule colliders: trigger flag, centre, and the body it moves with.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Rigidbody;

enum class ColliderShapeKind { Box, Sphere, Capsule };

// A collider's shape in world units (object scale applied), in the collider's own frame.
struct ColliderShape {
    ColliderShapeKind kind = ColliderShapeKind::Box;
    Vec3 halfExtents{0.5f};  // box
    float radius = 0.5f;     // sphere, capsule
    float height = 2.f;      // capsule, end to end
    int axis = 1;            // capsule: 0 x, 1 y, 2 z
    bool operator==(const ColliderShape&) const = default;
};

// Axis-aligned world box.
struct Bounds {
    Vec3 min{0.f};
    Vec3 max{0.f};
    Vec3 center() const { return (min + max) * 0.5f; }
    Vec3 size() const { return max - min; }
    bool Contains(const Vec3& p) const {
        return p.x >= min.x && p.y >= min.y && p.z >= min.z && p.x <= max.x && p.y <= max.y && p.z <= max.z;
    }
};

// Takes part in contacts and ray casts while enabled on an active object; a disabled one ends its contacts.
class Collider : public Component {
public:
    Collider();
    ~Collider() override;

    bool isTrigger = false;
    Vec3 center{0.f};  // local offset, scaled with the object

    // The nearest enabled rigid body on this object or above it; none for static colliders.
    Rigidbody* attachedRigidbody() const;
    // Stable tie-breaker for every ordering the physics world makes.
    std::uint64_t creationOrder() const { return creationOrder_; }

    // The shape for a given (absolute) world scale.
    virtual ColliderShape ShapeFor(const Vec3& absScale) const = 0;
    Vec3 WorldCenter() const;
    // World box around the collider as it stands now.
    Bounds bounds() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Shared fields: "center", "isTrigger", "enabled".
    void Deserialize(const Json& fields, PrefabContext& ctx) override;

private:
    std::uint64_t creationOrder_;
};

}  // namespace eng
