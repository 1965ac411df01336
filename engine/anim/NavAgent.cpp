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

// Where every listed agent stood when the frame's first separation ran, in list order; each agent
// updates its own entry as it moves. One contiguous pass keeps separation cheap for a crowd.
struct Spot {
    NavAgent* agent;
    const Scene* scene;
    float x, z;
};
std::vector<Spot>& Spots() {
    static std::vector<Spot> spots;
    return spots;
}
std::int64_t g_spotsFrame = -1;  // -1: to be rebuilt
float g_maxRadius = 0.f;          // the largest radius among the spots

void Unlist(const NavAgent* agent) {
    std::erase(Agents(), agent);
    g_spotsFrame = -1;
}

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
    g_spotsFrame = -1;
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
    auto& spots = Spots();
    if (g_spotsFrame != Time::frameCount()) {
        spots.clear();
        g_maxRadius = 0.f;
        for (NavAgent* a : Agents()) {
            g_maxRadius = std::max(g_maxRadius, a->radius);
            const Vec3 p = a->transform().position();
            a->spot_ = static_cast<int>(spots.size());
            spots.push_back(Spot{a, a->gameObject()->scene(), p.x, p.z});
        }
        g_spotsFrame = Time::frameCount();
    }
    Transform& t = transform();
    const Vec3 pos = t.position();
    const Scene* scene = gameObject()->scene();
    const auto self = static_cast<size_t>(spot_);
    if (self < spots.size() && spots[self].agent == this) spots[self].x = pos.x, spots[self].z = pos.z;
    const float reach = radius + g_maxRadius;
    Vec3 push(0.f);
    for (const Spot& s : spots) {
        // Cheap rejections first; only near neighbours are looked at closely.
        const float dx = pos.x - s.x, dz = pos.z - s.z;
        if (std::fabs(dx) >= reach || std::fabs(dz) >= reach || s.agent == this || s.scene != scene) continue;
        NavAgent* other = s.agent;
        // The more important agent stands its ground; equals share the overlap.
        const float share = avoidancePriority < other->avoidancePriority ? 0.f
                            : avoidancePriority > other->avoidancePriority ? 1.f
                                                                           : 0.5f;
        if (share == 0.f) continue;
        const float minDist = radius + other->radius;
        const float d2 = dx * dx + dz * dz;
        if (d2 >= minDist * minDist) continue;
        float d = std::sqrt(d2);
        Vec3 away(dx, 0.f, dz);
        if (d < 1e-5f) {
            // Standing on the same spot: split along x, by object id so both agree on who goes where.
            away = Vec3(InstanceId() > other->InstanceId() ? 1.f : -1.f, 0.f, 0.f);
            d = 0.f;
        } else {
            away /= d;
        }
        push += away * ((minDist - d) * share);
    }
    if (push == Vec3(0.f)) return;
    t.SetPosition(pos + push);
    if (self < spots.size() && spots[self].agent == this) spots[self].x += push.x, spots[self].z += push.z;
}

}  // namespace eng
