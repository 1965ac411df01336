/*
 * Holds a body's motion state and registers the body with the current PhysicsWorld while it is
 * enabled. Velocity changes land in the fields at once and raise one shared dirty flag, while
 * continuous forces collect in pendingForce_ for the next step. With no current world, the calls
 * that need one do nothing and IsSleeping answers false.
 */
#include "engine/physics/Rigidbody.h"

#include <algorithm>

#include "engine/core/Prefab.h"
#include "engine/physics/PhysicsWorld.h"

namespace eng {

void Rigidbody::SetVelocity(const Vec3& v) {
    velocity_ = v;
    velocityDirty_ = true;
}

void Rigidbody::SetAngularVelocity(const Vec3& w) {
    angularVelocity_ = w;
    velocityDirty_ = true;
}

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    // The floor keeps the impulse division finite when mass is zero or negative.
    float m = std::max(mass, 1e-4f);
    switch (mode) {
        case ForceMode::Force: pendingForce_ += force; break;
        // Stored as a force using the mass at the time of the call: acceleration 3 on mass 2 adds
        // 6.
        case ForceMode::Acceleration: pendingForce_ += force * m; break;
        // Going through SetVelocity also raises the dirty flag. An impulse of 10 on mass 2 adds 5.
        case ForceMode::Impulse: SetVelocity(velocity_ + force / m); break;
        case ForceMode::VelocityChange: SetVelocity(velocity_ + force); break;
    }
}

bool Rigidbody::IsSleeping() const {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w && w->BodySleeping(this);
}

void Rigidbody::WakeUp() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->WakeBody(this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddBody(this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->RemoveBody(this);
}

void Rigidbody::OnDestroy() {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->RemoveBody(this);
}

void Rigidbody::Deserialize(const Json& f, PrefabContext&) {
    mass = json::Get<float>(f, "mass", mass);
    useGravity = json::Get<bool>(f, "useGravity", useGravity);
    isKinematic = json::Get<bool>(f, "isKinematic", isKinematic);
    drag = json::Get<float>(f, "drag", drag);
    angularDrag = json::Get<float>(f, "angularDrag", angularDrag);
}

}  // namespace eng
