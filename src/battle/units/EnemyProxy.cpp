/*
 * Drives an enemy from its walk to the wall through repeated attacks to its removal, with state
 * choosing what Update does each frame. SetToMoveAtk starts the walk, arrival calls SetToAtk for
 * an immediate first attack, and atkTimer spaces the later ones. Subclasses set state to Dead and
 * then canCountDead, after which Update waits deadDuration and calls ShowDead, which ends in the
 * virtual Recycle. In None and MoveEnter, Update does nothing.
 */
#include "battle/units/EnemyProxy.h"

#include <cmath>

#include "battle/formations/FormationProxy.h"
#include "battle/waves/EnemyView.h"
#include "engine/anim/Animator.h"
#include "engine/anim/NavAgent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "frame/sound/AnimEventMgr.h"
#include "frame/bus/TypedBus.h"

void EnemyProxy::BindCommon() {
    navAgent = gameObject()->GetComponent<eng::NavAgent>();
    animator = gameObject()->GetComponentInChildren<eng::Animator>(true);
    animEvent = gameObject()->GetComponentInChildren<AnimEventMgr>(true);
    if (animEvent) animEvent->animAtk.Add(this, &EnemyProxy::AnimAttack);
}

void EnemyProxy::OnDestroy() {
    if (animEvent) animEvent->animAtk.Remove(this, &EnemyProxy::AnimAttack);
}

float EnemyProxy::NavSpeed() const {
    const bool special = formationProxy && formationProxy->enemyView && formationProxy->enemyView->IsSpecialStage();
    return defaultNavSpeed * (special ? 1.2f : 1.f);
}

void EnemyProxy::Update() {
    const float dt = eng::Time::deltaTime();
    switch (state) {
        case EnemyState::MoveAtk: {
            if (!navAgent || !navAgent->enabled() || navAgent->isStopped) break;
            const eng::Vec3 p = transform().position();
            // The second test catches a unit pushed sideways: with atkZ 5.25 it arrives at z 5.25
            // even when it is a whole unit away from atkPoint in x.
            if (glm::distance(p, atkPoint) < ARRIVE_DISTANCE || p.z <= atkZ + 0.001f) {
                navAgent->isStopped = true;
                SetToAtk();
                state = EnemyState::Atk;
            }
            break;
        }
        case EnemyState::Atk:
            if (!canCountAtk) break;
            atkTimer += dt;
            if (atkTimer >= atkDuration) {
                atkTimer = 0.f;
                Attack();
            }
            break;
        case EnemyState::Dead:
            if (!canCountDead) break;
            deadTimer += dt;
            if (deadTimer >= deadDuration) {
                deadTimer = 0.f;
                canCountDead = false;
                ShowDead();
            }
            break;
        default: break;
    }
}

void EnemyProxy::FaceTowards(const eng::Vec3& point) {
    eng::tween::Kill(transform());
    eng::Vec3 dir = point - transform().position();
    dir.y = 0.f;
    if (glm::length(dir) < 1e-5f) return;
    // Yaw is measured from +z: walking straight down z gives atan2(0, -1), which is 180 degrees,
    // the heading SetToAtk also uses.
    const float yaw = glm::degrees(std::atan2(dir.x, dir.z));
    eng::tween::Rotate(transform(), eng::Vec3(0.f, yaw, 0.f), TURN_SECONDS).SetTarget(&transform());
}

void EnemyProxy::SetToMoveAtk() {
    state = EnemyState::MoveAtk;
    const eng::Vec3 p = transform().position();
    // The unit's own x is kept, so it heads straight for the wall in its own lane.
    atkPoint = eng::Vec3(p.x, p.y, atkZ);
    if (turnsToWalk) FaceTowards(atkPoint);
    if (navAgent) {
        navAgent->speed = NavSpeed();
        navAgent->SetEnabled(true);
        navAgent->isStopped = false;
        navAgent->SetDestination(atkPoint);
    }
    if (animator) animator->SetBool("Move", true);
}

void EnemyProxy::SetToAtk() {
    eng::tween::Kill(transform());
    eng::tween::Rotate(transform(), eng::Vec3(0.f, 180.f, 0.f), TURN_SECONDS).SetTarget(&transform());
    if (animator) animator->SetBool("Move", false);
    Attack();
    state = EnemyState::Atk;
    if (navAgent) navAgent->avoidancePriority = atkPriority;
}

void EnemyProxy::Attack() {
    if (animator) animator->SetTrigger("Attack");
    else AnimAttack();  // a body without clips still hits the wall
}

void EnemyProxy::AnimAttack() {
    // The clip's event can arrive after the unit has died or gone back to the pool; such a late
    // strike must not cost health.
    if (state == EnemyState::Dead || state == EnemyState::None) return;
    Post(msg::MinusHP{AttackDamage()});
    Post(msg::ShowDamage{});
}

void EnemyProxy::ShowDead() {
    eng::tween::Kill(transform());
    eng::tween::Scale(transform(), 0.f, VANISH_SECONDS).SetTarget(&transform()).OnComplete([this] { Recycle(); });
}

void EnemyProxy::StopAllEnemy(bool isStop) {
    if (state == EnemyState::MoveAtk && navAgent) navAgent->isStopped = isStop;
    if (animator && state != EnemyState::Dead) animator->SetBool("Move", !isStop);
    // Pausing keeps atkTimer: stopped at 4 of 10 seconds, the unit strikes again 6 seconds after
    // release.
    if (state == EnemyState::Atk) canCountAtk = !isStop;
}

void EnemyProxy::ResetCounters() {
    canCountDead = false;
    deadTimer = 0.f;
    // A unit recycled while paused would otherwise start its next life unable to repeat its
    // attack.
    canCountAtk = true;
    atkTimer = 0.f;
}
