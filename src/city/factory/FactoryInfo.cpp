/*
 * Keeps the facilities in a fixed row and answers questions about them by scanning that row in
 * index order. The first facility found waiting for its unlock is the one on sale, and the
 * affordability check, the tip and the purchase all go through that same lookup. After a purchase
 * FactoryMgr answers the FloorUnlock message with SetToWait, which puts the successor on sale and
 * raises createNewAction. Income and the per-frame updates take in built facilities only.
 */
#include "city/factory/FactoryInfo.h"

#include "data/save/LocalSave.h"
#include "data/tables/RefFloor.h"
#include "engine/core/Log.h"

FactoryInfo::FactoryInfo() {
    infoList.reserve(MAX_FACILITY_COUNT);
    for (int i = 0; i < MAX_FACILITY_COUNT; ++i) infoList.push_back(std::make_unique<FacilityInfo>(i));
    // Comes after the loop because RepairOffer reads the states of the whole row, up to its last
    // slot.
    RepairOffer();
}

// Each purchase promotes its successor, so a built facility followed by one still locked (a save
// torn by an older version, or edited) would never offer the next building again.
void FactoryInfo::RepairOffer() {
    // With an offer already standing there is nothing to repair, and going on could put a second
    // facility on sale.
    if (GetNextUnlockFloorIndex() >= 0) return;
    // Starts at 13, so that i + 1 stays within the slots 0 to 14; the last facility has no
    // successor to offer. If no facility is built, the loop runs out without offering anything.
    for (int i = MAX_FACILITY_COUNT - 2; i >= 0; --i) {
        FacilityInfo& successor = *infoList[static_cast<std::size_t>(i + 1)];
        if (infoList[static_cast<std::size_t>(i)]->State() != UnlockState::Unlock) continue;
        // Going down from the top, the first built facility met is the highest one below the last
        // slot. With 0 to 3 built and the rest locked, the scan stops at i = 3 and offers 4. A
        // successor that is itself built can only be the last facility, and then nothing is left
        // to sell.
        if (successor.State() != UnlockState::Lock) return;
        eng::Log::WarningF("City: facility {} is built but {} was never offered; offering it now", i, i + 1);
        successor.SetToWait();
        return;
    }
}

int FactoryInfo::GetNextUnlockFloorIndex() const {
    // GetNextUnlockFloor uses the returned curIndex as a position in infoList, so the two must
    // agree; the constructor creates facility i in slot i.
    for (const auto& f : infoList)
        if (f->State() == UnlockState::WaitUnlock) return f->curIndex;
    return -1;
}

FacilityInfo* FactoryInfo::GetNextUnlockFloor() const {
    // The pointer is borrowed from infoList, which keeps ownership; null means that no facility is
    // on sale.
    const int index = GetNextUnlockFloorIndex();
    return index < 0 ? nullptr : infoList[static_cast<std::size_t>(index)].get();
}

bool FactoryInfo::IsLastFloorCanUnlock() const {
    const FacilityInfo* next = GetNextUnlockFloor();
    return next && next->CanUnlock();
}

bool FactoryInfo::CheckCanCollect() const {
    for (const auto& f : infoList)
        if (f->State() == UnlockState::Unlock && f->CanCollect()) return true;
    return false;
}

bool FactoryInfo::CheckCanTip() const { return CheckCanCollect() || IsLastFloorCanUnlock(); }

void FactoryInfo::CheckUnlockBuild() {
    // The price, the building and the next offer are stored together or not at all.
    LocalSave::Group purchase;
    // The group lives until the function returns, so whatever TryUnlock stores is written while it
    // is open.
    if (FacilityInfo* next = GetNextUnlockFloor()) next->TryUnlock();
}

void FactoryInfo::SetToWait(int index) {
    // Index 13 puts facility 14 on sale; index 14 has no successor and skips this step, but the
    // callback below is still raised for it.
    if (index >= 0 && index + 1 < MAX_FACILITY_COUNT) infoList[static_cast<std::size_t>(index + 1)]->SetToWait();
    createNewAction.Invoke(false, index);
}

void FactoryInfo::SaveGame() {
    for (const auto& f : infoList) f->SaveGame();
}

double FactoryInfo::GetSecondIncome() const {
    double sum = 0.0;
    // A built facility without a table row adds nothing to the sum.
    for (const auto& f : infoList)
        if (f->State() == UnlockState::Unlock && f->refFloor) sum += f->refFloor->SecondIncome;
    return sum;
}

void FactoryInfo::Update(float dt) {
    for (const auto& f : infoList)
        if (f->State() == UnlockState::Unlock) f->Update(dt);
}

void FactoryInfo::UpdatePeople(float dt) {
    for (const auto& f : infoList)
        if (f->State() == UnlockState::Unlock) f->UpdatePeople(dt);
}
