// One marching group of enemies: walks the lane, announces the firing zone, aggregates its units for the planner.
#pragma once

#include <memory>
#include <vector>

#include "battle/units/EnemyProxy.h"
#include "battle/waves/FormationData.h"
#include "engine/core/Component.h"

class EnemyView;

enum class FormationState : int { Run = 0, MoveEnter = 1, MoveAtk = 2 };

class FormationProxy : public eng::Component {
public:
    static constexpr float ENTER_Z = 13.5f;   // firing zone starts here
    static constexpr float ATTACK_Z = 9.f;    // units leave the group and walk on their own
    static constexpr float SPECIAL_SPEED_MUL = 1.2f;

    void Awake() override;
    void Update() override;

    virtual void SetData(EnemyView* view, std::shared_ptr<FormationData> data);
    // Places the units; the boss and siege kinds override it.
    virtual void InitView() { StartMove(); }

    void StartMove();
    void SetToMoveAtk();
    void StopAllEnemy(bool isStop);
    void RemoveEnemy(EnemyProxy* unit);
    void Recycle();

    std::vector<ProductType> GetRemainProduct() const;
    // Appends what its units offer; a formation still running in offers nothing unless `canShootOut`.
    void AddShootTargets(int colorNum, bool canShootOut, std::vector<EnemyProxy*>& out) const;
    std::vector<ProductType> GetCanShootColorList() const;

    EnemyView* enemyView = nullptr;
    std::shared_ptr<FormationData> formationData;
    eng::Transform* normalRoot = nullptr;
    eng::Transform* extraRoot = nullptr;
    eng::Transform* enemyRoot = nullptr;
    std::vector<EnemyProxy*> enemyList;
    bool isMove = false;
    FormationState state = FormationState::Run;
    float runSpeed = 3.f;
    float moveSpeed = 0.5f;
    float curSpeed = 0.f;
    float levelSpeedMul = 1.f;

protected:
    void Adopt(EnemyProxy* unit);
    // A soldier from the pool at a marker point, riding with the group; null when the template is missing.
    void PlaceSoldier(eng::Transform* point, ProductType color);
    // Soldiers on the normal points, then on the extra points when the plan has extras.
    void PlaceSoldiers(std::size_t firstColor);
};
