// Base of every enemy body an arrow can hit: soldiers, bosses and siege vehicles.
#pragma once

#include <vector>

#include "data/types/SharedTypes.h"
#include "engine/core/Component.h"

enum class EnemyType : int { Soldier = 0, Boss = 1, Siege = 2 };

class FormationProxy;

class EnemyProxy : public eng::Component {
public:
    virtual EnemyType enemyType() const { return EnemyType::Soldier; }

    // Target entries of colour `colorNum` this unit offers (a boss repeats itself per free hit point).
    virtual std::vector<EnemyProxy*> GetCanShootTarget(int colorNum, bool canShootOut) { return {}; }
    virtual std::vector<ProductType> GetCanShootColorList() { return {}; }
    virtual std::vector<ProductType> GetRemainProduct() { return {}; }
    // An arrow is reserved for this unit / the reservation is given back.
    virtual void SetLock() {}
    virtual void SkillUnlocked() {}

    // Orders from the owning formation.
    virtual void StopAllEnemy(bool isStop) {}
    virtual void SetSlow() {}
    virtual void SetToMoveAtk() {}
    virtual void Recycle() {}

    FormationProxy* formationProxy = nullptr;
};
