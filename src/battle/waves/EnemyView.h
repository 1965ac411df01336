// The level's wave planner: owns the enemy colour queue, plans and spawns formations, answers target queries.
#pragma once

#include "data/tables/RefFormation.h"
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "battle/waves/FormationData.h"
#include "battle/waves/LevelPace.h"
#include "data/types/SharedTypes.h"

namespace eng {
class GameObject;
class Transform;
}
class EnemyProxy;
class FormationProxy;

class EnemyView {
public:
    static constexpr int SIEGE_FLOOR_COUNT = 3;
    static constexpr float SPECIAL_CREATE_DURATION = 7.f;
    static constexpr float NORMAL_CREATE_DURATION = 8.f;
    static constexpr int FORMATION_ROWS = RefFormation::ROW_COUNT;
    static constexpr int BOSS_MIN_LEVEL = 3;
    static constexpr int SIEGE_MIN_LEVEL = 5;
    static constexpr int DROPPED_EXTRA = 3;

    explicit EnemyView(LevelPace& pace) : pace_(pace) {}

    // Parks as many units, formations and effects as the busiest battle keeps alive at once, so later
    // levels instantiate none of them.
    static void WarmUpPools();

    void SetData(eng::GameObject* itemGO);
    void AddProductList(const std::vector<ProductType>& list);
    void RefreshProduct();
    void Tick(float deltaTime);
    void RemoveFormation(FormationProxy* formation);

    EnemyProxy* GetCanShootTarget(int colorNum);
    std::vector<EnemyProxy*> GetCanShootTargetList(int colorNum, bool canShootOut);
    void SkillTakeColor(int colorNum, int leftCount, int curIndex);
    void RemoveColor(int colorNum, int count);
    void BackColor(const std::vector<ProductType>& list);
    void StopAllEnemy(bool isStop);
    void ReviveReset(const std::vector<std::pair<int, ProductType>>& pairs);
    ProductType GetMostColor(const std::vector<ProductType>& firstFloorColor) const;
    void Clear();

    // Decides the colours (and boss or vehicle) of a formation at the moment it is spawned.
    void GetFormationColor(FormationData& data);
    // A colour with 5+ occurrences in the queue's near future, or -1; hit points in [5, min(count, 10)].
    std::pair<int, int> GetBossColor(int normalCount) const;

    bool IsSpecialStage() const { return pace_.IsSpecialStage(); }
    const LevelPace& Pace() const { return pace_; }
    void MinusProduct(int count) { pace_.MinusProduct(count); }
    // Set by the tutorial: whether the first formation entering the firing zone freezes the field.
    std::function<bool()> tutorialHold;
    bool TutorialHoldsFirstFormation() const { return tutorialHold && tutorialHold(); }

    eng::GameObject* itemGO = nullptr;
    eng::Transform* createPoint = nullptr;
    eng::Transform* formationRoot = nullptr;
    std::vector<FormationProxy*> viewList;
    std::vector<ProductType> useColorList;
    std::vector<std::shared_ptr<FormationData>> waitCreateFormationList;
    int formationCount = 5;
    float createTimer = 0.f;
    float createDuration = NORMAL_CREATE_DURATION;
    float createDis = 1.4f;
    bool isStop = false;

private:
    void AddCreateData();
    void CreateFormation();
    void TakeColors(FormationData& data, int count);
    void StopPlanningWhenEmpty();
    int PlannedCountFor(std::size_t queueLength) const;

    LevelPace& pace_;
    std::vector<EnemyProxy*> targetScratch_;  // GetCanShootTarget's, kept between calls
};
