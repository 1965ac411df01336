// A walking agent on the ground plane: straight to its destination, turning as it goes, kept apart from others.
#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Component.h"

namespace eng {

// Moves in Update with scaled time, at full speed from the first frame (no acceleration) and only in
// x/z: the height it stands at is kept. Enabled agents push apart when closer than the sum of their
// radii; the lower avoidancePriority value is the more important agent and gives way less. Each agent
// sees the others where they stood when the frame's first agent separated, or where they walked since.
class NavAgent : public Component {
public:
    std::string_view TypeName() const override { return "NavAgent"; }

    float speed = 3.5f;           // units per second
    float angularSpeed = 120.f;   // degrees per second, turning towards the heading
    float stoppingDistance = 0.f;
    float radius = 0.5f;
    int avoidancePriority = 50;   // 0 most important .. 99 least
    bool isStopped = false;
    bool updateRotation = true;

    // False (with a warning) on a disabled or inactive agent, like a walk that cannot start.
    bool SetDestination(const Vec3& target);
    void ResetPath();
    // Teleports and forgets the path.
    void Warp(const Vec3& position);

    bool hasPath() const { return hasPath_; }
    const Vec3& destination() const { return destination_; }
    // Horizontal distance still to walk; 0 without a path.
    float remainingDistance() const;
    const Vec3& velocity() const { return velocity_; }
    // Came within the stopping distance of the current destination (reset by SetDestination).
    bool arrived() const { return hasPath_ && arrived_; }
    // Told once per destination, in the Update in which the agent got there.
    std::function<void(NavAgent&)> onArrived;

    ~NavAgent() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void Deserialize(const Json& fields, PrefabContext& ctx) override;

private:
    void Separate();

    Vec3 destination_{0.f};
    Vec3 velocity_{0.f};
    bool hasPath_ = false;
    bool arrived_ = false;
    int spot_ = -1;  // this agent's entry in the frame's table of positions
};

}  // namespace eng
