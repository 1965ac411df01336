#include "city/factory/FactoryMgr.h"

#include <algorithm>

#include "city/CityHooks.h"

FactoryMgr::FactoryMgr() = default;
// Nothing is torn down at exit: views may still hold the facilities' slots.
FactoryMgr::~FactoryMgr() { static_cast<void>(info.release()); }

void FactoryMgr::Init() {
    ClearMsg();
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
