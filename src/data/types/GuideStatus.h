// Where the tutorials stand, for the layers that must not depend on the tutorial's manager (the
// battle field, the pile, the windows): the game's wiring plugs the manager in.
#pragma once

#include <functional>
#include <optional>
#include <utility>

#include "data/types/GuideTypes.h"

class GuideStatus {
public:
    // The step of a running guide; none when it has finished (or no manager is plugged in).
    using Source = std::function<std::optional<GuideState>(GuideType)>;

    static void SetSource(Source source) { source_ = std::move(source); }

    static std::optional<GuideState> Running(GuideType type) { return source_ ? source_(type) : std::nullopt; }
    static bool IsGuide(GuideType type) { return Running(type).has_value(); }
    // The guide runs and stands at `state`: the check every sender of NextGuide makes first.
    static bool IsAt(GuideType type, GuideState state) { return Running(type) == state; }

private:
    static inline Source source_;
};
