// A siege vehicle: up to four floors of three riders, shot floor by floor from the top.
#pragma once

#include <map>
#include <vector>

#include "battle/units/EnemyProxy.h"

class SoldierProxy;

class SiegeProxy : public EnemyProxy {
public:
    static constexpr int RIDERS_PER_FLOOR = 3;

    EnemyType enemyType() const override { return EnemyType::Siege; }

    void Awake() override;
    void SetData(int floorCount, const std::vector<ProductType>& colours, FormationProxy* formation);
    void RemoveEnemy(int floorIndex, SoldierProxy* soldier);

    void Recycle() override;
    std::vector<ProductType> GetRemainProduct() override;
    void AddShootTargets(int c, bool canShootOut, std::vector<EnemyProxy*>& out) override;
    std::vector<ProductType> GetCanShootColorList() override;
    int AttackDamage() override { return static_cast<int>(GetRemainProduct().size()); }

    // The highest floor still manned; -1 when none.
    int TopFloor() const { return floorSoldierList.empty() ? -1 : floorSoldierList.rbegin()->first; }

    eng::Transform* floorRoot = nullptr;
    int floorCount = 0;
    eng::Transform* enemyRoot = nullptr;
    std::map<int, std::vector<SoldierProxy*>> floorSoldierList;
};
