/*
 * Runs one slot's shooting as a cycle. CheckShoot finds a target, reserves it and tells the view
 * to shoot; NextShoot takes off the arrow, and RefindEnemy closes the shot and either looks for
 * the next target or empties the slot. ClearOnce breaks the cycle off and hands the remaining
 * arrows to the skill by message. The target finder is shared by the slots and must be set before
 * they can shoot.
 */
#include "puzzle/play/VacanciesItemInfo.h"

#include "frame/bus/TypedBus.h"
#include "puzzle/play/GameMgr.h"

namespace {
TargetFinder* targetFinder = nullptr;
}  // namespace

VacanciesItemInfo::VacanciesItemInfo(int index) : curIndex(index), State(InitialState(index)) {}

void VacanciesItemInfo::SetTargetFinder(TargetFinder* finder) { targetFinder = finder; }

UnlockState VacanciesItemInfo::InitialState(int index) {
    if (index < 4) return UnlockState::Unlock;
    if (index == 4) return UnlockState::WaitUnlock;
    return UnlockState::Lock;
}

void VacanciesItemInfo::CheckShoot() {
    if (isShooting || GameMgr::Instance().CheckDead() || !inUse || ammoCount <= 0) return;
    EnemyProxy* target = targetFinder ? targetFinder->FindTarget(colorNum) : nullptr;
    if (!target) return;  // wait for the next check
    // Set before the view is told, so a CheckShoot reached from the callback returns at once
    // instead of starting a second shot.
    isShooting = true;
    targetEnemy = targetFinder->Reserve(*target);
    shootOnce.Invoke(target);
    offsetCount += 1;
}

void VacanciesItemInfo::NextShoot() {
    targetEnemy.Reset();
    ammoCount -= 1;
    refreshBoxAmmo.Invoke();
    RefindEnemy();
}

void VacanciesItemInfo::RefindEnemy() {
    isShooting = false;
    offsetCount -= 1;
    // With 2 arrows, the first shot ends at 1 arrow and offset 0, so the slot shoots again; the
    // second ends at 0 and frees the slot. Called without NextShoot, no arrow is spent.
    if (ammoCount - offsetCount > 0) {
        CheckShoot();
        return;
    }
    colorNum = -1;
    inUse = false;
    showRecycleBox.Invoke();
}

void VacanciesItemInfo::ClearOnce() {
    // Undoes the reservation made in CheckShoot, so the enemy of the broken-off shot can be aimed
    // at again.
    if (targetFinder) targetFinder->Release(targetEnemy);
    targetEnemy.Reset();
    // Copied before the reset below, because the message at the end reports what the slot held.
    int colour = colorNum;
    int arrows = ammoCount;
    isShooting = false;
    colorNum = -1;
    ammoCount = 0;
    offsetCount = 0;
    inUse = false;
    showRecycleBox.Invoke();
    resetAnim.Invoke();
    Post(msg::SkillTakeColor{colour, arrows, curIndex});
}

void VacanciesItemInfo::Unlock() {
    State = UnlockState::Unlock;
    unlockAction.Invoke();
    Post(msg::UnlockVacancies{curIndex});
}

void VacanciesItemInfo::Clear() {
    targetEnemy.Reset();
    isFlying = false;
    inUse = false;
    offsetCount = 0;
    colorNum = -1;
    isShooting = false;
    State = InitialState(curIndex);
}
