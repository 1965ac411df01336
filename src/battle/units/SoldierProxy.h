// A foot soldier: one hit point of one colour; on a vehicle it rides, crouching until its floor is on top.
#pragma once

#include <utility>
#include <vector>

#include "battle/units/EnemyProxy.h"

namespace eng {
class Collider;
class MeshRenderer;
class Rigidbody;
}
class SiegeProxy;

class SoldierProxy : public EnemyProxy {
public:
    EnemyType enemyType() const override { return EnemyType::Soldier; }

    void Awake() override;
    void SetData(ProductType color, FormationProxy* formation, SiegeProxy* vehicle, int floorIndex);
    void SetCanHit(bool canHit, bool isInit);

    void ShowDead() override;
    void Recycle() override;
    eng::GameObject* GetHitPoint() override { return arrowGO; }
    std::vector<ProductType> GetRemainProduct() override;
    void AddShootTargets(int colorNum, bool canShootOut, std::vector<EnemyProxy*>& out) override;
    void SetLock() override { isLocked = true; }
    void Damage() override;
    void SkillUnlocked() override { isLocked = false; }
    std::vector<ProductType> GetCanShootColorList() override { return {colorNum}; }
    void SetSlow() override;

    bool isLocked = false;
    ProductType colorNum = ProductType::None;
    SiegeProxy* siegeProxy = nullptr;
    int floorIndex = -1;
    float deadForceSpeed = 20.f;

private:
    void SetRagdoll(bool on);
    void SetBodyMaterial(const std::string& name);
    void ShowSymbol(ProductType color);

    eng::MeshRenderer* bodyRenderer = nullptr;
    std::vector<eng::MeshRenderer*> handRenderers;
    // The shield's nine symbols ("Emblem/Symbols/1".."9"); the one of the unit's colour shows.
    eng::Transform* symbolRoot = nullptr;
    eng::GameObject* arrowGO = nullptr;
    eng::Transform* fxPoint = nullptr;
    std::vector<eng::Rigidbody*> ragdollBodies;
    std::vector<eng::Collider*> ragdollColliders;
    // Where each ragdoll part sits on a standing figure; a reused soldier gets its body back.
    std::vector<std::pair<eng::Vec3, eng::Quat>> ragdollPoses;
    eng::Rigidbody* spineBody = nullptr;
    eng::Transform* centerPoint = nullptr;
    eng::GameObject* shadowGO = nullptr;
    eng::Vec3 defaultScale{1.f};
};
