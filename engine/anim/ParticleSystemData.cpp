/*
 * Turns a component's JSON fields into particle settings and samples the over-life curves those
 * settings hold. FromJson starts from the defaults, overwrites what the JSON gives and pulls
 * several out-of-range values back on the way. Bursts and curve keys leave it sorted by time.
 * SizeAt and ColorAt depend on that key order, because Sample walks the keys once from the front,
 * so code that fills the key vectors by hand has to keep them ascending too.
 */
#include "engine/anim/ParticleSystemData.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"

namespace eng {
namespace {
constexpr float MIN_DURATION = 0.01f;

// A number, [min, max] or {"min", "max"}.
FloatRange ReadRange(const Json& obj, const char* key, FloatRange fallback) {
    // A value in none of the accepted forms, such as a three-element array, logs a warning and
    // keeps the fallback.
    auto it = obj.find(key);
    if (it == obj.end()) return fallback;
    const Json& v = *it;
    FloatRange r = fallback;
    if (v.is_number()) {
        r.min = r.max = v.get<float>();
    } else if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number()) {
        r = {v[0].get<float>(), v[1].get<float>()};
    } else if (v.is_object()) {
        // Each end falls back on its own: an object giving only a max of 3, against a default of 5
        // to 5, yields 5 to 3 here.
        r = {json::Get<float>(v, "min", fallback.min), json::Get<float>(v, "max", fallback.max)};
    } else {
        Log::WarningF("Particle system: bad range for {}", key);
    }
    // Reversed ends are exchanged, so 5 to 3 becomes 3 to 5 and callers can rely on min not
    // exceeding max.
    if (r.min > r.max) std::swap(r.min, r.max);
    return r;
}

// A malformed key is dropped with a warning while the rest of the curve survives; a field that is
// absent or not an array gives an empty curve.
template <class V, class Read>
std::vector<std::pair<float, V>> ReadKeys(const Json& obj, const char* key, Read read) {
    std::vector<std::pair<float, V>> keys;
    auto it = obj.find(key);
    if (it == obj.end() || !it->is_array()) return keys;
    for (const Json& k : *it) {
        if (!k.is_array() || k.size() < 2 || !k[0].is_number()) {
            Log::WarningF("Particle system: bad key in {}", key);
            continue;
        }
        keys.emplace_back(Clamp01(k[0].get<float>()), read(k[1]));
    }
    // Stable, so two keys at the same age keep their written order and form a step: Sample returns
    // the first one's value at that age and moves on from the second just after it.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return keys;
}

// Holds the first value before the first key and the last value after the last one. In between it
// blends the two neighbours: with keys (0, 1) and (0.5, 3), t = 0.25 gives s = 0.5 and a result of
// 2.
template <class V>
V Sample(const std::vector<std::pair<float, V>>& keys, float t, V none) {
    if (keys.empty()) return none;
    if (t <= keys.front().first) return keys.front().second;
    for (size_t i = 1; i < keys.size(); ++i) {
        if (t > keys[i].first) continue;
        const float span = keys[i].first - keys[i - 1].first;
        const float s = span > 0.f ? (t - keys[i - 1].first) / span : 1.f;
        return keys[i - 1].second + (keys[i].second - keys[i - 1].second) * s;
    }
    return keys.back().second;
}
}  // namespace

float ParticleSystemData::SizeAt(float t) const { return Sample(sizeOverLifetime, t, 1.f); }
Vec4 ParticleSystemData::ColorAt(float t) const { return Sample(colorOverLifetime, t, Vec4(1.f)); }

