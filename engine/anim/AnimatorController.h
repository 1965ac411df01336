// An animator's state machine as data: parameters, states with clips, transitions and their conditions.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/JsonFwd.h"
#include "engine/core/Resources.h"

namespace eng {

enum class AnimParamType { Trigger, Bool, Float, Int };

struct AnimParameter {
    std::string name;
    AnimParamType type = AnimParamType::Float;
    float defaultFloat = 0.f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If: trigger set or bool true. IfNot: bool false. Greater/Less: float or int. Equals/NotEquals: int or bool.
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEquals };

struct AnimCondition {
    int parameter = -1;  // index into the controller's parameters
    ConditionMode mode = ConditionMode::If;
    float threshold = 0.f;
};

struct AnimState {
    std::string name;
    std::string clipPath;
    std::shared_ptr<const AnimationClip> clip;  // none: an empty state
    float speed = 1.f;
    int speedParameter = -1;  // float parameter multiplying the speed
    std::optional<bool> loop;  // overrides the clip's flag when given

    bool Loops() const { return loop ? *loop : (clip && clip->loop); }
    float Length() const { return clip ? clip->length : 0.f; }
};

struct AnimTransition {
    static constexpr int ANY = -1;
    int from = ANY;
    int to = 0;
    std::vector<AnimCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1.f;  // normalised time of the source state
    float duration = 0.f;  // cross-fade seconds
    bool canTransitionToSelf = false;  // only for "Any" transitions
};

class AnimatorController {
public:
    std::string name;
    std::vector<AnimParameter> parameters;
    std::vector<AnimState> states;
    std::vector<AnimTransition> transitions;  // "Any" ones are checked before a state's own
    int defaultState = 0;

    int FindState(std::string_view stateName) const;
    int FindParameter(std::string_view paramName) const;

    // States with missing clips stay (as empty states); broken transitions are logged and dropped.
    static std::shared_ptr<AnimatorController> FromJson(const Json& data, std::string_view name);
};

template <>
struct ResourceLoader<AnimatorController> {
    static std::shared_ptr<AnimatorController> Load(const std::filesystem::path& file);
};

}  // namespace eng
