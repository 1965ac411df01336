#include "engine/anim/NavAgent.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace eng {
namespace {
// Every enabled agent on an active object, in the order they were enabled (the frame's deterministic
// order). Agents leave it when disabled and when destroyed without hooks (scene teardown).
std::vector<NavAgent*>& Agents() {
    static std::vector<NavAgent*> agents;
    return agents;
}

void Unlist(const NavAgent* agent) { std::erase(Agents(), agent); }

Vec3 Flat(const Vec3& v) { return Vec3(v.x, 0.f, v.z); }
constexpr float ARRIVAL_SLACK = 1e-4f;
}  // namespace

void NavAgent::Deserialize(const Json& f, PrefabContext&) {
    speed = json::Get<float>(f, "speed", speed);
    angularSpeed = json::Get<float>(f, "angularSpeed", angularSpeed);
    stoppingDistance = json::Get<float>(f, "stoppingDistance", stoppingDistance);
    radius = json::Get<float>(f, "radius", radius);
    avoidancePriority = json::Get<int>(f, "avoidancePriority", avoidancePriority);
    isStopped = json::Get<bool>(f, "isStopped", isStopped);
    updateRotation = json::Get<bool>(f, "updateRotation", updateRotation);
    if (!json::Get<bool>(f, "enabled", true)) SetEnabled(false);
}

NavAgent::~NavAgent() { Unlist(this); }

void NavAgent::OnEnable() {
    Unlist(this);
    Agents().push_back(this);
}

void NavAgent::OnDisable() {
    Unlist(this);
    hasPath_ = false;
    velocity_ = Vec3(0.f);
}

bool NavAgent::SetDestination(const Vec3& target) {
    if (!isActiveAndEnabled()) {
        Log::WarningF("NavAgent on {}: SetDestination on an inactive agent", name());
        return false;
    }
    destination_ = target;
    hasPath_ = true;
    arrived_ = false;
    return true;
}

void NavAgent::ResetPath() {
    hasPath_ = false;
    velocity_ = Vec3(0.f);
}

void NavAgent::Warp(const Vec3& position) {
    transform().SetPosition(position);
    ResetPath();
}

float NavAgent::remainingDistance() const {
    if (!hasPath_) return 0.f;
    return glm::length(Flat(destination_ - transform().position()));
}

void NavAgent::Update() {
    velocity_ = Vec3(0.f);
    const float dt = Time::deltaTime();
    if (hasPath_ && !isStopped && dt > 0.f) {
        Transform& t = transform();
        const Vec3 pos = t.position();
        const Vec3 to = Flat(destination_ - pos);
        const float dist = glm::length(to);
        if (dist > stoppingDistance && dist > 1e-6f) {
            const Vec3 dir = to / dist;
            // Ends exactly at the stopping distance instead of overshooting into it.
            const float step = std::min(speed * dt, dist - stoppingDistance);
            t.SetPosition(pos + dir * step);
            velocity_ = dir * (step / dt);
            if (updateRotation && angularSpeed > 0.f) {
                const Vec3 f = t.forward();
                const float yaw = std::atan2(f.x, f.z) * RAD2DEG;
                const float want = std::atan2(dir.x, dir.z) * RAD2DEG;
                const float turn = std::clamp(DeltaAngle(yaw, want), -angularSpeed * dt, angularSpeed * dt);
                t.SetRotation(EulerToQuat(Vec3(0.f, yaw + turn, 0.f)));
            }
        }
    }
    // Separation may push it back out a little; arrival is judged on the walk itself.
    if (hasPath_ && !arrived_ && remainingDistance() <= stoppingDistance + ARRIVAL_SLACK) {
        arrived_ = true;
        if (onArrived) {
            Ref<NavAgent> self(this);
            Scene::Guarded(this, "onArrived", [this] { onArrived(*this); });
            if (!self || !self->isActiveAndEnabled()) return;
        }
    }
    Separate();
}

void NavAgent::Separate() {
    Transform& t = transform();
    const Vec3 pos = t.position();
    const Scene* scene = gameObject()->scene();
    Vec3 push(0.f);
    for (NavAgent* other : Agents()) {
        if (other == this) continue;
        // The more important agent stands its ground; equals share the overlap.
        const float share = avoidancePriority < other->avoidancePriority ? 0.f
                            : avoidancePriority > other->avoidancePriority ? 1.f
                                                                           : 0.5f;
        if (share == 0.f) continue;
        const float minDist = radius + other->radius;
        const Vec3 otherPos = other->transform().position();
        Vec3 away(pos.x - otherPos.x, 0.f, pos.z - otherPos.z);
        const float d2 = away.x * away.x + away.z * away.z;
        if (d2 >= minDist * minDist || other->gameObject()->scene() != scene) continue;
        float d = std::sqrt(d2);
        if (d < 1e-5f) {
            // Standing on the same spot: split along x, by object id so both agree on who goes where.
            away = Vec3(InstanceId() > other->InstanceId() ? 1.f : -1.f, 0.f, 0.f);
            d = 0.f;
        } else {
            away /= d;
        }
        push += away * ((minDist - d) * share);
    }
    if (push != Vec3(0.f)) t.SetPosition(pos + push);
}

}  // namespace eng
