// The two timed boosts an advertisement can buy (double gain, automatic collection) and their countdown.
#pragma once

#include <string_view>

#include "city/ads/AdType.h"
#include "frame/bus/TypedBus.h"
#include "frame/Singleton.h"

class ADMgr : public Singleton<ADMgr> {
public:
    static constexpr float AD_DOUBLE_DURATION = 300.f;
    static constexpr float AD_AUTO_DURATION = 600.f;
    static constexpr std::string_view IS_FIRST_GAME = "IS_FIRST_GAME";

    // Reads the first-game flag (stored false at once, so it holds only during the first run).
    void Init();
    void Clear();
    void RefreshDuration();
    // Per-frame countdown of the running boosts.
    void UpdateCount(float deltaTime);

    bool IsFirstGame() const { return m_isFirstGame; }

    float doubleGainTimer = 0.f;
    float doubleDuration = AD_DOUBLE_DURATION;
    float autoTimer = 0.f;
    float autoDuration = AD_AUTO_DURATION;
    bool doubleGainInUse = false;
    bool autoInUse = false;

private:
    void UseAD(const msg::UseAD& m);
    // One boost's step: runs its clock down, stops it at zero, reports what is left.
    static void Count(ADType kind, float& timer, bool& inUse, float deltaTime);

    bool m_isFirstGame = true;
    Subscriptions subs_;
};
