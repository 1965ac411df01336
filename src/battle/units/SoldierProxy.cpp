/*
 * Runs a one-hit enemy that either walks in a formation or rides a siege vehicle. SetData chooses
 * by the vehicle pointer: a rider stays in state None, so the base Update leaves it alone while
 * the vehicle carries it. Damage kills at once, switching from animation to physics, and reports
 * to the vehicle or else the formation. The base countdown then leads to ShowDead and Recycle,
 * which must undo what the fall changed, because the same object is used again.
 */
#include "battle/units/SoldierProxy.h"

#include <string>

#include "battle/feel/HitFlash.h"
#include "battle/feel/Streak.h"
#include "battle/formations/FormationProxy.h"
#include "battle/units/Hand.h"
#include "battle/units/SiegeProxy.h"
#include "battle/waves/EnemyView.h"
#include "engine/anim/Animator.h"
#include "engine/anim/NavAgent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderComponents.h"
#include "frame/pool/ObjectPool.h"
#include "frame/sound/SoundMgr.h"
#include "frame/sound/Sounds.h"

namespace {
template <class T>
T* ComponentAt(eng::Transform& root, std::string_view path) {
    eng::Transform* t = root.Find(path);
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
}

// Our figures are rigid parts, not a skinned mesh: the torso rides the spine, so look for it by name.
eng::Transform* FindDescendant(eng::Transform& t, std::string_view name) {
    // Depth first: a child is tested before its own children, and the first match wins. The
    // starting transform itself is not tested.
    for (int i = 0; i < t.childCount(); ++i) {
        eng::Transform* c = t.GetChild(i);
        if (c->gameObject()->name() == name) return c;
        if (eng::Transform* deeper = FindDescendant(*c, name)) return deeper;
    }
    return nullptr;
}
}  // namespace

void SoldierProxy::Awake() {
    if (eng::Transform* body = FindDescendant(transform(), "Body")) bodyRenderer = body->gameObject()->GetComponent<eng::MeshRenderer>();
    if (eng::Transform* a = transform().Find("mixamorig_Hips/mixamorig_Spine/Arrow")) arrowGO = a->gameObject();
    fxPoint = transform().Find("FXPoint");
    symbolRoot = FindDescendant(transform(), "Symbols");
    BindCommon();
    ragdollBodies = gameObject()->GetComponentsInChildren<eng::Rigidbody>(true);
    ragdollColliders = gameObject()->GetComponentsInChildren<eng::Collider>(true);
    // Entry i belongs to ragdollBodies[i], and Recycle pairs them by index. The poses are taken
    // here, before a fall has moved the parts.
    for (eng::Rigidbody* b : ragdollBodies) ragdollPoses.emplace_back(b->transform().localPosition(), b->transform().localRotation());
    spineBody = ComponentAt<eng::Rigidbody>(transform(), "mixamorig_Hips/mixamorig_Spine");
    centerPoint = transform().Find("mixamorig_Hips");
    if (eng::Transform* c = transform().Find("Circle")) shadowGO = c->gameObject();
    for (Hand* hand : gameObject()->GetComponentsInChildren<Hand>(true)) {
        // Nulls are left out here, so SetBodyMaterial can use every entry unchecked.
        if (auto* r = hand->gameObject()->GetComponent<eng::MeshRenderer>()) handRenderers.push_back(r);
    }
    defaultScale = transform().localScale();
    SetRagdoll(false);
    atkZ = 5.25f;
    turnsToWalk = true;
    atkPriority = 51;
}

void SoldierProxy::SetBodyMaterial(const std::string& name) {
    if (bodyRenderer) bodyRenderer->SetMaterial(name);
    for (eng::MeshRenderer* r : handRenderers) r->SetMaterial(name);
}

void SoldierProxy::ShowSymbol(ProductType color) {
    if (!symbolRoot) return;
    const std::string want = std::to_string(static_cast<int>(color));
    for (int i = 0; i < symbolRoot->childCount(); ++i) {
        eng::GameObject* go = symbolRoot->GetChild(i)->gameObject();
        go->SetActive(go->name() == want);
    }
}

void SoldierProxy::SetRagdoll(bool on) {
    for (eng::Rigidbody* b : ragdollBodies) {
        b->isKinematic = !on;
        if (on) {
            // Speed left from an earlier fall is cleared so that it does not carry over into this
            // one.
            b->SetVelocity(eng::Vec3(0.f));
            b->SetAngularVelocity(eng::Vec3(0.f));
        }
    }
    for (eng::Collider* c : ragdollColliders) c->SetEnabled(on);
}

