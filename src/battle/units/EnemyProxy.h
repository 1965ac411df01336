// Base of every enemy body an arrow can hit: soldiers, bosses and siege vehicles.
// Holds the shared walk-attack-die state machine; each kind answers the planner's queries its own way.
#pragma once

#include <vector>

#include "data/types/SharedTypes.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class Animator;
class NavAgent;
}
class AnimEventMgr;
class FormationProxy;

enum class EnemyType : int { Soldier = 0, Boss = 1, Siege = 2 };
enum class EnemyState : int { None = 0, MoveEnter = 1, MoveAtk = 2, Atk = 3, Dead = 4 };

class EnemyProxy : public eng::Component {
public:
    static constexpr float ARRIVE_DISTANCE = 0.2f;
    static constexpr float TURN_SECONDS = 0.1f;
    static constexpr float VANISH_SECONDS = 0.2f;

    virtual EnemyType enemyType() const { return EnemyType::Soldier; }

    void Update() override;
    void OnDestroy() override;

    virtual void ShowDead();
    virtual void MinusPlayerHP() {}
    virtual void Recycle() {}
    virtual eng::GameObject* GetHitPoint() { return nullptr; }
    virtual std::vector<ProductType> GetRemainProduct() { return {}; }
    virtual void StopAllEnemy(bool isStop);
    // Appends the target entries of colour `colorNum` this unit offers (a boss repeats itself per free
    // hit point); appending into the caller's list lets the per-frame target search allocate nothing.
    virtual void AddShootTargets(int colorNum, bool canShootOut, std::vector<EnemyProxy*>& out) {}
    std::vector<EnemyProxy*> GetCanShootTarget(int colorNum, bool canShootOut) {
        std::vector<EnemyProxy*> out;
        AddShootTargets(colorNum, canShootOut, out);
        return out;
    }
    // An arrow is reserved for this unit / the reservation is given back.
    virtual void SetLock() {}
    virtual void Damage() {}
    virtual void SkillUnlocked() {}
    virtual std::vector<ProductType> GetCanShootColorList() { return {}; }
    virtual void SetToMoveAtk();
    virtual void SetToAtk();
    virtual void Attack();
    virtual void SetSlow() {}
    // Castle damage of one hit: the unit's remaining strength.
    virtual int AttackDamage() { return 1; }

    FormationProxy* formationProxy = nullptr;
    bool canHit = true;
    bool canCountDead = false;
    float deadTimer = 0.f;
    float deadDuration = 2.f;
    bool canCountAtk = true;
    float atkTimer = 0.f;
    float atkDuration = 10.f;
    eng::Vec3 atkPoint{0.f};
    float atkZ = 5.25f;
    float defaultNavSpeed = 0.5f;
    EnemyState state = EnemyState::None;

protected:
    // Looks up the parts every kind shares and subscribes the attack animation's hit event.
    void BindCommon();
    // Called at the attack clip's hit moment.
    void AnimAttack();
    void ResetCounters();
    void FaceTowards(const eng::Vec3& point);
    float NavSpeed() const;

    eng::NavAgent* navAgent = nullptr;
    eng::Animator* animator = nullptr;
    AnimEventMgr* animEvent = nullptr;
    // The avoidance priority once standing at the wall; kinds differ so they queue neatly.
    int atkPriority = 51;
    // Soldiers and vehicles turn to face the wall before walking; a boss walks as it stands.
    bool turnsToWalk = false;
};
