/*
 * Carries soldiers on stacked floors and keeps them in a map from floor index to living riders,
 * where the last key is the top manned floor. SetData fills it, and SoldierProxy::Damage calls
 * RemoveEnemy, which breaks a floor once its last rider is gone and opens the next. When the map
 * is empty the vehicle recycles itself and tells its formation. The vehicle has no health of its
 * own: its strength and targets come from the riders.
 */
#include "battle/units/SiegeProxy.h"

#include <algorithm>
#include <string>

#include "battle/formations/FormationProxy.h"
#include "battle/units/SiegeBrokenFloorProxy.h"
#include "battle/units/SoldierProxy.h"
#include "engine/anim/Animator.h"
#include "engine/anim/NavAgent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "frame/pool/ObjectPool.h"
#include "frame/bus/TypedBus.h"

void SiegeProxy::Awake() {
    floorRoot = transform().Find("LevelRoot");
    enemyRoot = transform().Find("EnemyRoot");
    BindCommon();
    atkZ = 6.f;
    turnsToWalk = true;
    atkPriority = 31;
}

void SiegeProxy::SetData(int floors, const std::vector<ProductType>& colours, FormationProxy* formation) {
    floorCount = floors;
    formationProxy = formation;
    floorSoldierList.clear();
    std::size_t next = 0;
    bool first = true;
    const int shown = floorRoot ? floorRoot->childCount() : 0;
    // Colours are dealt from the top down: three floors of three markers and seven colours give
    // floor 2 the first three, floor 1 the next three and floor 0 the last one.
    for (int f = shown - 1; f >= 0; --f) {
        eng::Transform* floor = floorRoot->GetChild(f);
        floor->gameObject()->SetActive(f < floorCount);
        if (f >= floorCount) continue;
        std::vector<SoldierProxy*> riders;
        // Riders stand on the floor's bare marker points; its deck and rail are no places to stand.
        for (int p = 0; p < floor->childCount() && next < colours.size() && riders.size() < RIDERS_PER_FLOOR; ++p) {
            eng::Transform* point = floor->GetChild(p);
            if (!point->gameObject()->components().empty()) continue;
            eng::GameObject* go = ObjectPool::Instance().Get("Enemy/Unit", "Soldier", enemyRoot, false);
            auto* soldier = go ? go->GetComponent<SoldierProxy>() : nullptr;
            if (!soldier) continue;
            go->transform().SetPosition(point->position());
            go->transform().SetRotation(point->rotation());
            // The index advances only once a soldier was obtained, so a failed Get or a skipped
            // marker uses up no colour.
            soldier->SetData(colours[next++], formation, this, f);
            // The flag stays true until a floor has riders, so the topmost manned floor stands and
            // the others start crouched.
            soldier->SetCanHit(first, true);
            riders.push_back(soldier);
        }
        // A floor nobody rides would keep the vehicle alive with nothing left to shoot.
        if (riders.empty()) {
            floor->gameObject()->SetActive(false);
            continue;
        }
        floorSoldierList[f] = std::move(riders);
        first = false;
    }
    if (animator) animator->SetBool("Move", true);
    if (navAgent) {
        navAgent->avoidancePriority = 30;
        navAgent->speed = NavSpeed();
    }
}

void SiegeProxy::RemoveEnemy(int floorIndex, SoldierProxy* soldier) {
    auto it = floorSoldierList.find(floorIndex);
    if (it == floorSoldierList.end()) return;
    auto& riders = it->second;
    auto pos = std::find(riders.begin(), riders.end(), soldier);
    if (pos == riders.end()) return;
    // The shot rider leaves the list before any Recycle below, which would otherwise return it to
    // the pool in the middle of its fall.
    riders.erase(pos);
    if (!riders.empty()) return;

    // The riders reference points into this entry and must not be used after the erase.
    floorSoldierList.erase(it);
    eng::Transform* floor = floorRoot && floorIndex < floorRoot->childCount() ? floorRoot->GetChild(floorIndex) : nullptr;
    if (floor) {
        floor->gameObject()->SetActive(false);
        if (eng::GameObject* fx = ObjectPool::Instance().Get("Particle", "Explosion", false)) {
            fx->transform().SetPosition(floor->position());
        }
        if (eng::GameObject* debris =
                ObjectPool::Instance().Get("Item/SiegeBroken", "Floor" + std::to_string(floorIndex), false)) {
            debris->transform().SetPosition(floor->position());
            if (auto* broken = debris->GetComponent<SiegeBrokenFloorProxy>()) broken->SetBroken();
        }
    }
    if (floorSoldierList.empty()) {
        FormationProxy* formation = formationProxy;
        Recycle();
        if (formation) formation->RemoveEnemy(this);
        return;
    }
    // After floor 2 falls, the last key is 1 and its riders stand up. If a lower floor fell first,
    // the top one is just set again.
    for (SoldierProxy* rider : floorSoldierList.rbegin()->second) rider->SetCanHit(true, false);
    Post(msg::CheckShoot{});
}

// Locked riders contribute nothing, so the size of the result, which AttackDamage uses, counts
// unlocked riders only.
std::vector<ProductType> SiegeProxy::GetRemainProduct() {
    std::vector<ProductType> out;
    for (auto it = floorSoldierList.rbegin(); it != floorSoldierList.rend(); ++it) {
        for (SoldierProxy* s : it->second) {
            auto part = s->GetRemainProduct();
            out.insert(out.end(), part.begin(), part.end());
        }
    }
    return out;
}

void SiegeProxy::AddShootTargets(int c, bool canShootOut, std::vector<EnemyProxy*>& out) {
    for (auto it = floorSoldierList.rbegin(); it != floorSoldierList.rend(); ++it) {
        for (SoldierProxy* s : it->second) s->AddShootTargets(c, canShootOut, out);
        if (!canShootOut) break;  // only the top floor stands
    }
}

std::vector<ProductType> SiegeProxy::GetCanShootColorList() {
    std::vector<ProductType> out;
    if (floorSoldierList.empty()) return out;
    for (SoldierProxy* s : floorSoldierList.rbegin()->second) out.push_back(s->colorNum);
    return out;
}

void SiegeProxy::Recycle() {
    if (navAgent) navAgent->SetEnabled(false);
    ResetCounters();
    state = EnemyState::None;
    for (auto& [floor, riders] : floorSoldierList) {
        // SoldierProxy::Recycle does not call RemoveEnemy, so the map stays unchanged while it is
        // walked. Riders go back before the vehicle whose enemyRoot they were placed under.
        for (SoldierProxy* s : riders) s->Recycle();
    }
    floorSoldierList.clear();
    // Riders already shot have left the vehicle and vanish by themselves.
    ObjectPool::Instance().Recycle(gameObject(), true);
}
