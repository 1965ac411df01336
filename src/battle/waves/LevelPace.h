// What the wave planner needs to know of the level in play; the game view answers from the level model.
#pragma once

class LevelPace {
public:
    virtual ~LevelPace() = default;
    virtual int CurLevel() const = 0;
    virtual bool IsSpecialStage() const = 0;
    // 1, then faster as the level's enemies thin out.
    virtual float RateMul() const = 0;
    virtual bool CastleDead() const = 0;
    // An enemy hit point was destroyed by an arrow.
    virtual void MinusProduct(int count) = 0;
};
