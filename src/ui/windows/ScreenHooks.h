// What the screens ask of the managers above the window layer (level, tutorial, rewarded
// advertisements, factories, currencies). The binary fills the hooks; an unset hook answers as a
// build without that manager would.
#pragma once

#include <functional>
#include <string_view>

struct ScreenHooks {
    // Tutorial kinds and the steps the screens look at, by their stored numbers.
    static constexpr int NORMAL_GUIDE = 0;
    static constexpr int BUILD_GUIDE = 1;
    static constexpr int NORMAL_WAIT_FINISH = 2;
    static constexpr int BUILD_CLICK_TO_BUILD = 4;
    static constexpr int BUILD_WAIT_CHANGE = 5;

    // The level the player is on.
    std::function<int()> curLevel;
    // GuideMgr.CheckIsGuide(kind) and the kind's current step. Unset: no tutorial runs.
    std::function<bool(int guideType)> isGuide;
    std::function<int(int guideType)> guideState;
    // A rewarded advertisement of a placement ("Revive", "DoubleReward"); `onSuccess` only when it
    // was watched to the end. Unset: the reward is granted at once.
    std::function<void(std::string_view placement, std::function<void()> onSuccess)> rewardedAd;
    // The city's diamonds for a won level, and whether it has something to collect or buy.
    std::function<double()> successReward;
    std::function<bool()> cityCanTip;
    // Pays diamonds.
    std::function<void(double amount)> addDiamonds;
    // The platform's operating-system description ("Android OS 9 / API-28 (...)").
    std::function<std::string_view()> osDescription;

    static ScreenHooks& Get();

    int CurLevel() const { return curLevel ? curLevel() : 1; }
    bool IsGuide(int type) const { return isGuide && isGuide(type); }
    // The tutorial `type` runs and stands at `state`.
    bool GuideAt(int type, int state) const { return IsGuide(type) && guideState && guideState(type) == state; }
    // The build tutorial waits for the city button.
    bool BuildWaitsForCity() const { return GuideAt(BUILD_GUIDE, BUILD_CLICK_TO_BUILD); }
    void RewardedAd(std::string_view placement, std::function<void()> onSuccess) const;
    double SuccessReward() const { return successReward ? successReward() : 0.0; }
    bool CityCanTip() const { return cityCanTip && cityCanTip(); }
    void AddDiamonds(double amount) const {
        if (addDiamonds) addDiamonds(amount);
    }
};
