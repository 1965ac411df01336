/*
 * Moves a group of units down the lane through three states and gathers its units' answers for
 * callers. SetData stores the plan and calls InitView, where derived kinds fill enemyList through
 * Adopt. Update then runs the group to ENTER_Z, walks it slowly to ATTACK_Z and there hands over
 * to the units. RemoveEnemy reports an emptied formation to the view, while Recycle returns units
 * and group to the pool without that report.
 */
#include "battle/formations/FormationProxy.h"

#include <algorithm>

#include "battle/units/SoldierProxy.h"
#include "battle/waves/EnemyView.h"
#include "data/types/GuideTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "frame/pool/ObjectPool.h"
#include "frame/bus/TypedBus.h"

void FormationProxy::Awake() {
    normalRoot = transform().Find("Normal");
    extraRoot = transform().Find("Extra");
    enemyRoot = transform().Find("EnemyRoot");
}

// The view, plan and speed factor must be in place before InitView, since overrides read the plan
// there.
void FormationProxy::SetData(EnemyView* view, std::shared_ptr<FormationData> data) {
    enemyView = view;
    formationData = std::move(data);
    levelSpeedMul = (view && view->IsSpecialStage()) ? SPECIAL_SPEED_MUL : 1.f;
    InitView();
    isMove = true;
}

void FormationProxy::StartMove() {
    isMove = true;
    state = FormationState::Run;
    curSpeed = runSpeed;
}

void FormationProxy::Update() {
    if (!gameObject()->activeInHierarchy() || state == FormationState::MoveAtk) return;
    // The group walks against its own forward axis, so z falls only if that axis points up the
    // lane. A run at 3 units a second becomes 3.6 on a special stage.
    if (isMove) transform().Translate(-transform().forward() * (curSpeed * eng::Time::deltaTime() * levelSpeedMul));
    const float z = transform().position().z;
    // One state change per frame: a jump from z 14 to 8 enters the firing zone now and starts the
    // attack on the next Update, so the entry messages are not skipped.
    if (state == FormationState::Run && z <= ENTER_Z) {
        state = FormationState::MoveEnter;
        curSpeed = moveSpeed;
        for (EnemyProxy* unit : enemyList) unit->SetSlow();
        Post(msg::CheckShoot{});
        // The first tutorial step freezes the field until the player has been shown the tap.
        if (enemyView && enemyView->TutorialHoldsFirstFormation()) {
            Post(msg::NextGuide{GuideType::NormalGuide});
            Post(msg::StopAllEnemy{true});
        }
    } else if (state == FormationState::MoveEnter && z <= ATTACK_Z) {
        SetToMoveAtk();
    }
}

void FormationProxy::SetToMoveAtk() {
    isMove = false;
    state = FormationState::MoveAtk;
    // Walks a copy, so a unit that drops out of enemyList during the call does not upset the loop.
    for (EnemyProxy* unit : std::vector<EnemyProxy*>(enemyList)) unit->SetToMoveAtk();
}

// The state is kept, so a released group goes on where it stopped. In MoveAtk the flag no longer
// moves the group, but the units still get the call.
void FormationProxy::StopAllEnemy(bool isStop) {
    isMove = !isStop;
    for (EnemyProxy* unit : std::vector<EnemyProxy*>(enemyList)) unit->StopAllEnemy(isStop);
}

// An unknown unit is ignored, so removing the last one twice reports the formation only once.
void FormationProxy::RemoveEnemy(EnemyProxy* unit) {
    auto it = std::find(enemyList.begin(), enemyList.end(), unit);
    if (it == enemyList.end()) return;
    enemyList.erase(it);
    if (enemyList.empty() && enemyView) enemyView->RemoveFormation(this);
}

void FormationProxy::Recycle() {
    // Units recycle themselves into the pool; they must not call back into RemoveEnemy while we walk the list.
    std::vector<EnemyProxy*> units;
    // With the list already empty, a RemoveEnemy call from a unit finds nothing and returns early.
    units.swap(enemyList);
    for (EnemyProxy* unit : units) unit->Recycle();
    ObjectPool::Instance().Recycle(gameObject(), true);
}

void FormationProxy::Adopt(EnemyProxy* unit) {
    unit->formationProxy = this;
    enemyList.push_back(unit);
}

std::vector<ProductType> FormationProxy::GetRemainProduct() const {
    std::vector<ProductType> out;
    for (EnemyProxy* unit : enemyList) {
        auto part = unit->GetRemainProduct();
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

void FormationProxy::AddShootTargets(int colorNum, bool canShootOut, std::vector<EnemyProxy*>& out) const {
    if (state == FormationState::Run && !canShootOut) return;
    for (EnemyProxy* unit : enemyList) unit->AddShootTargets(colorNum, canShootOut, out);
}

std::vector<ProductType> FormationProxy::GetCanShootColorList() const {
    std::vector<ProductType> out;
    for (EnemyProxy* unit : enemyList) {
        auto part = unit->GetCanShootColorList();
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

// Adopts the soldier before SetData, so it is already in the group when its data arrives.
void FormationProxy::PlaceSoldier(eng::Transform* point, ProductType color) {
    eng::GameObject* go = ObjectPool::Instance().Get("Enemy/Unit", "Soldier", enemyRoot, false);
    auto* soldier = go ? go->GetComponent<SoldierProxy>() : nullptr;
    if (!soldier) return;
    go->transform().SetPosition(point->position());
    go->transform().SetRotation(point->rotation());
    Adopt(soldier);
    soldier->SetData(color, this, nullptr, -1);
}

// With seven colours from index 0 and five normal points, colours 0 to 4 go there and 5 and 6 to
// the extra points. Colours beyond the last point are not placed.
void FormationProxy::PlaceSoldiers(std::size_t first) {
    const auto& colors = formationData->soliderColorList;
    const std::size_t n = normalRoot ? static_cast<std::size_t>(normalRoot->childCount()) : 0;
    // The sizes are unsigned, so a start past the end must give 0 instead of wrapping round.
    const std::size_t left = colors.size() > first ? colors.size() - first : 0;
    for (std::size_t i = 0; i < std::min(left, n); ++i)
        PlaceSoldier(normalRoot->GetChild(static_cast<int>(i)), colors[first + i]);
    // extraCount only switches the extras on; the number placed comes from the leftover colours
    // and the points. Leaving when left <= n also keeps left - n below from wrapping.
    if (formationData->extraCount <= 0 || left <= n || !extraRoot) return;
    for (std::size_t i = 0; i < left - n && i < static_cast<std::size_t>(extraRoot->childCount()); ++i)
        PlaceSoldier(extraRoot->GetChild(static_cast<int>(i)), colors[first + n + i]);
}
