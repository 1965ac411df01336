// A body that falls and flies: mass, gravity, drag, velocity and forces; dynamic bodies drive their transform.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Its shape is every non-trigger collider on its object and below that has no closer body.
// A kinematic body follows its transform; a dynamic one is simulated and writes its pose back,
// and moving its transform from code teleports it.
class Rigidbody : public Component {
public:
    float mass = 1.f;
    bool useGravity = true;
    bool isKinematic = false;
    float drag = 0.f;          // per second, exponential slow-down of the velocity
    float angularDrag = 0.05f;

    std::string_view TypeName() const override { return "Rigidbody"; }

    Vec3 velocity() const { return velocity_; }
    void SetVelocity(const Vec3& v);
    Vec3 angularVelocity() const { return angularVelocity_; }  // radians per second
    void SetAngularVelocity(const Vec3& w);
    // Force and Acceleration act over the next physics step; Impulse and VelocityChange at once.
    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    bool IsSleeping() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // "mass", "useGravity", "isKinematic", "drag", "angularDrag".
    void Deserialize(const Json& fields, PrefabContext& ctx) override;

private:
    friend class PhysicsWorld;
    Vec3 velocity_{0.f};
    Vec3 angularVelocity_{0.f};
    Vec3 pendingForce_{0.f};  // newtons, for the next step
    bool velocityDirty_ = false;  // set from code since the last step
};

}  // namespace eng
