// Owns the city's facilities: ticks their production and walkers, buys the next one on request,
// stores the production timers when the game is saved, and sizes the level-win reward.
#pragma once

#include <memory>

#include "city/factory/FactoryInfo.h"
#include "frame/bus/TypedBus.h"
#include "frame/Singleton.h"

class FactoryMgr : public Singleton<FactoryMgr> {
public:
    static constexpr double REWARD_PER_LEVEL = 20.0;
    static constexpr double REWARD_MIN = 20.0;
    static constexpr double REWARD_MAX = 200.0;

    FactoryMgr();
    ~FactoryMgr();

    void Init();
    void Clear();

    // Production always; walkers only while the player is in the city.
    void Tick(float dt, bool inCity);

    void RefreshIncome();
    // Diamonds for the level just won (the level model's current level when the win window opens).
    double GetSuccessReward() const;
    static double SuccessReward(double secondIncome, int level);
    bool CheckCanTip() const { return info && info->CheckCanTip(); }
    bool IsLastFloorCanUnlock() const { return info && info->IsLastFloorCanUnlock(); }
    FacilityInfo* GetNextUnlockFloor() const { return info ? info->GetNextUnlockFloor() : nullptr; }

    std::unique_ptr<FactoryInfo> info;
    double SecondIncome = 0.0;

private:
    void InitMsg();
    void ClearMsg();
    void OnFloorUnlock(const msg::FloorUnlock& m);

    Subscriptions subs_;
};