ParticleSystemData ParticleSystemData::FromJson(const Json& f) {
    ParticleSystemData d;
    if (!f.is_object()) return d;
    d.duration = json::Get<float>(f, "duration", d.duration);
    if (d.duration < MIN_DURATION) {
        Log::WarningF("Particle system: duration {} too short, using {}", d.duration, MIN_DURATION);
        d.duration = MIN_DURATION;
    }
    d.looping = json::Get<bool>(f, "looping", d.looping);
    d.startLifetime = ReadRange(f, "startLifetime", d.startLifetime);
    d.startSpeed = ReadRange(f, "startSpeed", d.startSpeed);
    d.startSize = ReadRange(f, "startSize", d.startSize);
    d.startRotation = ReadRange(f, "startRotation", d.startRotation);
    d.rotationSpeed = ReadRange(f, "rotationSpeed", d.rotationSpeed);
    if (f.contains("startColor")) d.startColor = json::ReadColor(f["startColor"], d.startColor);
    d.gravityModifier = json::Get<float>(f, "gravityModifier", d.gravityModifier);
    d.simulationSpeed = json::Get<float>(f, "simulationSpeed", d.simulationSpeed);
    d.maxParticles = std::max(0, json::Get<int>(f, "maxParticles", d.maxParticles));
    d.useUnscaledTime = json::Get<bool>(f, "useUnscaledTime", d.useUnscaledTime);

    // Emission settings may sit in their own object or directly among the component's fields; an
    // "emission" entry that is not an object is passed over for the latter.
    const Json* emission = &f;
    if (auto it = f.find("emission"); it != f.end() && it->is_object()) emission = &*it;
    d.rateOverTime = std::max(0.f, json::Get<float>(*emission, "rateOverTime", d.rateOverTime));
    if (auto it = emission->find("bursts"); it != emission->end() && it->is_array()) {
        for (const Json& b : *it) {
            ParticleBurst burst;
            // A burst at the very end of a cycle would never be reached; it belongs just before.
            burst.time = std::clamp(json::Get<float>(b, "time", 0.f), 0.f, d.duration * 0.9999f);
            FloatRange count = ReadRange(b, "count", FloatRange{0.f, 0.f});
            // Counts are truncated, not rounded, so 2.9 to 5.9 becomes 2 to 5. Negative counts
            // become 0, and a missing count leaves a burst of zero particles in the list.
            burst.minCount = std::max(0, static_cast<int>(count.min));
            burst.maxCount = std::max(burst.minCount, static_cast<int>(count.max));
            d.bursts.push_back(burst);
        }
        std::stable_sort(d.bursts.begin(), d.bursts.end(),
                         [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    }

    if (auto it = f.find("shape"); it != f.end() && it->is_object()) {
        // A shape object without a type is a cone. An unknown type keeps the default shape, but
        // the dimensions below are still read.
        std::string type = json::Get<std::string>(*it, "type", "cone");
        if (type == "sphere") d.shape = ParticleShape::Sphere;
        else if (type == "hemisphere") d.shape = ParticleShape::Hemisphere;
        else if (type == "cone") d.shape = ParticleShape::Cone;
        else if (type == "box") d.shape = ParticleShape::Box;
        else Log::WarningF("Particle system: unknown shape \"{}\"", type);
        d.radius = std::max(0.f, json::Get<float>(*it, "radius", d.radius));
        d.angle = std::clamp(json::Get<float>(*it, "angle", d.angle), 0.f, 89.f);
        if (it->contains("box")) d.boxSize = json::ReadVec3((*it)["box"], d.boxSize);
    }

    // A size that is not a number becomes 1, so its key keeps its place on the curve with a
    // neutral multiplier.
    d.sizeOverLifetime = ReadKeys<float>(f, "sizeOverLifetime", [](const Json& v) { return v.is_number() ? v.get<float>() : 1.f; });
    d.colorOverLifetime = ReadKeys<Vec4>(f, "colorOverLifetime", [](const Json& v) { return json::ReadColor(v); });

    d.texture = json::Get<std::string>(f, "texture", d.texture);
    d.additive = json::Get<bool>(f, "additive", d.additive);

    std::string space = json::Get<std::string>(f, "simulationSpace", "local");
    if (space == "world") d.simulationSpace = SimulationSpace::World;
    else if (space != "local") Log::WarningF("Particle system: unknown simulation space \"{}\"", space);
    d.playOnAwake = json::Get<bool>(f, "playOnAwake", d.playOnAwake);
    std::string stop = json::Get<std::string>(f, "stopAction", "none");
    if (stop == "callback") d.stopAction = StopAction::Callback;
    else if (stop == "disable") d.stopAction = StopAction::Disable;
    else if (stop == "destroy") d.stopAction = StopAction::Destroy;
    else if (stop != "none") Log::WarningF("Particle system: unknown stop action \"{}\"", stop);
    d.randomSeed = json::Get<unsigned>(f, "randomSeed", 0u);
    return d;
}

}  // namespace eng
