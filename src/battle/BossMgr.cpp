/*
 * Draws without repeats from one flag per model and starts a new round once all are taken.
 */
#include "battle/BossMgr.h"

#include "engine/core/Random.h"

void BossMgr::Init() {
    bossUseList.assign(BOSS_COUNT, false);
}

int BossMgr::GetRandomBoss() {
    if (bossUseList.size() != static_cast<std::size_t>(BOSS_COUNT)) bossUseList.assign(BOSS_COUNT, false);
    std::vector<int> candidates;
    for (int i = 0; i < BOSS_COUNT; ++i) {
        if (!bossUseList[i]) candidates.push_back(i);
    }
    // The ninth draw finds every flag set; the new round may open with the model just shown.
    if (candidates.empty()) {
        bossUseList.assign(BOSS_COUNT, false);
        for (int i = 0; i < BOSS_COUNT; ++i) candidates.push_back(i);
    }
    const int pick = candidates[eng::Random::Range(0, static_cast<int>(candidates.size()))];
    bossUseList[pick] = true;
    return pick + 1;
}
