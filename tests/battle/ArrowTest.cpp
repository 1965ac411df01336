// Arrows: flight time, landing at the recorded point, one hit, and abandoned targets.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "battle/archers/ArrowProxy.h"
#include "battle/units/EnemyProxy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "frame/pool/ObjectPool.h"
#include "frame/bus/Send.h"

namespace {

// Replaces the unit's own damage handling with a bare counter, so a test can see how many times an
// arrow struck.
class Target : public EnemyProxy {
public:
    int hits = 0;
    void Damage() override { ++hits; }
};

class ArrowTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        WritePrefab("Item/Arrow", R"({"name":"Arrow","components":[{"type":"ArrowProxy"}],
                                     "children":[{"name":"Trail","components":[{"type":"Trail"}]}]})");
        target = eng::CreateGameObject("Target")->AddComponent<Target>();
        target->transform().SetPosition(eng::Vec3(0.f, 0.f, 10.f));
    }
    ArrowProxy* Launch() {
        eng::GameObject* go = ObjectPool::Instance().Get("Item", "Arrow", false);
        go->transform().SetPosition(eng::Vec3(0.f));
        auto* arrow = go->GetComponent<ArrowProxy>();
        // Comes after the arrow is placed: the flight runs from there to where the target stands
        // at this moment.
        arrow->MoveToEnemy(target);
        return arrow;
    }
    Target* target = nullptr;
};

TEST_F(ArrowTest, TenUnitsTakeAFifthOfASecondAndLandWhereTheTargetWas) {
    ArrowProxy* arrow = Launch();
    target->transform().SetPosition(eng::Vec3(3.f, 0.f, 7.f));  // walks on during the flight
    // The flight of 0.2 s is 12 frames of 1/60 s, so 11 frames stop just short of landing. z
    // should be 10 × 11/12 ≈ 9.17, heading for the recorded 10 and not for the target's new 7.
    Step(11);
    EXPECT_EQ(target->hits, 0);
    EXPECT_NEAR(arrow->transform().position().z, 10.f * 11.f / 12.f, 0.05f);
    // Frame 13 leaves one frame of slack for rounding in the summed time.
    Step(2);
    EXPECT_EQ(target->hits, 1) << "landed at the recorded point after 0.2 s and still hits";
    EXPECT_FALSE(arrow->gameObject()->activeSelf()) << "back in the pool";
    Step(30);
    EXPECT_EQ(target->hits, 1) << "one hit per arrow";
}

TEST_F(ArrowTest, AbandonedTargetTakesNoDamage) {
    ArrowProxy* arrow = Launch();
    Send::SendMsg(SendType::CheckEnemyTarget, {static_cast<EnemyProxy*>(target)});
    EXPECT_FALSE(arrow->useFul);
    // Runs well past the 12-frame flight, so a late hit would show too.
    Step(20);
    EXPECT_EQ(target->hits, 0);
}

}  // namespace
