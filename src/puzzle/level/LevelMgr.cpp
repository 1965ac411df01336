#include "puzzle/level/LevelMgr.h"

#include "puzzle/level/LevelProgressEvents.h"

void LevelMgr::Init() {
    levelInfo = std::make_unique<LevelInfo>();
    Send::RegisterMsg(SendType::NextLevel, MakeCallback(this, &LevelMgr::OnNextLevel));
    Send::RegisterMsg(SendType::SkillMinusCount, MakeCallback(this, &LevelMgr::OnSkillMinusCount));
}

void LevelMgr::Clear() {
    Send::UnregisterMsg(SendType::NextLevel, MakeCallback(this, &LevelMgr::OnNextLevel));
    Send::UnregisterMsg(SendType::SkillMinusCount, MakeCallback(this, &LevelMgr::OnSkillMinusCount));
}

void LevelMgr::Tick(float dt) {
    if (levelInfo) levelInfo->Tick(dt);
}

void LevelMgr::OnNextLevel(const Payload&) {
    levelInfo->NextLevel();
    canReset = true;
}

void LevelMgr::OnSkillMinusCount(const Payload& objs) { levelInfo->SkillMinusCount(objs.GetInt(0)); }

void LevelMgr::MinusProduct(int count) {
    if (levelInfo) levelInfo->MinusProduct(count);
}

void LevelMgr::ResetProductCount() {
    if (levelInfo) levelInfo->ResetProductCount();
}

void LevelMgr::LogFail() {
    LevelProgressEvents::LevelFailed(GetLevel(), levelInfo ? levelInfo->GetRate() : 0);
}
