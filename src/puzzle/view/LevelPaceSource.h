// The wave planner's view of the level in play, answered from the level and play models.
#pragma once

#include "battle/waves/LevelPace.h"

class LevelPaceSource : public LevelPace {
public:
    int CurLevel() const override;
    bool IsSpecialStage() const override;
    float RateMul() const override;
    bool CastleDead() const override;
    void MinusProduct(int count) override;
};
