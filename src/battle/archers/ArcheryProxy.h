// The archer on one slot: turns to the reserved target, plays the shot and looses the arrow at the release.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Animator;
class Transform;
}
class AnimEventMgr;
class ArcherSlot;
class ArrowProxy;
class EnemyProxy;

class ArcheryProxy : public eng::Component {
public:
    static constexpr float TURN_SECONDS = 0.1f;

    std::string_view TypeName() const override { return "ArcheryProxy"; }

    void Awake() override;
    void OnDestroy() override;

    void SetData(ArcherSlot* slot);
    void Unlock();
    void ShootOnce(EnemyProxy* target);
    void ShootArrow();
    void ShootToList(const std::vector<EnemyProxy*>& targets, int colorNum);
    void CheckEnemyTarget(EnemyProxy* enemy);
    void ResetAnim();
    void Clear();

    // Where launched arrows live while they fly; the game view sets it.
    static inline eng::Transform* arrowRoot = nullptr;

    eng::Animator* anim = nullptr;
    eng::Transform* arrowPoint = nullptr;
    ArcherSlot* info = nullptr;
    AnimEventMgr* animEvent = nullptr;
    eng::Ref<EnemyProxy> targetEnemy;

private:
    ArrowProxy* TakeArrow();
};
