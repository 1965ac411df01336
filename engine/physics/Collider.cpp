/*
 * Works out from the live transforms where a collider is and which body carries it, and reports
 * its lifecycle to the current physics world. The hooks do nothing when no world is installed.
 * World boxes build on ShapeFor, which the derived colliders supply.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace eng {
namespace {
std::uint64_t g_nextCreationOrder = 1;
}

Collider::Collider() : creationOrder_(g_nextCreationOrder++) {}

Collider::~Collider() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->ForgetCollider(this);
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!gameObject()) return nullptr;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        // A disabled body is passed over, so the search can still end at one further up.
        for (auto& comp : t->gameObject()->components())
            if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->isActiveAndEnabled()) return rb;
    }
    return nullptr;
}

Vec3 Collider::WorldCenter() const {
    const Transform& t = transform();
    return t.position() + t.rotation() * (t.lossyScale() * center);
}

Bounds Collider::bounds() const {
    const Transform& t = transform();
    Quat rot = t.rotation();
    Vec3 c = WorldCenter();
    ColliderShape s = ShapeFor(glm::abs(t.lossyScale()));
    Vec3 ext(0.f);
    if (s.kind == ColliderShapeKind::Box) {
        glm::mat3 m = glm::mat3_cast(rot);
        // Each rotated axis adds its absolute reach: a unit cube turned 45 degrees about y reaches
        // about 0.707 in x and z.
        for (int i = 0; i < 3; ++i) ext += glm::abs(m[i]) * s.halfExtents[i];
    } else if (s.kind == ColliderShapeKind::Sphere) {
        ext = Vec3(s.radius);
    } else {
        Vec3 axis(0.f);
        axis[s.axis] = 1.f;
        // Half the segment between the cap centres: height 2 and radius 0.5 give 0.5, and the
        // radius is then added all round.
        Vec3 half = rot * axis * std::max(0.f, s.height * 0.5f - s.radius);
        ext = glm::abs(half) + Vec3(s.radius);
    }
    return Bounds{c - ext, c + ext};
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddCollider(this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->RemoveCollider(this);
}

void Collider::OnDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->DestroyingCollider(this);
}

void Collider::Deserialize(const Json& f, PrefabContext&) {
    if (f.contains("center")) center = json::ReadVec3(f["center"], center);
    isTrigger = json::Get<bool>(f, "isTrigger", isTrigger);
    if (f.contains("enabled")) SetEnabled(json::Get<bool>(f, "enabled", true));
}

}  // namespace eng
