// A ribbon's history: world points with time stamps for the renderer to draw, dropped once older than `time`.
#pragma once

#include <vector>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/EnabledList.h"

namespace eng {

struct TrailPoint {
    Vec3 position{0.f};
    double time = 0.0;  // scaled game time it was laid down
};

// Records in LateUpdate, after tweens have moved the object (arrows fly by tween).
class Trail : public Component {
public:
    ~Trail() override { EnabledList<Trail>::Remove(this); }
    std::string_view TypeName() const override { return "Trail"; }

    float time = 5.f;  // seconds a point lives
    float minVertexDistance = 0.1f;
    float startWidth = 1.f;  // at the head (newest point)
    float endWidth = 0.f;    // at the tail
    Vec4 startColor{1.f};
    Vec4 endColor{1.f, 1.f, 1.f, 0.f};
    bool emitting = true;

    void Clear() {
        points_.clear();
        hasLast_ = false;
    }
    // Oldest first.
    const std::vector<TrailPoint>& points() const { return points_; }
    // u runs from the head (0) to the tail (1).
    float WidthAt(float u) const { return Lerp(startWidth, endWidth, Clamp01(u)); }
    Vec4 ColorAt(float u) const { return startColor + (endColor - startColor) * Clamp01(u); }

    void LateUpdate() override;
    void OnEnable() override { EnabledList<Trail>::Add(this); }
    void OnDisable() override {
        EnabledList<Trail>::Remove(this);
        Clear();
    }
    void Deserialize(const Json& fields, PrefabContext& ctx) override;

private:
    // A vector, not a deque: the few points shift down as the oldest go, and a trail that flies
    // again reuses its room instead of allocating blocks.
    std::vector<TrailPoint> points_;
    // Where the last point was laid; an object standing still lays no new ones once the old age out.
    Vec3 lastLaid_{0.f};
    bool hasLast_ = false;
};

}  // namespace eng
