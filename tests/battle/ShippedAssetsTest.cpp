// The shipped battle prefabs carry every child the battle code looks up, and agree with the formation table.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/archers/ArrowProxy.h"
#include "battle/formations/BossFormationProxy.h"
#include "battle/formations/SiegeFormationProxy.h"
#include "battle/waves/FormationData.h"
#include "battle/units/BossProxy.h"
#include "battle/units/SiegeBrokenFloorProxy.h"
#include "battle/units/SiegeProxy.h"
#include "battle/units/SoldierProxy.h"
#include "data/tables/RefDataMgr.h"
#include "data/tables/RefFormation.h"
#include "engine/anim/Animator.h"
#include "engine/anim/NavAgent.h"
#include "engine/physics/Rigidbody.h"
#include "engine/anim/Trail.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "frame/pool/ObjectPool.h"
#include "game/GameComponents.h"

namespace {

// Runs on the real resources directory instead of BattleFixture's scratch one, so a prefab or
// table edited there can fail these tests without any change to the code.
class ShippedAssetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Resources::SetRoot(QK_RESOURCES_DIR);
        // Other tests in the same process may have loaded prefabs of the same names from another
        // root; those must not be served here.
        eng::Resources::ClearCache();
        RegisterGameComponents();
        engine = std::make_unique<eng::Engine>();
        ObjectPool::Instance().Clear();
        ObjectPool::Instance().Init();
        // The formation tests read rows through RefFormation::GetRefFormation, so the tables have
        // to be loaded before a test body starts.
        RefDataMgr::Instance().LoadAllNow();
    }
    void TearDown() override {
        ObjectPool::Instance().Clear();
        engine.reset();
    }
    // Uses EXPECT, since gtest's ASSERT macros need a function that returns void. A missing prefab
    // is therefore reported here but still returned as null, and a caller that goes on to use the
    // object has to assert on it itself.
    eng::GameObject* Take(const std::string& folder, const std::string& name) {
        eng::GameObject* go = ObjectPool::Instance().Get(folder, name, false);
        EXPECT_NE(go, nullptr) << folder << "/" << name;
        return go;
    }
    static bool Has(eng::GameObject* go, const char* path) { return go->transform().Find(path) != nullptr; }

    std::unique_ptr<eng::Engine> engine;
    // Constructed with the fixture, before SetUp loads anything; the last test reads its error and
    // warning counts.
    eng::LogCapture log;
};

TEST_F(ShippedAssetsTest, FormationsMatchTheirTableRows) {
    for (int i = 1; i <= 14; ++i) {
        SCOPED_TRACE("Formation_" + std::to_string(i));
        const RefFormation* row = RefFormation::GetRefFormation(i);
        ASSERT_NE(row, nullptr);
        eng::GameObject* go = Take("Enemy/Formation", "Formation_" + std::to_string(i));
        ASSERT_NE(go, nullptr);
        // Each row without a vehicle must carry a BossFormationProxy and a Boss child, even when
        // its BossCount is 0.
        if (row->SiegeCount > 0) {
            EXPECT_NE(go->GetComponent<SiegeFormationProxy>(), nullptr);
            EXPECT_TRUE(Has(go, "Siege"));
        } else {
            EXPECT_NE(go->GetComponent<BossFormationProxy>(), nullptr);
            EXPECT_TRUE(Has(go, "Boss"));
        }
        // A dropped boss or vehicle brings three more soldiers than the row's count: they must stand
        // on the extra points, so there are exactly as many normal points as the row asks for.
        if (row->BossCount > 0 || row->SiegeCount > 0)
            EXPECT_EQ(go->transform().Find("Normal")->childCount(), row->NormalCount);
        else
            EXPECT_GE(go->transform().Find("Normal")->childCount(), row->NormalCount);
        // One point for each of the three soldiers that replace a dropped boss or vehicle.
        EXPECT_GE(go->transform().Find("Extra")->childCount(), 3);
        EXPECT_TRUE(Has(go, "EnemyRoot"));
    }
}

