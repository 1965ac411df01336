// One archer slot: the crate it holds, its arrows, and the shot in progress.
#pragma once

#include "battle/archers/ArcherSlot.h"
#include "battle/archers/TargetFinder.h"
#include "data/types/SharedTypes.h"
#include "engine/core/Object.h"
#include "frame/bus/CallbackList.h"

class EnemyProxy;

class VacanciesItemInfo : public ArcherSlot {
public:
    explicit VacanciesItemInfo(int index);

    static UnlockState InitialState(int index);
    // Where every slot looks for targets; unset, slots find none. Not owned.
    static void SetTargetFinder(TargetFinder* finder);

    void CheckShoot();
    void NextShoot() override;
    void RefindEnemy() override;
    void ClearOnce();
    void Unlock();
    void Clear();
    bool IsEmpty() const { return colorNum == -1 && !inUse; }
    // Arrows neither released nor aimed.
    int FreeAmmo() const { return ammoCount - offsetCount; }
    // What the slot's archer asks of it.
    bool IsUnlocked() const override { return State == UnlockState::Unlock; }
    int SlotColor() const override { return colorNum; }

    int curIndex;
    UnlockState State;
    int colorNum = -1;
    bool inUse = false;
    int maxAmmo = 0;
    int ammoCount = 0;
    bool isFlying = false;
    int offsetCount = 0;
    bool isShooting = false;
    eng::Ref<EnemyProxy> targetEnemy;

    // Notifications to the slot's view; any may be unbound.
    CallbackList<EnemyProxy*> shootOnce;
    ActionList showRecycleBox, unlockAction, standUp, refreshBoxAmmo, toWait, resetAnim;
};
