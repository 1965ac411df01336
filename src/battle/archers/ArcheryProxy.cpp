/*
 * Carries one shot from aim to release. ShootOnce stores the target and turns the archer, the end
 * of the turn triggers the clip, and the clip's createArrow event calls ShootArrow, which launches
 * a pooled arrow and tells the slot. targetEnemy ties these steps together: while it is set a shot
 * is pending, and once it is null a late event does nothing. CheckEnemyTarget calls off a pending
 * shot, while ShootToList skips turn and clip and fires at a whole list at once.
 */
#include "battle/archers/ArcheryProxy.h"

#include <cmath>

#include "battle/archers/ArcherSlot.h"
#include "battle/archers/ArrowProxy.h"
#include "battle/units/BossProxy.h"
#include "battle/units/SoldierProxy.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "frame/sound/AnimEventMgr.h"
#include "frame/pool/ObjectPool.h"
#include "frame/bus/TypedBus.h"
#include "frame/sound/SoundMgr.h"
#include "frame/sound/Sounds.h"

void ArcheryProxy::Awake() {
    anim = gameObject()->GetComponentInChildren<eng::Animator>(true);
    arrowPoint = transform().Find("ArrowPoint");
    animEvent = gameObject()->GetComponentInChildren<AnimEventMgr>(true);
    if (animEvent) animEvent->createArrow.Add(this, &ArcheryProxy::ShootArrow);
}

// The callback is bound to this object, so it has to be taken off before the archer is gone.
void ArcheryProxy::OnDestroy() {
    if (animEvent) animEvent->createArrow.Remove(this, &ArcheryProxy::ShootArrow);
}

void ArcheryProxy::SetData(ArcherSlot* slot) {
    info = slot;
    gameObject()->SetActive(slot && slot->IsUnlocked());
}

void ArcheryProxy::Unlock() { gameObject()->SetActive(true); }

void ArcheryProxy::ShootOnce(EnemyProxy* target) {
    targetEnemy = target;
    if (!target) return;
    eng::GameObject* hit = target->GetHitPoint();
    const eng::Vec3 aim = hit ? hit->transform().position() : target->transform().position();
    const eng::Vec3 me = transform().position();
    // Turn about the vertical axis only.
    const eng::Vec3 dir(aim.x - me.x, 0.f, aim.z - me.z);
    eng::tween::Kill(transform());
    // A reset sent while the archer was already idle stays pending and would cut this shot off before
    // its release, leaving the slot aiming for ever.
    if (anim) anim->ResetTrigger("Reset");
    // The angle is measured from +z towards +x: dir (1, 0, 0) gives 90 degrees. A target straight
    // above or below has no direction, so the archer keeps its present yaw.
    const float yaw = glm::length(dir) > 1e-5f ? glm::degrees(std::atan2(dir.x, dir.z)) : transform().eulerAngles().y;
    eng::tween::Rotate(transform(), eng::Vec3(0.f, yaw, 0.f), TURN_SECONDS)
        .SetTarget(&transform())
        .OnComplete([this] {
            if (anim) anim->SetTrigger("Shoot");
            else ShootArrow();  // an archer without clips looses at once
        });
}

// Puts the arrow at the bow before handing it out, because MoveToEnemy measures its flight from
// the arrow's current position. Gives null when the pool has no usable arrow.
ArrowProxy* ArcheryProxy::TakeArrow() {
    eng::GameObject* go = ObjectPool::Instance().Get("Item", "Arrow", arrowRoot, false);
    auto* arrow = go ? go->GetComponent<ArrowProxy>() : nullptr;
    if (arrow) arrow->transform().SetPosition(arrowPoint ? arrowPoint->position() : transform().position());
    return arrow;
}

void ArcheryProxy::ShootArrow() {
    EnemyProxy* target = targetEnemy.Get();
    // The release event may come after the shot was abandoned; nothing flies then.
    if (!target) return;
    if (ArrowProxy* arrow = TakeArrow()) {
        arrow->MoveToEnemy(target);
        SoundMgr::Instance().PlaySound(Sounds::BOW);
    }
    // Cleared before NextShoot, or a target the slot sets from inside that call would be wiped.
    // The slot is told even when no arrow could be had, so its cycle goes on.
    targetEnemy = nullptr;
    if (info) info->NextShoot();
}

// Entries must not be null. With five targets of which two are spent or locked, three arrows fly,
// one sound plays and RemoveColor carries 2.
void ArcheryProxy::ShootToList(const std::vector<EnemyProxy*>& targets, int colorNum) {
    int skipped = 0;
    for (EnemyProxy* entry : targets) {
        const bool spentBoss = entry->enemyType() == EnemyType::Boss && static_cast<BossProxy*>(entry)->GetLeftHP() < 1;
        const bool lockedSoldier =
            entry->enemyType() == EnemyType::Soldier && static_cast<SoldierProxy*>(entry)->isLocked;
        if (spentBoss || lockedSoldier) {
            ++skipped;
            continue;
        }
        entry->SetLock();
        if (ArrowProxy* arrow = TakeArrow()) arrow->MoveToEnemy(entry);
    }
    // A volley is one release: the cooldown keeps it to one sound.
    if (skipped < static_cast<int>(targets.size())) SoundMgr::Instance().PlaySound(Sounds::BOW);
    if (skipped > 0) Post(msg::RemoveColor{colorNum, skipped});
}

// Ignores any enemy but the one this archer is aiming at. The target is dropped before RefindEnemy
// so that a new one chosen there survives.
void ArcheryProxy::CheckEnemyTarget(EnemyProxy* enemy) {
    if (!enemy || enemy != targetEnemy.Get()) return;
    ResetAnim();
    targetEnemy = nullptr;
    if (info) {
        const std::vector<ProductType> back{static_cast<ProductType>(info->SlotColor())};
        // The message points at a local list, so a handler must copy what it wants to keep.
        Post(msg::BackColor{&back});
        info->RefindEnemy();
    }
}

void ArcheryProxy::ResetAnim() {
    eng::tween::Kill(transform());
    if (anim) anim->SetTrigger("Reset");
}

void ArcheryProxy::Clear() { eng::tween::Kill(transform()); }
