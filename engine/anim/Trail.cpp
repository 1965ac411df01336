/*
 * Keeps a moving object's recent path as time-stamped points. Each LateUpdate first drops expired
 * points, then lays a new one if the object has moved far enough, so a trail that stopped emitting
 * still fades out.
 */
#include "engine/anim/Trail.h"

#include <algorithm>

#include "engine/core/Prefab.h"
#include "engine/core/Time.h"

namespace eng {

void Trail::Deserialize(const Json& f, PrefabContext&) {
    time = json::Get<float>(f, "time", time);
    minVertexDistance = json::Get<float>(f, "minVertexDistance", minVertexDistance);
    startWidth = json::Get<float>(f, "startWidth", startWidth);
    endWidth = json::Get<float>(f, "endWidth", endWidth);
    if (f.contains("startColor")) startColor = json::ReadColor(f["startColor"], startColor);
    if (f.contains("endColor")) endColor = json::ReadColor(f["endColor"], endColor);
    emitting = json::Get<bool>(f, "emitting", emitting);
    if (!json::Get<bool>(f, "enabled", true)) SetEnabled(false);
}

void Trail::LateUpdate() {
    const double now = Time::time();
    // Points are appended in time order, so everything before the first fresh one has expired; if
    // none is fresh, the whole list goes.
    const auto fresh = std::find_if(points_.begin(), points_.end(), [&](const TrailPoint& p) { return now - p.time <= time; });
    points_.erase(points_.begin(), fresh);
    if (!emitting) return;
    const Vec3 pos = transform().position();
    // The first point after a Clear is laid without a distance test.
    if (!hasLast_ || glm::distance(lastLaid_, pos) >= minVertexDistance) {
        points_.push_back(TrailPoint{pos, now});
        lastLaid_ = pos;
        hasLast_ = true;
    }
}

}  // namespace eng
