/*
 * Keeps the castle's hit points: a reset takes the maximum from the current level, damage lowers
 * them to zero at worst and announces the fall, and a revive gives back half.
 */
#include "puzzle/play/HPInfo.h"

#include <algorithm>
#include <cmath>

#include "frame/bus/TypedBus.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/play/GameMgr.h"

HPInfo::HPInfo() { ResetHP(); }

int HPInfo::MaxForLevel(int level) {
    if (level <= 5) return maxHP;
    // Level 10 gives 45 - 2.5 = 42.5, rounded up to 43; from level 59 on the result stays at 18.
    int hp = static_cast<int>(std::ceil(45.0 - 0.5 * (level - 5)));
    return std::clamp(hp, minHP, maxHP);
}

void HPInfo::ResetHP() {
    curMax = MaxForLevel(LevelMgr::Instance().GetLevel());
    curHP_ = curMax;
}

void HPInfo::Damage(int dmg) {
    curHP_ -= dmg;
    if (curHP_ <= 0) {
        curHP_ = 0;
        isDead = true;
        GameMgr::onCastleFallen.Invoke();
        Post(msg::StopAllEnemy{true});
        LevelMgr::Instance().LogFail();
    }
    refreshHP.Invoke();
    Post(msg::ShowDamage{});
}

void HPInfo::Revive() {
    isDead = false;
    // Integer division: a maximum of 45 revives with 22.
    curHP_ = curMax / 2;
    refreshHP.Invoke();
}
