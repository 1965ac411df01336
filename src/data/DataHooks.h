// What the data layer asks of the layers above: the UI toolkit's text widget, for the texts kept in
// the current language, and the tutorial manager's steps. The game's wiring fills these. Unset: every
// LangProxy stays inert and no guide runs.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "data/types/GuideTypes.h"
#include "frame/Hook.h"

namespace eng {
class GameObject;
}

struct DataHooks {
    // The text widget on an object: whether there is one, its text, and a new text for it.
    Hook<bool(const eng::GameObject&)> hasText;
    Hook<std::string(const eng::GameObject&)> getText;
    Hook<void(eng::GameObject&, std::string_view text)> setText;
    // The step of a running guide; none when it has finished.
    Hook<std::optional<GuideState>(GuideType)> guideStep;

    bool TextWidgets() const { return hasText && getText && setText; }

    static DataHooks& Get() {
        static DataHooks hooks;
        return hooks;
    }
};
