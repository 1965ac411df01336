// The castle's hit points for one play: full amount by level, damage, the fall and the revive.
#pragma once

#include "frame/bus/CallbackList.h"

class HPInfo {
public:
    static constexpr int maxHP = 45;
    static constexpr int minHP = 18;

    HPInfo();
    // Full hit points for a level: 45 up to level 5, then half a point less per level, never under 18.
    static int MaxForLevel(int level);

    void ResetHP();
    void Damage(int dmg);
    void Revive();
    int curHP() const { return curHP_; }
    void SetCurHP(int hp) { curHP_ = hp; }

    bool isDead = false;
    int curMax = maxHP;
    ActionList refreshHP;  // the hit-point bar

private:
    int curHP_ = maxHP;
};
