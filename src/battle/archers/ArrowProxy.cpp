/*
 * Flies a pooled arrow along a straight tween and deals at most one hit when it lands. MoveToEnemy
 * arms useFul, Land or OnCheckEnemyTarget disarms it, and a landing calls Damage only if it is
 * still armed. The bus subscription lasts from Awake to OnDestroy, so an arrow resting in the pool
 * can still hear messages; its null target makes it ignore them.
 */
#include "battle/archers/ArrowProxy.h"

#include "battle/formations/FormationProxy.h"
#include "battle/units/EnemyProxy.h"
#include "battle/waves/EnemyView.h"
#include "engine/anim/Trail.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "frame/pool/ObjectPool.h"
#include "frame/bus/Send.h"
#include "frame/sound/SoundMgr.h"
#include "frame/sound/Sounds.h"

void ArrowProxy::Awake() {
    trail = gameObject()->GetComponentInChildren<eng::Trail>(true);
    checkTarget_ = Subscribe(this, &ArrowProxy::OnCheckEnemyTarget);
}

void ArrowProxy::OnDestroy() { checkTarget_.Reset(); }

void ArrowProxy::MoveToEnemy(EnemyProxy* target) {
    // The arrow has just been moved to the bow; without the clear, the trail could streak there
    // from its last position.
    if (trail) {
        trail->gameObject()->SetActive(true);
        trail->Clear();
    }
    useFul = true;
    targetEnemy = target;
    if (!target) {
        Recycle();
        return;
    }
    eng::GameObject* hitPoint = target->GetHitPoint();
    // The arrow flies to where the hit point is now; it does not chase a target that moves on.
    const eng::Vec3 end = hitPoint ? hitPoint->transform().position() : target->transform().position();
    const eng::Vec3 start = transform().position();
    const eng::Vec3 look = target->transform().position() - start;
    if (glm::length(look) > 1e-5f) transform().SetRotation(eng::LookRotation(glm::normalize(look)));
    eng::tween::Kill(transform());
    // Linear easing keeps the speed constant: at moveSpeed 50, a point 10 units away is reached in
    // 0.2 seconds.
    eng::tween::Move(transform(), end, FlightSeconds(glm::distance(start, end)))
        .SetEase(eng::Ease::Linear)
        .SetTarget(&transform())
        .OnComplete([this] { Land(); });
}

void ArrowProxy::Land() {
    if (trail) trail->gameObject()->SetActive(false);
    if (useFul) {
        if (EnemyProxy* target = targetEnemy.Get()) {
            SoundMgr::Instance().PlaySound(Sounds::ARROW_HIT);
            target->Damage();
        }
        useFul = false;
    }
    Recycle();
}

void ArrowProxy::Recycle() {
    targetEnemy = nullptr;
    eng::tween::Kill(transform());
    if (trail) {
        trail->Clear();
        trail->gameObject()->SetActive(false);
    }
    ObjectPool::Instance().Recycle(gameObject(), true);
}

// Voids the hit but lets the arrow finish its flight. Disarming first means a repeated message
// takes the product off the view only once.
void ArrowProxy::OnCheckEnemyTarget(const msg::CheckEnemyTarget& m) {
    EnemyProxy* enemy = m.enemy;
    if (!enemy || enemy != targetEnemy.Get() || !useFul) return;
    useFul = false;
    if (enemy->formationProxy && enemy->formationProxy->enemyView) enemy->formationProxy->enemyView->MinusProduct(1);
}
