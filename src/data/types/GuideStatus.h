// Where the tutorials stand, for the layers that must not depend on the tutorial's manager (the
// battle field, the pile, the windows): the game's wiring plugs the manager into DataHooks.
#pragma once

#include <optional>

#include "data/DataHooks.h"
#include "data/types/GuideTypes.h"

class GuideStatus {
public:
    // The step of a running guide; none when it has finished (or no manager is plugged in).
    static std::optional<GuideState> Running(GuideType type) {
        const auto& step = DataHooks::Get().guideStep;
        return step ? step(type) : std::nullopt;
    }
    static bool IsGuide(GuideType type) { return Running(type).has_value(); }
    // The guide runs and stands at `state`: the check every sender of NextGuide makes first.
    static bool IsAt(GuideType type, GuideState state) { return Running(type) == state; }
};