void SoldierProxy::SetData(ProductType color, FormationProxy* formation, SiegeProxy* vehicle, int floor) {
    colorNum = color;
    formationProxy = formation;
    siegeProxy = vehicle;
    floorIndex = floor;
    isLocked = false;
    // This also replaces the Death material that Damage left on a reused body.
    SetBodyMaterial("Soldier_" + std::to_string(static_cast<int>(color)));
    ShowSymbol(color);
    if (arrowGO) arrowGO->SetActive(false);
    state = vehicle ? EnemyState::None : EnemyState::MoveEnter;
    if (navAgent) {
        navAgent->avoidancePriority = 50;
        navAgent->speed = NavSpeed();
    }
    if (animator) animator->SetFloat("Speed", 1.f);
}

// With isInit the rider takes up its vehicle pose. SiegeProxy first calls (true, true) for top
// riders and (false, true) for crouching ones; when a floor opens, (true, false) only ends the
// crouch.
void SoldierProxy::SetCanHit(bool hit, bool isInit) {
    canHit = hit;
    if (animator) {
        if (isInit) {
            animator->SetBool("Move", false);
            animator->SetTrigger("SetToSiege");
        }
        animator->SetBool("Crouch", !hit);
    }
}

void SoldierProxy::SetSlow() {
    if (animator) animator->SetFloat("Speed", 0.5f);
}

std::vector<ProductType> SoldierProxy::GetRemainProduct() {
    if (isLocked) return {};
    return {colorNum};
}

void SoldierProxy::AddShootTargets(int c, bool, std::vector<EnemyProxy*>& out) {
    if (!isLocked && static_cast<int>(colorNum) == c) out.push_back(this);
}

void SoldierProxy::Damage() {
    SoundMgr::Instance().PlaySound(Sounds::ENEMY_DEATH);
    Streak::Instance().Note(eng::Time::time());
    if (navAgent) navAgent->SetEnabled(false);
    state = EnemyState::Dead;
    // The animator stops before physics takes over, so the two do not both pose the parts.
    if (animator) animator->SetEnabled(false);
    SetRagdoll(true);
    if (spineBody) {
        const float r = eng::Random::Range(-0.5f, 0.5f);
        // Flies up and away from the castle.
        spineBody->SetVelocity(eng::Vec3(r * deadForceSpeed, deadForceSpeed * 0.5f, deadForceSpeed));
    }
    if (shadowGO) shadowGO->SetActive(false);
    SetBodyMaterial("Death");

    // Read now, because RemoveEnemy may send the formation back to the pool before the count at
    // the end.
    EnemyView* view = formationProxy ? formationProxy->enemyView : nullptr;
    // The body leaves its vehicle or formation: it vanishes on its own clock, even when the last
    // shot sends the vehicle or formation back to the pool right here.
    transform().SetParent(nullptr, true);
    // A rider reports only to its vehicle, which tells the formation when the last rider is gone.
    if (siegeProxy) siegeProxy->RemoveEnemy(floorIndex, this);
    else if (formationProxy) formationProxy->RemoveEnemy(this);
    if (eng::GameObject* fx = ObjectPool::Instance().Get("Particle", "BloodExplosion", true)) {
        if (fxPoint) fx->transform().SetPosition(fxPoint->position());
    }
    if (arrowGO) arrowGO->SetActive(true);
    HitFlash::Play(*gameObject(), fxPoint ? fxPoint->position() : transform().position(), 1);
    // Starts the wait in Update; without it the body would lie there for good.
    canCountDead = true;
    if (view) view->MinusProduct(1);
}

void SoldierProxy::ShowDead() {
    SetRagdoll(false);
    // The fall moves the parts away from the root, and shrinking the root would drag them towards
    // it, so the hips are scaled instead.
    eng::Transform& hips = centerPoint ? *centerPoint : transform();
    eng::tween::Kill(hips);
    eng::tween::Scale(hips, 0.f, VANISH_SECONDS).SetTarget(&hips).OnComplete([this] { Recycle(); });
}

void SoldierProxy::Recycle() {
    SetRagdoll(false);
    // The arrow's hit point rides the spine: a part left where the fall threw it would send the next
    // life's arrows there.
    for (std::size_t i = 0; i < ragdollBodies.size() && i < ragdollPoses.size(); ++i) {
        ragdollBodies[i]->transform().SetLocalPosition(ragdollPoses[i].first);
        ragdollBodies[i]->transform().SetLocalRotation(ragdollPoses[i].second);
    }
    if (shadowGO) shadowGO->SetActive(true);
    if (animator) animator->SetEnabled(true);
    state = EnemyState::None;
    if (navAgent) navAgent->SetEnabled(false);
    if (arrowGO) arrowGO->SetActive(false);
    ResetCounters();
    isLocked = false;
    siegeProxy = nullptr;
    ObjectPool::Instance().Recycle(gameObject(), true);
    eng::tween::Kill(transform());
    if (centerPoint) {
        eng::tween::Kill(*centerPoint);
        // ShowDead left the hips at zero size; the kill comes first so that no tween writes over
        // the reset.
        centerPoint->SetLocalScale(eng::Vec3(1.f));
    }
}
