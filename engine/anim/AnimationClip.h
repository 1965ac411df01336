// A keyframed clip as data: curves on child paths and properties, length, loop flag and events.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/JsonFwd.h"
#include "engine/core/Resources.h"

namespace eng {

enum class AnimProperty {
    LocalPositionX, LocalPositionY, LocalPositionZ,
    LocalEulerX, LocalEulerY, LocalEulerZ,
    LocalScaleX, LocalScaleY, LocalScaleZ,
    Active,
    Alpha,
    ColorR, ColorG, ColorB, ColorA,
};

// "localPosition.x", "localEuler.y", "localScale.z", "active", "alpha", "color.r" ...
std::optional<AnimProperty> ParseAnimProperty(std::string_view name);
std::string_view AnimPropertyName(AnimProperty p);

struct ClipCurve {
    std::string path;  // relative to the animator's object; "" is the object itself
    AnimProperty property = AnimProperty::LocalPositionX;
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0.f;
    std::string function;
};

class AnimationClip {
public:
    std::string name;
    float length = 0.f;
    bool loop = false;
    std::vector<ClipCurve> curves;
    std::vector<AnimationEvent> events;  // sorted by time

    // Unknown properties and broken curves are logged and left out; only a non-object fails.
    static std::shared_ptr<AnimationClip> FromJson(const Json& data, std::string_view name);
};

template <>
struct ResourceLoader<AnimationClip> {
    static std::shared_ptr<AnimationClip> Load(const std::filesystem::path& file);
};

}  // namespace eng