TEST_F(ShippedAssetsTest, SoldiersOfADroppedBossOrVehicleStandOnTheExtraPoints) {
    for (int i : {7, 10, 11, 14}) {
        SCOPED_TRACE("Formation_" + std::to_string(i));
        const RefFormation* row = RefFormation::GetRefFormation(i);
        ASSERT_NE(row, nullptr);
        eng::GameObject* go = Take("Enemy/Formation", "Formation_" + std::to_string(i));
        ASSERT_NE(go, nullptr);
        auto data = std::make_shared<FormationData>(row);
        // Marks the boss as dropped; the planner leaves the same pair, colour -1 and three extra
        // soldiers, when it drops one.
        data->bossColor = -1;
        data->extraCount = 3;
        // One colour per soldier, extras included: a row with NormalCount 4 needs 7 entries.
        data->soliderColorList.assign(static_cast<std::size_t>(row->NormalCount + 3), ProductType::Soldier_4);
        FormationProxy* formation = go->GetComponent<FormationProxy>();
        formation->SetData(nullptr, data);
        // Must hold before the loop below, which indexes enemyList up to NormalCount + 2.
        ASSERT_EQ(formation->enemyList.size(), data->soliderColorList.size());
        eng::Transform* extra = go->transform().Find("Extra");
        for (int k = 0; k < 3; ++k) {
            // Normal soldiers fill the list first, so with NormalCount 4 the entries 4, 5 and 6
            // have to stand on Extra children 0, 1 and 2.
            const EnemyProxy* unit = formation->enemyList[static_cast<std::size_t>(row->NormalCount + k)];
            const eng::Vec3 d = unit->transform().position() - extra->GetChild(k)->position();
            EXPECT_LT(glm::length(d), 1e-4f) << "extra soldier " << k;
        }
        // Hands the formation back before the next row is set up, so its soldiers do not stay on
        // the field.
        formation->Recycle();
    }
}

TEST_F(ShippedAssetsTest, UnitsCarryTheirParts) {
    eng::GameObject* soldier = Take("Enemy/Unit", "Soldier");
    ASSERT_NE(soldier->GetComponent<SoldierProxy>(), nullptr);
    for (const char* path : {"mixamorig_Hips/mixamorig_Spine/Arrow", "mixamorig_Hips/mixamorig_Spine/Body", "FXPoint",
                             "Circle", "mixamorig_Hips"})
        EXPECT_TRUE(Has(soldier, path)) << path;
    // Fields must reach the components: a ragdoll that is not kinematic would fall out of the formation.
    ASSERT_NE(soldier->GetComponent<eng::Animator>(), nullptr);
    EXPECT_TRUE(soldier->GetComponent<eng::Animator>()->HasParameter("Attack"));
    EXPECT_FLOAT_EQ(soldier->GetComponent<eng::NavAgent>()->speed, 0.5f);
    for (auto* body : soldier->GetComponentsInChildren<eng::Rigidbody>(true)) EXPECT_TRUE(body->isKinematic);

    // The same numbers, 1 to 8, that BossMgr::GetRandomBoss is expected to deal out.
    for (int m = 1; m <= 8; ++m) {
        SCOPED_TRACE("M" + std::to_string(m));
        eng::GameObject* boss = Take("Enemy/Unit", "M" + std::to_string(m));
        ASSERT_NE(boss->GetComponent<BossProxy>(), nullptr);
        eng::Transform* b = boss->transform().Find("MBlood/B");
        ASSERT_NE(b, nullptr);
        // Asserted, not just expected, because the loop below dereferences children 0 to 8.
        ASSERT_EQ(b->childCount(), 9);
        for (int c = 0; c < 9; ++c) {
            EXPECT_NE(b->GetChild(c)->Find("imgBG"), nullptr);
            EXPECT_NE(b->GetChild(c)->Find("imgFill"), nullptr);
        }
        EXPECT_TRUE(Has(boss, "MBlood/Text"));
        EXPECT_GE(boss->transform().Find("Arrows")->childCount(), 10);
    }

    eng::GameObject* vehicle = Take("Enemy/Unit", "Siege Vehicle");
    ASSERT_NE(vehicle->GetComponent<SiegeProxy>(), nullptr);
    eng::Transform* floors = vehicle->transform().Find("LevelRoot");
    ASSERT_EQ(floors->childCount(), 4);
    // Two children of each floor are not rider points, so a floor needs at least five children: 5
    // - 2 = 3.
    for (int f = 0; f < 4; ++f) EXPECT_GE(floors->GetChild(f)->childCount() - 2, 3) << "three rider points a floor";
    EXPECT_TRUE(Has(vehicle, "EnemyRoot"));
}

TEST_F(ShippedAssetsTest, ItemsAndEffectsLoadCleanly) {
    eng::GameObject* arrow = Take("Item", "Arrow");
    ASSERT_NE(arrow->GetComponent<ArrowProxy>(), nullptr);
    EXPECT_NE(arrow->GetComponentInChildren<eng::Trail>(true), nullptr);
    for (int f = 0; f < 4; ++f)
        EXPECT_NE(Take("Item/SiegeBroken", "Floor" + std::to_string(f))->GetComponent<SiegeBrokenFloorProxy>(), nullptr);
    // The results are not kept: Take itself reports an effect that fails to load.
    for (const char* fx : {"BloodExplosion", "Explosion", "Unlock"}) Take("Particle", fx);
    // Runs one frame with everything taken above still live, so that messages logged during an
    // update are counted as well as those from loading.
    engine->Frame(1.f / 60.f);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Warning), 0);
}

}  // namespace
