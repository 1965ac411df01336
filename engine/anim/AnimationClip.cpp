/*
 * Turns a clip's JSON into curves and events that an animator can sample. The resource loader
 * reads and parses the text, then hands the object to FromJson, which maps property and
 * interpolation names to enums, builds a curve from each usable entry and settles the clip's
 * length. An entry that can't be used is logged and skipped while the rest of the clip loads.
 * Length and event order are fixed last, because they depend on everything read before.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <array>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"

namespace eng {
namespace {
struct PropertyName {
    std::string_view name;
    AnimProperty property;
};
// One table serves both directions, so parsing and naming cannot drift apart. The array size is
// spelled out: a new property needs a row here and a larger count.
constexpr std::array<PropertyName, 15> PROPERTY_NAMES{{
    {"localPosition.x", AnimProperty::LocalPositionX}, {"localPosition.y", AnimProperty::LocalPositionY},
    {"localPosition.z", AnimProperty::LocalPositionZ}, {"localEuler.x", AnimProperty::LocalEulerX},
    {"localEuler.y", AnimProperty::LocalEulerY},       {"localEuler.z", AnimProperty::LocalEulerZ},
    {"localScale.x", AnimProperty::LocalScaleX},       {"localScale.y", AnimProperty::LocalScaleY},
    {"localScale.z", AnimProperty::LocalScaleZ},       {"active", AnimProperty::Active},
    {"alpha", AnimProperty::Alpha},                    {"color.r", AnimProperty::ColorR},
    {"color.g", AnimProperty::ColorG},                 {"color.b", AnimProperty::ColorB},
    {"color.a", AnimProperty::ColorA},
}};

std::optional<CurveInterpolation> ParseInterpolation(std::string_view s) {
    if (s == "linear") return CurveInterpolation::Linear;
    if (s == "smooth" || s == "cubic" || s == "hermite") return CurveInterpolation::Smooth;
    if (s == "constant" || s == "step") return CurveInterpolation::Constant;
    return std::nullopt;
}
}  // namespace

std::optional<AnimProperty> ParseAnimProperty(std::string_view name) {
    // These longer spellings are read as the same properties but not given back: AnimPropertyName
    // answers "localEuler.x" for them.
    if (name == "localEulerAngles.x") return AnimProperty::LocalEulerX;
    if (name == "localEulerAngles.y") return AnimProperty::LocalEulerY;
    if (name == "localEulerAngles.z") return AnimProperty::LocalEulerZ;
    for (const auto& p : PROPERTY_NAMES)
        if (p.name == name) return p.property;
    return std::nullopt;
}

std::string_view AnimPropertyName(AnimProperty property) {
    for (const auto& p : PROPERTY_NAMES)
        if (p.property == property) return p.name;
    return "?";
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const Json& data, std::string_view name) {
    if (!data.is_object()) {
        Log::ErrorF("Animation clip {} is not an object", name);
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = std::string(name);
    clip->loop = json::Get<bool>(data, "loop", false);
    float end = 0.f;

    if (auto it = data.find("curves"); it != data.end() && it->is_array()) {
        for (const Json& c : *it) {
            std::string prop = json::Get<std::string>(c, "property", "");
            auto property = ParseAnimProperty(prop);
            if (!property) {
                Log::WarningF("Animation clip {}: unknown property \"{}\"", name, prop);
                continue;
            }
            // An active flag has no in-between; everything else defaults to straight lines.
            std::string interp = json::Get<std::string>(c, "interpolation", *property == AnimProperty::Active ? "constant" : "linear");
            auto mode = ParseInterpolation(interp);
            if (!mode) {
                Log::WarningF("Animation clip {}: unknown interpolation \"{}\" on {}", name, interp, prop);
                mode = CurveInterpolation::Linear;
            }
            std::vector<Keyframe> keys;
            bool hasTangents = false;
            auto k = c.find("keys");
            // ParseKeys accepts an empty array, so emptiness is tested apart; a curve without keys
            // would evaluate to 0 and drag its target there.
            if (k == c.end() || !AnimationCurve::ParseKeys(*k, keys, hasTangents) || keys.empty()) {
                Log::WarningF("Animation clip {}: curve {} has no usable keys", name, prop);
                continue;
            }
            // One key with its own slope turns automatic tangents off for the whole curve; keys
            // without slopes then keep 0.
            ClipCurve curve{json::Get<std::string>(c, "path", ""), *property, AnimationCurve(std::move(keys), *mode, !hasTangents)};
            end = std::max(end, curve.curve.EndTime());
            clip->curves.push_back(std::move(curve));
        }
    }
    if (auto it = data.find("events"); it != data.end() && it->is_array()) {
        for (const Json& e : *it) {
            std::string fn = json::Get<std::string>(e, "function", "");
            if (fn.empty()) {
                Log::WarningF("Animation clip {}: event without a function", name);
                continue;
            }
            // Negative times are raised to 0, the earliest moment playback can reach.
            clip->events.push_back(AnimationEvent{std::max(0.f, json::Get<float>(e, "time", 0.f)), std::move(fn)});
            end = std::max(end, clip->events.back().time);
        }
    }
    float length = json::Get<float>(data, "length", 0.f);
    // Without a positive length the clip ends at its last key or event: keys up to 1.5 and an
    // event at 2 give 2. With a stated length of 1, that event moves to 1.
    clip->length = length > 0.f ? length : end;
    // An event past the end would never be reached; it belongs at the end.
    for (auto& e : clip->events) e.time = std::min(e.time, clip->length);
    // Stable, so events that share a time, such as several clamped to the end, keep their file
    // order.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
    return clip;
}

std::shared_ptr<AnimationClip> ResourceLoader<AnimationClip>::Load(const std::filesystem::path& file) {
    auto text = ReadFileText(file);
    if (!text) return nullptr;
    // The flags make a syntax error come back as a discarded value instead of an exception, and
    // let files hold comments.
    Json data = Json::parse(*text, nullptr, false, true);
    if (data.is_discarded()) {
        Log::ErrorF("Malformed animation clip: {}", file.string());
        return nullptr;
    }
    // Two stems strip a double extension: "open.anim.json" gives "open".
    return AnimationClip::FromJson(data, file.stem().stem().string());
}

}  // namespace eng
