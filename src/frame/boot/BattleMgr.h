// The application's top-level mode (city, building, battle) that the economy, camera and buildings read.
#pragma once

#include "frame/boot/BattleState.h"
#include "frame/Singleton.h"

class BattleMgr : public Singleton<BattleMgr> {
public:
    BattleState state = BattleState::Main;

    void Init() {}
    void Clear() {}
    void InitMsg() {}
    void ClearMsg() {}
    // Writes only on a change, so readers may compare against the previous value freely.
    void SwitchState(BattleState next) {
        if (state != next) state = next;
    }
};
