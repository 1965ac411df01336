// The level's scene side: builds a play and answers the slots' questions about the field.
#pragma once

#include <functional>

#include "frame/Singleton.h"

class EnemyProxy;

class GameViewMgr : public Singleton<GameViewMgr> {
public:
    // Answers GetCanShootTarget; the enemy wave installs it while a battle runs.
    using TargetFinder = std::function<EnemyProxy*(int colorNum)>;

    // The nearest enemy of `colorNum` that no arrow is reserved for; none while no enemy side is attached.
    EnemyProxy* GetCanShootTarget(int colorNum);
    void SetTargetFinder(TargetFinder finder) { targetFinder_ = std::move(finder); }

private:
    TargetFinder targetFinder_;
};
