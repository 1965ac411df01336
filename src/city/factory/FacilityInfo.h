// One city facility: its unlock state, its production bar and its walkers' clock, stored under
// "FACILITY_INFO_<index>_<suffix>"; views follow it through its callback slots.
#pragma once

#include <string>
#include <string_view>

#include "data/types/SharedTypes.h"
#include "frame/bus/CallbackList.h"

class RefFloor;

class FacilityInfo {
public:
    static constexpr std::string_view GAIN_TIMER = "GAIN_TIMER";
    static constexpr std::string_view UNLOCK_STATE = "UNLOCK_STATE";
    static constexpr std::string_view CAN_COLLECT = "CAN_COLLECT";
    static constexpr float GAIN_SHARE = 0.5f;  // a bar pays half its nominal income

    // Loads the stored state; facility 0 is offered for sale on a first run.
    explicit FacilityInfo(int index);
    FacilityInfo(const FacilityInfo&) = delete;
    FacilityInfo& operator=(const FacilityInfo&) = delete;

    std::string GetKey(std::string_view suffix) const;

    UnlockState State() const { return m_state; }
    void SetState(UnlockState value);
    bool CanCollect() const { return m_canCollect; }
    void SetCanCollect(bool value);
    float GainTimer() const { return m_gainTimer; }

    double GetUnlockCost() const;
    bool CanUnlock() const;
    // Buys the facility when the wallet allows, else shows the tip; true when bought.
    bool TryUnlock();
    void Unlock();
    void SetToWait() { SetState(UnlockState::WaitUnlock); }

    // Diamonds one full bar pays.
    double GetGain() const;
    float GetGainRate() const { return m_gainTimer / gainDuration; }
    // Pays a full bar into the wallet and empties it; false (nothing paid) while it fills.
    bool TryCollect();
    void Collect();
    // The gain timer is written only here, on focus loss and quit.
    void SaveGame();

    void Update(float dt);
    void UpdatePeople(float dt);
    void RefreshPeopleDuration();
    // The first walker comes on the next walker tick.
    void InitCreate() { peopleTimer = peopleDuration; }

    int curIndex = 0;
    float gainDuration = 0.f;
    float peopleTimer = 0.f;
    float peopleDuration = 5.f;
    const RefFloor* refFloor = nullptr;

    ActionList setCanCollect;
    ActionList refreshGainRate;
    ActionList createPeople;
    ActionList collectShow;

private:
    float m_gainTimer = 0.f;
    UnlockState m_state = UnlockState::Lock;
    bool m_canCollect = false;
};
