// What the field asks of the layers above it: the camera's tutorial start, and the rewarded
// advertisements that open a slot or refill a skill (`onSuccess` only once one was watched to its
// end). Unset: no slot opens and no skill refills by them. The game's wiring fills these.
#pragma once

#include <functional>

#include "frame/Hook.h"

struct PuzzleHooks {
    Hook<void()> onGuideStart;
    Hook<void(std::function<void()> onSuccess)> unlockAd;
    Hook<void(std::function<void()> onSuccess)> freeSkillAd;

    static PuzzleHooks& Get() {
        static PuzzleHooks hooks;
        return hooks;
    }
};
