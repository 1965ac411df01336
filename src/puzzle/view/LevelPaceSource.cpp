/*
 * Answers each question from the level and play singletons at the moment of the call and holds no
 * state, so the answers follow whatever level is current.
 */
#include "puzzle/view/LevelPaceSource.h"

#include "puzzle/level/LevelMgr.h"
#include "puzzle/play/GameMgr.h"

int LevelPaceSource::CurLevel() const { return LevelMgr::Instance().GetLevel(); }

bool LevelPaceSource::IsSpecialStage() const {
    const LevelInfo* info = LevelMgr::Instance().levelInfo.get();
    return info && info->levelData && info->levelData->IsSpecialStage;
}

float LevelPaceSource::RateMul() const {
    const LevelInfo* info = LevelMgr::Instance().levelInfo.get();
    // Without a level the multiplier is a neutral 1.
    return info ? info->rateMul : 1.f;
}

bool LevelPaceSource::CastleDead() const { return GameMgr::Instance().CheckDead(); }

void LevelPaceSource::MinusProduct(int count) { LevelMgr::Instance().MinusProduct(count); }
