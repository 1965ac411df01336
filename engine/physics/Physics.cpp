/*
 * Forwards ray casts and gravity to the current physics world, looked up afresh on each call, with
 * a fallback when none is installed. A hit stores no object or body of its own here: both are
 * reached through its collider and are null without one.
 */
#include "engine/physics/Physics.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

GameObject* RaycastHit::gameObject() const { return collider ? collider->gameObject() : nullptr; }
Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }
// Also null when the collider is static.
Rigidbody* RaycastHit::rigidbody() const { return collider ? collider->attachedRigidbody() : nullptr; }

bool Physics::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit& hit,
                      bool includeTriggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->Raycast(ray, maxDistance, layerMask, hit, includeTriggers);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                            bool includeTriggers) {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->RaycastAll(ray, maxDistance, layerMask, includeTriggers) : std::vector<RaycastHit>{};
}

Vec3 Physics::gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? w->gravity() : Vec3(0.f, -9.81f, 0.f);
}

void Physics::SetGravity(const Vec3& g) {
    // Without a world the value is dropped, not kept for a later one.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->SetGravity(g);
}

}  // namespace eng
