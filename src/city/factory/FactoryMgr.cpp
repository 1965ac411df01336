#include "city/factory/FactoryMgr.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "city/CityHooks.h"

namespace {
// Views may still hold a replaced model's slots, so a model is never freed: it is kept here, where
// it stays reachable to the end of the run (and is not reported as a leak).
void Retire(std::unique_ptr<FactoryInfo> model) {
    static std::vector<FactoryInfo*>& kept = *std::make_unique<std::vector<FactoryInfo*>>().release();
    if (model) kept.push_back(model.release());
}
}  // namespace

FactoryMgr::FactoryMgr() = default;
// Nothing is torn down at exit.
FactoryMgr::~FactoryMgr() { Retire(std::move(info)); }

void FactoryMgr::Init() {
    ClearMsg();
    Retire(std::move(info));
    info = std::make_unique<FactoryInfo>();
    InitMsg();
    RefreshIncome();
}

void FactoryMgr::Clear() { ClearMsg(); }

void FactoryMgr::InitMsg() {
    if (subs_.Listening()) return;  // subscribed already: the handlers keep their places
    subs_.Clear();
    subs_.Add(Subscribe(this, &FactoryMgr::OnFloorUnlock));
    subs_.Add(Subscribe<msg::SaveGame>([this] {
        if (info) info->SaveGame();
    }));
    subs_.Add(Subscribe<msg::CheckUnlockBuild>([this] {
        if (info) info->CheckUnlockBuild();
    }));
}

void FactoryMgr::ClearMsg() { subs_.Clear(); }

void FactoryMgr::Tick(float dt, bool inCity) {
    if (!info) return;
    info->Update(dt);
    if (inCity) info->UpdatePeople(dt);
}

void FactoryMgr::RefreshIncome() { SecondIncome = info ? info->GetSecondIncome() : 0.0; }

double FactoryMgr::SuccessReward(double secondIncome, int level) {
    return secondIncome + std::min(std::max(level * REWARD_PER_LEVEL, REWARD_MIN), REWARD_MAX);
}

double FactoryMgr::GetSuccessReward() const { return SuccessReward(SecondIncome, CityHooks::CurLevel()); }

void FactoryMgr::OnFloorUnlock(const msg::FloorUnlock& m) {
    if (!info) return;
    info->SetToWait(m.facility);
    RefreshIncome();
}
