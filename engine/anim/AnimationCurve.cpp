/*
 * Holds one value over time as sorted keys and reads it at any moment. Keys come from ParseKeys
 * and pass through the constructor, which sorts them and may fill in slopes; from then on Evaluate
 * only reads them. Evaluate relies on that order for its binary search.
 */
#include "engine/anim/AnimationCurve.h"

#include "engine/core/Json.h"

#include <algorithm>

namespace eng {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation mode, bool autoTangents)
    : keys_(std::move(keys)), mode_(mode) {
    std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
    if (mode_ == CurveInterpolation::Smooth && autoTangents) ComputeAutoTangents();
}

void AnimationCurve::ComputeAutoTangents() {
    const size_t n = keys_.size();
    for (size_t i = 0; i < n; ++i) {
        float slope = 0.f;  // flat ends ease in and out
        // Only inner keys get a slope, taken through both neighbours: for (0, 0), (1, 2), (3, 6)
        // the middle one gets 6 / 3 = 2.
        if (i > 0 && i + 1 < n) {
            const Keyframe& a = keys_[i - 1];
            const Keyframe& b = keys_[i + 1];
            float rise = keys_[i].value - a.value, fall = b.value - keys_[i].value;
            // A peak or a valley stays flat so the curve never overshoots its keys.
            if (rise * fall > 0.f && b.time > a.time) slope = (b.value - a.value) / (b.time - a.time);
        }
        keys_[i].inTangent = keys_[i].outTangent = slope;
    }
}

float AnimationCurve::Evaluate(float t) const {
    if (keys_.empty()) return 0.f;
    if (t <= keys_.front().time) return keys_.front().value;
    if (t >= keys_.back().time) return keys_.back().value;
    // Finds the first key later than t. The two returns above rule out both ends, so a key before
    // it exists as well; a t exactly on a key starts that key's segment.
    auto it = std::upper_bound(keys_.begin(), keys_.end(), t, [](float x, const Keyframe& k) { return x < k.time; });
    const Keyframe& k1 = *it;
    const Keyframe& k0 = *(it - 1);
    const float span = k1.time - k0.time;
    if (span <= 0.f) return k1.value;
    const float s = (t - k0.time) / span;
    switch (mode_) {
        case CurveInterpolation::Constant: return k0.value;
        case CurveInterpolation::Linear: return k0.value + (k1.value - k0.value) * s;
        // Hermite blend; slopes are per second, so they are scaled by the span to fit s in 0..1.
        // Between (0, 0) and (2, 10) with flat slopes, t = 0.5 gives s = 0.25 and a value of
        // 1.5625, where linear gives 2.5.
        case CurveInterpolation::Smooth: {
            const float s2 = s * s, s3 = s2 * s;
            const float h00 = 2.f * s3 - 3.f * s2 + 1.f, h10 = s3 - 2.f * s2 + s;
            const float h01 = -2.f * s3 + 3.f * s2, h11 = s3 - s2;
            return h00 * k0.value + h10 * span * k0.outTangent + h01 * k1.value + h11 * span * k1.inTangent;
        }
    }
    return k0.value;
}

// Appends to out, and on false leaves the keys read so far in it, so callers must drop them.
// Booleans become 1 or 0, for on/off curves.
bool AnimationCurve::ParseKeys(const Json& keys, std::vector<Keyframe>& out, bool& hasTangents) {
    hasTangents = false;
    if (!keys.is_array()) return false;
    for (const Json& k : keys) {
        Keyframe key;
        if (k.is_array() && k.size() >= 2 && k[0].is_number() && (k[1].is_number() || k[1].is_boolean())) {
            key.time = k[0].get<float>();
            key.value = k[1].is_boolean() ? (k[1].get<bool>() ? 1.f : 0.f) : k[1].get<float>();
        } else if (k.is_object() && k.contains("time") && k["time"].is_number()) {
            key.time = k["time"].get<float>();
            const auto value = k.find("value");
            if (value == k.end()) return false;
            if (value->is_number()) key.value = value->get<float>();
            else if (value->is_boolean()) key.value = value->get<bool>() ? 1.f : 0.f;
            else return false;
            auto in = k.find("inTangent"), outT = k.find("outTangent");
            if (in != k.end() && in->is_number()) key.inTangent = in->get<float>(), hasTangents = true;
            if (outT != k.end() && outT->is_number()) key.outTangent = outT->get<float>(), hasTangents = true;
        } else {
            return false;
        }
        out.push_back(key);
    }
    return true;
}

}  // namespace eng
