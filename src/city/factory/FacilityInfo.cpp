/*
 * Drives one facility from locked through bought to a repeating cycle of filling and collecting.
 * Update fills the bar and raises the collect flag, and TryCollect pays diamonds and starts the
 * next fill. State and flag are saved as they change, while the timer is saved on request. A
 * separate clock asks for walkers at random intervals.
 */
#include "city/factory/FacilityInfo.h"

#include <fmt/format.h>

#include "city/CityHooks.h"
#include "city/economy/CurrencyMgr.h"
#include "data/save/LocalSave.h"
#include "data/tables/RefFloor.h"
#include "data/types/GuideStatus.h"
#include "engine/core/Random.h"
#include "frame/bus/TypedBus.h"

namespace {
constexpr float PEOPLE_MIN = 8.f;
constexpr float PEOPLE_MAX = 10.f;
}  // namespace

FacilityInfo::FacilityInfo(int index) : curIndex(index) {
    // Seconds to fill the bar: 180 for facility 0, 300 for facility 1, 420 for facility 2. It must
    // be set before the next line, which uses it as the upper bound of the stored timer.
    gainDuration = static_cast<float>((index * 2 + 3) * 60);
    m_gainTimer = LocalSave::GetFloatIn(GetKey(GAIN_TIMER), 0.f, 0.f, gainDuration);
    m_state = LocalSave::GetEnum(GetKey(UNLOCK_STATE), UnlockState::Lock);
    m_canCollect = LocalSave::GetInt(GetKey(CAN_COLLECT), 0) == 1;
    refFloor = RefFloor::GetRef(index);
    if (index == 0 && m_state == UnlockState::Lock) SetState(UnlockState::WaitUnlock);
    RefreshPeopleDuration();
}

std::string FacilityInfo::GetKey(std::string_view suffix) const {
    return fmt::format("FACILITY_INFO_{0}_{1}", curIndex, suffix);
}

void FacilityInfo::SetState(UnlockState value) {
    m_state = value;
    LocalSave::SetEnum(GetKey(UNLOCK_STATE), value);
}

void FacilityInfo::SetCanCollect(bool value) {
    m_canCollect = value;
    LocalSave::SetInt(GetKey(CAN_COLLECT), value ? 1 : 0);
}

// Without a table row the cost is 0, so CanUnlock holds for any balance that is not negative.
double FacilityInfo::GetUnlockCost() const { return refFloor ? refFloor->UnlockCost : 0.0; }

bool FacilityInfo::CanUnlock() const { return CurrencyMgr::Instance().Diamond() >= GetUnlockCost(); }

bool FacilityInfo::TryUnlock() {
    if (!CanUnlock()) {
        CityHooks::ShowTip("Not enough money!");
        return false;
    }
    Unlock();
    return true;
}

// Does not check the balance itself; TryUnlock does that first.
void FacilityInfo::Unlock() {
    SetState(UnlockState::Unlock);
    SetCanCollect(false);
    CurrencyMgr::Instance().MinusDiamond(GetUnlockCost());
    Post(msg::FloorUnlock{curIndex});
    if (GuideStatus::IsAt(GuideType::BuildGuide, GuideState::Build_ClickUnlock))
        Post(msg::NextGuide{GuideType::BuildGuide});
}

double FacilityInfo::GetGain() const {
    // In facility 0, a SecondIncome of 2 gives 2 * 180 * 0.5 = 180 diamonds.
    return refFloor ? refFloor->SecondIncome * gainDuration * GAIN_SHARE : 0.0;
}

bool FacilityInfo::TryCollect() {
    if (!m_canCollect) return false;
    // The diamonds and the emptied bar are stored together or not at all.
    LocalSave::Group collection;
    CurrencyMgr::Instance().AddDiamond(GetGain());
    Collect();
    return true;
}

// Empties the bar without paying; the payment is made in TryCollect.
void FacilityInfo::Collect() {
    SetCanCollect(false);
    m_gainTimer = 0.f;
    collectShow.Invoke();
}

void FacilityInfo::SaveGame() { LocalSave::SetFloat(GetKey(GAIN_TIMER), m_gainTimer); }

void FacilityInfo::Update(float dt) {
    // A full bar waits here until it is collected, so no further income builds up meanwhile.
    if (!m_canCollect) {
        m_gainTimer += dt;
        if (m_gainTimer >= gainDuration) {
            // The timer is back at 0 while the bar waits, so GetGainRate returns 0 then and
            // CanCollect is what tells a full bar from an empty one.
            m_gainTimer = 0.f;
            SetCanCollect(true);
            setCanCollect.Invoke();
        }
    }
    // Raised on every update, also while a full bar waits.
    refreshGainRate.Invoke();
}

void FacilityInfo::UpdatePeople(float dt) {
    peopleTimer += dt;
    if (peopleTimer >= peopleDuration) {
        peopleTimer = 0.f;
        // Draws a new gap of 8 to 10 seconds for the next walker.
        RefreshPeopleDuration();
        createPeople.Invoke();
    }
}

void FacilityInfo::RefreshPeopleDuration() { peopleDuration = eng::Random::Range(PEOPLE_MIN, PEOPLE_MAX); }
