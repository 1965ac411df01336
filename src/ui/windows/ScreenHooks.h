// What the window layer and everything drawn on it ask of the layers above (level, rewarded
// advertisements, factories, currencies, the tip window's text, the platform). The game library fills
// the hooks; an unset hook answers as a build without that manager would. The tutorials' steps come
// through GuideStatus.
#pragma once

#include <functional>
#include <string_view>

#include "data/types/GuideStatus.h"
#include "frame/Hook.h"

enum class PlayerSwitch { Sound, Music, Vibration };

struct ScreenHooks {
    // The level the player is on.
    Hook<int()> curLevel;
    // A rewarded advertisement of a placement ("Revive", "DoubleReward"); `onSuccess` only when it
    // was watched to the end. Unset: the reward is granted at once.
    Hook<void(std::string_view placement, std::function<void()> onSuccess)> rewardedAd;
    // The city's diamonds for a won level, and whether it has something to collect or buy.
    Hook<double()> successReward;
    Hook<bool()> cityCanTip;
    // Pays diamonds.
    Hook<void(double amount)> addDiamonds;
    // The player's sound, music and vibration switches, read and stored. Unset: on, and a change
    // holds for this run only.
    Hook<bool(PlayerSwitch)> switchOn;
    Hook<void(PlayerSwitch, bool on)> setSwitch;
    // The platform's operating-system description ("Android OS 9 / API-28 (...)").
    Hook<std::string_view()> osDescription;
    // The message-tip window: every layer's short notice ("no advertisement ready") goes through it.
    Hook<void(std::string_view text)> showTip;
    // The run's frame rate, once the window root caps it.
    Hook<void(int fps)> applyTargetFrameRate;

    static ScreenHooks& Get();

    int CurLevel() const { return curLevel ? curLevel() : 1; }
    // The build tutorial waits for the city button.
    static bool BuildWaitsForCity() { return GuideStatus::IsAt(GuideType::BuildGuide, GuideState::Build_ClickToBuild); }
    void RewardedAd(std::string_view placement, std::function<void()> onSuccess) const;
    double SuccessReward() const { return successReward ? successReward() : 0.0; }
    bool CityCanTip() const { return cityCanTip && cityCanTip(); }
    bool SwitchOn(PlayerSwitch which) const;
    void SetSwitch(PlayerSwitch which, bool on) const;
    void ShowTip(std::string_view text) const {
        if (showTip) showTip(text);
    }
    void AddDiamonds(double amount) const {
        if (addDiamonds) addDiamonds(amount);
    }
};
