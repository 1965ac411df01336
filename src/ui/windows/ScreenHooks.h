// What the screens ask of the managers above the window layer (level, rewarded advertisements,
// factories, currencies). The game library fills the hooks; an unset hook answers as a build without
// that manager would. The tutorials' steps come through GuideStatus.
#pragma once

#include <functional>
#include <string_view>

#include "data/types/GuideStatus.h"

enum class PlayerSwitch { Sound, Music, Vibration };

struct ScreenHooks {
    // The level the player is on.
    std::function<int()> curLevel;
    // A rewarded advertisement of a placement ("Revive", "DoubleReward"); `onSuccess` only when it
    // was watched to the end. Unset: the reward is granted at once.
    std::function<void(std::string_view placement, std::function<void()> onSuccess)> rewardedAd;
    // The city's diamonds for a won level, and whether it has something to collect or buy.
    std::function<double()> successReward;
    std::function<bool()> cityCanTip;
    // Pays diamonds.
    std::function<void(double amount)> addDiamonds;
    // Stores the shake-and-flash switch. Unset: it holds for this run only.
    std::function<void(bool reduced)> setEffectsReduced;
    // The player's sound, music and vibration switches, read and stored. Unset: on, and a change
    // holds for this run only.
    std::function<bool(PlayerSwitch)> switchOn;
    std::function<void(PlayerSwitch, bool on)> setSwitch;
    // The platform's operating-system description ("Android OS 9 / API-28 (...)").
    std::function<std::string_view()> osDescription;

    static ScreenHooks& Get();

    int CurLevel() const { return curLevel ? curLevel() : 1; }
    // The build tutorial waits for the city button.
    static bool BuildWaitsForCity() { return GuideStatus::IsAt(GuideType::BuildGuide, GuideState::Build_ClickToBuild); }
    void RewardedAd(std::string_view placement, std::function<void()> onSuccess) const;
    double SuccessReward() const { return successReward ? successReward() : 0.0; }
    bool CityCanTip() const { return cityCanTip && cityCanTip(); }
    void SetEffectsReduced(bool reduced) const;
    bool SwitchOn(PlayerSwitch which) const;
    void SetSwitch(PlayerSwitch which, bool on) const;
    void AddDiamonds(double amount) const {
        if (addDiamonds) addDiamonds(amount);
    }
};
