// Picks which boss model a boss formation shows: every model once before any repeats.
#pragma once

#include <vector>

#include "frame/Singleton.h"

class BossMgr : public Singleton<BossMgr> {
public:
    static constexpr int BOSS_COUNT = 8;

    // In memory only: a new run starts with every model unseen.
    std::vector<bool> bossUseList;

    void Init();
    // Model number 1..BOSS_COUNT.
    int GetRandomBoss();
};
