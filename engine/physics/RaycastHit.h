// What a ray cast reports: the collider hit, where, its surface normal and the distance along the ray.
#pragma once

#include "engine/core/Math.h"

namespace eng {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point{0.f};
    Vec3 normal{0.f};
    float distance = 0.f;

    GameObject* gameObject() const;
    Transform* transform() const;
    Rigidbody* rigidbody() const;
};

}  // namespace eng
