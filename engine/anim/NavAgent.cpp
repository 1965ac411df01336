#include "engine/anim/NavAgent.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Time.h"

namespace eng {
namespace {
// Every enabled agent, in the order they were enabled (the frame's deterministic order).
std::vector<Ref<NavAgent>>& Agents() {
    static std::vector<Ref<NavAgent>> agents;
    return agents;
}

Vec3 Flat(const Vec3& v) { return Vec3(v.x, 0.f, v.z); }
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

void NavAgent::OnEnable() {
    auto& agents = Agents();
    std::erase_if(agents, [this](const Ref<NavAgent>& r) { return !r || r.Get() == this; });
    agents.emplace_back(this);
}

void NavAgent::OnDisable() {
    std::erase_if(Agents(), [this](const Ref<NavAgent>& r) { return !r || r.Get() == this; });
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
    Separate();
}

void NavAgent::Separate() {
    Transform& t = transform();
    Vec3 pos = t.position();
    Vec3 push(0.f);
    for (const Ref<NavAgent>& r : Agents()) {
        NavAgent* other = r.Get();
        if (!other || other == this || !other->isActiveAndEnabled() || other->gameObject()->scene() != gameObject()->scene())
            continue;
        // The more important agent stands its ground; equals share the overlap.
        float share = avoidancePriority < other->avoidancePriority ? 0.f
                      : avoidancePriority > other->avoidancePriority ? 1.f
                                                                     : 0.5f;
        if (share == 0.f) continue;
        Vec3 away = Flat(pos - other->transform().position());
        const float minDist = radius + other->radius;
        float d = glm::length(away);
        if (d >= minDist) continue;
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
