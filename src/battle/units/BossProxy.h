// A boss: 5 to 10 hit points of one colour, with a hit-point bar and arrows that stick as it is hurt.
#pragma once

#include <vector>

#include "battle/units/EnemyProxy.h"
#include "engine/core/Tween.h"

namespace eng {
class TextMesh;
class WorldBarRenderer;
}

class BossProxy : public EnemyProxy {
public:
    EnemyType enemyType() const override { return EnemyType::Boss; }

    void Awake() override;
    void SetData(int color, int bossHP, FormationProxy* formation);

    void Recycle() override;
    eng::GameObject* GetHitPoint() override;
    std::vector<ProductType> GetRemainProduct() override;
    void AddShootTargets(int c, bool canShootOut, std::vector<EnemyProxy*>& out) override;
    void SetLock() override { ++offsetHP; }
    void Damage() override;
    void SkillUnlocked() override { --offsetHP; }
    std::vector<ProductType> GetCanShootColorList() override { return GetRemainProduct(); }
    void SetSlow() override;
    int AttackDamage() override { return GetLeftHP(); }

    // Hit points not yet promised to an arrow in flight.
    int GetLeftHP() const { return curHP - offsetHP; }

    int colorNum = 0;
    int maxHP = 0;
    int curHP = 0;
    int offsetHP = 0;

private:
    void RefreshHP();
    void Dead();

    eng::GameObject* hpGO = nullptr;
    eng::Transform* hpRoot = nullptr;
    eng::TextMesh* txtHP = nullptr;
    eng::WorldBarRenderer* imgBG = nullptr;
    eng::WorldBarRenderer* imgFill = nullptr;
    eng::Transform* fxPoint = nullptr;
    std::vector<eng::GameObject*> arrowList;
    eng::Vec3 defaultScale{1.f};
    eng::Tween scaleTweener;
};
