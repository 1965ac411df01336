// The city's fifteen facilities in order, and the questions asked of them as a whole.
#pragma once

#include <memory>
#include <vector>

#include "city/factory/FacilityInfo.h"
#include "frame/bus/CallbackList.h"

class FactoryInfo {
public:
    static constexpr int MAX_FACILITY_COUNT = 15;

    FactoryInfo();

    int GetNextUnlockFloorIndex() const;
    FacilityInfo* GetNextUnlockFloor() const;
    bool IsLastFloorCanUnlock() const;
    bool CheckCanCollect() const;
    // Something to collect, or the next facility is affordable.
    bool CheckCanTip() const;
    void CheckUnlockBuild();
    // After facility `index` is bought: its successor goes on sale and the views are told.
    void SetToWait(int index);
    void SaveGame();
    double GetSecondIncome() const;
    // Offers the successor of the highest built facility when a stored state left none on sale.
    void RepairOffer();

    void Update(float dt);
    void UpdatePeople(float dt);

    FacilityInfo& At(int index) { return *infoList[static_cast<std::size_t>(index)]; }

    std::vector<std::unique_ptr<FacilityInfo>> infoList;
    // (isInit, index): raised after a purchase so the city builds the new facility.
    CallbackList<bool, int> createNewAction;
};
