// Owns the level model, answers the level messages and forwards the per-frame tick.
#pragma once

#include <memory>

#include "frame/Singleton.h"
#include "frame/bus/TypedBus.h"
#include "puzzle/level/LevelInfo.h"

class LevelMgr : public Singleton<LevelMgr> {
public:
    void Init();
    void Clear();
    void Tick(float dt);

    // Falls back to 1, the lowest level number, until Init has built the model.
    int GetLevel() const { return levelInfo ? levelInfo->CurLevel() : 1; }
    int GetBGName() const { return levelInfo ? levelInfo->GetBGName() : 1; }
    void MinusProduct(int count);
    void ResetProductCount();
    void LogFail();

    // Null until Init. A repeated Init replaces it, so a raw pointer to it must not be kept.
    std::unique_ptr<LevelInfo> levelInfo;
    // Set on each NextLevel message; this class does not clear it.
    bool canReset = false;

private:
    void OnNextLevel();
    void OnSkillMinusCount(const msg::SkillMinusCount& m);

    Subscriptions subs_;
};
