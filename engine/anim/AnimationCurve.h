// One animated number over time: sorted keyframes with step, linear or smooth (Hermite) interpolation.
#pragma once

#include <vector>

#include "engine/core/JsonFwd.h"

namespace eng {

enum class CurveInterpolation { Constant, Linear, Smooth };

struct Keyframe {
    float time = 0.f;
    float value = 0.f;
    // Slopes (value per second) either side of the key; only smooth curves use them.
    float inTangent = 0.f;
    float outTangent = 0.f;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Sorts the keys by time; smooth curves get automatic tangents where `autoTangents` is set.
    AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation mode, bool autoTangents = true);

    // Holds the first value before the first key and the last one after the last key; 0 when empty.
    float Evaluate(float t) const;

    const std::vector<Keyframe>& keys() const { return keys_; }
    CurveInterpolation interpolation() const { return mode_; }
    bool empty() const { return keys_.empty(); }
    float EndTime() const { return keys_.empty() ? 0.f : keys_.back().time; }

    // Keys as [[t, v], ...] or [{"time", "value", "inTangent", "outTangent"}, ...]; false when malformed.
    // `hasTangents` tells whether any key gave its own slopes.
    static bool ParseKeys(const Json& keys, std::vector<Keyframe>& out, bool& hasTangents);

private:
    void ComputeAutoTangents();

    std::vector<Keyframe> keys_;
    CurveInterpolation mode_ = CurveInterpolation::Linear;
};

}  // namespace eng
