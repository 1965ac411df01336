// The rewarded placements (their member names go to the kit as placement names) and the two timed boosts.
#pragma once

#include "frame/EnumNames.h"

// Names a rewarded placement; ADHelper carries the value from the request to the payout and uses
// it to find the window that must still be open.
enum class AdType : int {
    // From here to FlyRewardAD_DoubleGain, ADHelper::WindowOf gives no window, so a reward depends
    // on the play and the game state alone.
    Fly = 0,
    Offline = 1,
    Spin = 2,
    FreeUpgrade = 3,
    FlyRewardAD_Coin = 4,
    FlyRewardAD_AutoCollect = 5,
    FlyRewardAD_DoubleGain = 6,
    // FreeSkill and UnlockArea are tied to BattleWindow, Revive to ContinueWindow and DoubleReward
    // to WinWindow.
    FreeSkill = 7,
    UnlockArea = 8,
    Revive = 9,
    DoubleReward = 10,
};

// Differs from AdType by one capital letter but is a separate type: ADMgr picks the boost clock by
// it.
enum class ADType : int { DoubleGain = 0, AutoCollect = 1 };

// The rows are written by hand, so a new placement needs its own row here.
template <>
struct EnumNames<AdType> {
    static constexpr EnumEntry<AdType> entries[] = {{AdType::Fly, "Fly"},
                                                    {AdType::Offline, "Offline"},
                                                    {AdType::Spin, "Spin"},
                                                    {AdType::FreeUpgrade, "FreeUpgrade"},
                                                    {AdType::FlyRewardAD_Coin, "FlyRewardAD_Coin"},
                                                    {AdType::FlyRewardAD_AutoCollect, "FlyRewardAD_AutoCollect"},
                                                    {AdType::FlyRewardAD_DoubleGain, "FlyRewardAD_DoubleGain"},
                                                    {AdType::FreeSkill, "FreeSkill"},
                                                    {AdType::UnlockArea, "UnlockArea"},
                                                    {AdType::Revive, "Revive"},
                                                    {AdType::DoubleReward, "DoubleReward"}};
};
template <>
struct EnumNames<ADType> {
    static constexpr EnumEntry<ADType> entries[] = {{ADType::DoubleGain, "DoubleGain"},
                                                    {ADType::AutoCollect, "AutoCollect"}};
};
