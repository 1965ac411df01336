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
    Send::RegisterMsg(SendType::FloorUnlock, MakeCallback(this, &FactoryMgr::OnFloorUnlock));
    Send::RegisterMsg(SendType::SaveGame, MakeCallback(this, &FactoryMgr::OnSaveGame));
    Send::RegisterMsg(SendType::CheckUnlockBuild, MakeCallback(this, &FactoryMgr::OnCheckUnlockBuild));
}

void FactoryMgr::ClearMsg() {
    Send::UnregisterMsg(SendType::FloorUnlock, MakeCallback(this, &FactoryMgr::OnFloorUnlock));
    Send::UnregisterMsg(SendType::SaveGame, MakeCallback(this, &FactoryMgr::OnSaveGame));
    Send::UnregisterMsg(SendType::CheckUnlockBuild, MakeCallback(this, &FactoryMgr::OnCheckUnlockBuild));
}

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

void FactoryMgr::OnFloorUnlock(const Payload& objs) {
    if (!info || objs.Size() < 1) return;
    info->SetToWait(objs.GetInt(0));
    RefreshIncome();
}

void FactoryMgr::OnSaveGame(const Payload&) {
    if (info) info->SaveGame();
}

void FactoryMgr::OnCheckUnlockBuild(const Payload&) {
    if (info) info->CheckUnlockBuild();
}
