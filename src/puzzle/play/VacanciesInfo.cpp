/*
 * Answers questions about the row of slots and passes orders on to the slot concerned. A search
 * for one slot to fill, open or clear takes the lowest index that fits, and the index searches
 * give -1 when none does. SetArcheryColor fills a slot and marks its crate as in flight; StartTake
 * ends the flight and lets the slot shoot. Until then CheckShoot, GetHasBoxArea and ClearOnce pass
 * that slot over.
 */
#include "puzzle/play/VacanciesInfo.h"

VacanciesInfo::VacanciesInfo() {
    for (int i = 0; i < MAX_ARCHERY; ++i) infoList.emplace_back(i);
}

VacanciesItemInfo* VacanciesInfo::Get(int index) {
    if (index < 0 || index >= static_cast<int>(infoList.size())) return nullptr;
    return &infoList[static_cast<size_t>(index)];
}

int VacanciesInfo::GetCanUseArea() const {
    for (const auto& s : infoList)
        if (s.State == UnlockState::Unlock && !s.inUse) return s.curIndex;
    return -1;
}

void VacanciesInfo::SetArcheryColor(int index, int colorNum, int ammoCount) {
    VacanciesItemInfo* s = Get(index);
    if (!s) return;
    s->inUse = true;
    s->colorNum = colorNum;
    s->maxAmmo = s->ammoCount = ammoCount;
    s->isFlying = true;
    s->standUp.Invoke();
}

void VacanciesInfo::StartTake(int index) {
    VacanciesItemInfo* s = Get(index);
    if (!s) return;
    s->isFlying = false;
    if (s->State == UnlockState::Unlock && s->colorNum != -1) s->CheckShoot();
}

void VacanciesInfo::CheckShoot() {
    for (auto& s : infoList)
        if (s.State == UnlockState::Unlock && !s.isFlying && s.colorNum != -1) s.CheckShoot();
}

void VacanciesInfo::UnlockVacancies(int index) {
    // Slots run from 0 to 6, so 5 is the last index with a slot after it; UnlockVacancies(4) puts
    // slot 5 on offer.
    if (index < 0 || index > 5) return;
    VacanciesItemInfo& next = infoList[static_cast<size_t>(index + 1)];
    next.State = UnlockState::WaitUnlock;
    next.toWait.Invoke();
}

void VacanciesInfo::Revive() {
    for (auto& s : infoList) {
        if (s.State == UnlockState::WaitUnlock) {
            s.Unlock();
            // Stopping here keeps one revive to one slot, even if the unlock message sets the next
            // slot waiting during the call.
            return;
        }
    }
}

int VacanciesInfo::GetHasBoxArea() const {
    for (const auto& s : infoList)
        if (!s.isFlying && s.State == UnlockState::Unlock && s.inUse) return s.curIndex;
    return -1;
}

void VacanciesInfo::ClearOnce() {
    for (auto& s : infoList) {
        // An arrow already aimed does not count: a slot with one arrow left and that one in a shot
        // has 1 - 1 = 0 free and is skipped.
        if (s.State == UnlockState::Unlock && s.inUse && !s.isFlying && s.FreeAmmo() > 0) {
            s.ClearOnce();
            return;
        }
    }
}

std::vector<std::pair<int, ProductType>> VacanciesInfo::GetCurProductTypeList() const {
    std::vector<std::pair<int, ProductType>> out;
    for (const auto& s : infoList)
        if (s.State == UnlockState::Unlock && s.inUse) out.emplace_back(s.ammoCount, static_cast<ProductType>(s.colorNum));
    return out;
}

int VacanciesInfo::GetTipIndex() const {
    int k = -1;
    for (const auto& s : infoList) {
        // The run of open slots ends at the first one not open: with 0 to 3 open the answer is 3,
        // with slot 0 shut it is -1.
        if (s.State != UnlockState::Unlock) break;
        k = s.curIndex;
    }
    return k;
}

void VacanciesInfo::Clear() {
    for (auto& s : infoList) s.Clear();
}
