// What the city asks of the layers above it (tutorial, tip window, level, camera); unset hooks
// answer as if no tutorial ran, no tip window existed and the first level were being played.
#pragma once

#include <functional>
#include <string_view>

struct CityHooks {
    // GuideType and GuideState numbers, as the tutorial stores and sends them.
    static constexpr int NORMAL_GUIDE = 0;
    static constexpr int BUILD_GUIDE = 1;
    static constexpr int BUILD_CLICK_UNLOCK = 6;
    static constexpr int BUILD_CLICK_BACK = 7;

    // The tutorial of the first level is still to be played.
    static inline std::function<bool()> isNormalGuide;
    // The build tutorial's current step while it runs; unset or -1: it does not run.
    static inline std::function<int()> buildGuideStep;
    // The message-tip window.
    static inline std::function<void(std::string_view text)> showTip;
    // The level just won when the win window pays (the level model's CurLevel).
    static inline std::function<int()> curLevel;
    // The camera sees the next facility site to buy.
    static inline std::function<bool()> isClosest;

    static bool NormalGuideRuns() { return isNormalGuide && isNormalGuide(); }
    static int BuildGuideStep() { return buildGuideStep ? buildGuideStep() : -1; }
    static void ShowTip(std::string_view text) {
        if (showTip) showTip(text);
    }
    static int CurLevel() { return curLevel ? curLevel() : 1; }
    static bool IsClosest() { return isClosest && isClosest(); }
};
