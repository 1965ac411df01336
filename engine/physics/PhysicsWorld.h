// The engine's collision world: colliders, rigid bodies, trigger contacts and ray casts over Bullet.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/physics/RaycastHit.h"

namespace eng {

class Collider;
class Engine;
class Rigidbody;

// One per engine, made by Install. Each physics step (FramePhase::Physics, after routines and tweens):
// exits of colliders switched off since the last step, then colliders follow their transforms,
// bodies are simulated and written back, and trigger pairs that started or stopped overlapping
// are told to both objects' components — exits first, then enters, each list in creation order
// of the two colliders. A trigger pair is a trigger and any collider of another object (another
// trigger too) that do not belong to one rigid body; no body is needed on either side.
class PhysicsWorld {
    struct Token {
        explicit Token() = default;
    };

public:
    // Adds the physics system to the engine (once; a second call returns the same world) and
    // takes in the colliders and bodies already active in its scene.
    static PhysicsWorld& Install(Engine& engine);
    // The world of the most recently installed engine still alive; nullptr when none.
    static PhysicsWorld* Current();

    PhysicsWorld(Token, Engine& engine);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One physics step of dt scaled seconds (0 still evaluates contacts, it only stops bodies).
    void Step(float dt);

    bool Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask, RaycastHit& hit, bool includeTriggers);
    std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                       bool includeTriggers);

    Vec3 gravity() const;
    void SetGravity(const Vec3& g);

    // Whether two triggers make a pair (on by default). Switched off, a trigger only meets colliders
    // that are not triggers; contacts that no longer count end with an exit at the next step.
    bool triggersMeetTriggers() const;
    void SetTriggersMeetTriggers(bool on);

    // Bookkeeping views for tests and measurements.
    int ColliderCount() const;
    int BodyCount() const;
    int ContactCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    // Called by the components' lifecycle hooks.
    void AddCollider(Collider* c);
    void RemoveCollider(Collider* c);   // ends its contacts: exits at the next step
    void DestroyingCollider(Collider* c);  // exits now to the other side, the collider is going away
    void ForgetCollider(Collider* c);   // silent: the scene is being torn down
    void AddBody(Rigidbody* rb);
    void RemoveBody(Rigidbody* rb);
    bool BodySleeping(const Rigidbody* rb) const;
    void WakeBody(Rigidbody* rb);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace eng
