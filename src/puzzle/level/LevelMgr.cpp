/*
 * Creates the level model and hands ticks, level messages and direct calls on to it. Init builds
 * the model before subscribing, because the message handlers use it without a null check; Clear
 * drops the subscriptions but keeps the model.
 */
#include "puzzle/level/LevelMgr.h"

#include "puzzle/level/LevelProgressEvents.h"

void LevelMgr::Init() {
    levelInfo = std::make_unique<LevelInfo>();
    if (subs_.Listening()) return;  // subscribed already: the handlers keep their places
    subs_.Clear();
    subs_.Add(Subscribe<msg::NextLevel>([this] { OnNextLevel(); }));
    subs_.Add(Subscribe(this, &LevelMgr::OnSkillMinusCount));
}

void LevelMgr::Clear() { subs_.Clear(); }

void LevelMgr::Tick(float dt) {
    if (levelInfo) levelInfo->Tick(dt);
}

void LevelMgr::OnNextLevel() {
    levelInfo->NextLevel();
    canReset = true;
}

void LevelMgr::OnSkillMinusCount(const msg::SkillMinusCount& m) { levelInfo->SkillMinusCount(m.count); }

void LevelMgr::MinusProduct(int count) {
    if (levelInfo) levelInfo->MinusProduct(count);
}

void LevelMgr::ResetProductCount() {
    if (levelInfo) levelInfo->ResetProductCount();
}

void LevelMgr::LogFail() {
    // Without a model this reports level 1 and a rate of 0.
    LevelProgressEvents::LevelFailed(GetLevel(), levelInfo ? levelInfo->GetRate() : 0);
}
