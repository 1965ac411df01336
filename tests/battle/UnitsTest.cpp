// Enemy units: the attack clock at the wall, the boss's reserved hit points and the vehicle's floors.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BattleFixture.h"
#include "battle/units/BossProxy.h"
#include "battle/units/SiegeProxy.h"
#include "battle/units/SoldierProxy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "frame/pool/ObjectPool.h"
#include "frame/bus/Send.h"

namespace {

using P = ProductType;

// Counts the castle damage and the archers' look-again calls sent on the bus.
struct BusTally {
    int damage = 0;
    int hits = 0;
    int checkShoot = 0;
    // The first payload value is the damage. One message may carry several points, so hits counts
    // blows while damage adds up their strength: a vehicle striking for nine riders adds 9 and 1.
    void OnMinusHP(const Payload& p) {
        damage += p.GetInt(0);
        ++hits;
    }
    void OnCheckShoot(const Payload&) { ++checkShoot; }
    BusTally() {
        Send::RegisterMsg(SendType::MinusHP, MakeCallback(this, &BusTally::OnMinusHP));
        Send::RegisterMsg(SendType::CheckShoot, MakeCallback(this, &BusTally::OnCheckShoot));
    }
    // The bus would otherwise keep callbacks into a destroyed tally and call them in later tests.
    // The callbacks are built anew here, so removal relies on the bus matching them by object and
    // method.
    ~BusTally() {
        Send::UnregisterMsg(SendType::MinusHP, MakeCallback(this, &BusTally::OnMinusHP));
        Send::UnregisterMsg(SendType::CheckShoot, MakeCallback(this, &BusTally::OnCheckShoot));
    }
};

// Builds four floors named "0" to "3", each one unit above the last, with three rider places at x
// = -0.3, 0 and 0.3. The middle place has no transform entry and relies on the default position.
std::string FloorJson() {
    std::string floors;
    for (int f = 0; f < 4; ++f) {
        if (f) floors += ",";
        floors += R"({"name":")" + std::to_string(f) + R"(","transform":{"position":[0,)" + std::to_string(f) +
                  R"(,0]},"children":[{"name":"a","transform":{"position":[-0.3,0,0]}},{"name":"b"},)"
                  R"({"name":"c","transform":{"position":[0.3,0,0]}}]})";
    }
    return floors;
}

class UnitsTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The agent speed of 0.5 is what the arrival time in the soldier test is worked out from.
        WritePrefab("Enemy/Unit/Soldier", R"({"name":"Soldier","components":[{"type":"SoldierProxy"},
            {"type":"NavAgent","speed":0.5}],
            "children":[{"name":"mixamorig_Hips","children":[{"name":"mixamorig_Spine","children":[{"name":"Arrow"}]}]},
                        {"name":"FXPoint"},{"name":"Circle"}]})");
        std::string arrows, colours;
        // Each arrow starts with a comma because it follows FXPoint in the children array; the
        // colours open their own array, so only the second and later ones get one.
        for (int i = 0; i < 10; ++i) arrows += R"(,{"name":"Arrow)" + std::to_string(i) + R"("})";
        for (int c = 1; c <= 9; ++c) colours += std::string(c > 1 ? "," : "") + R"({"name":"C)" + std::to_string(c) +
                                                R"(","children":[{"name":"imgBG"},{"name":"imgFill"}]})";
        WritePrefab("Enemy/Unit/M1", R"({"name":"M1","components":[{"type":"BossProxy"},{"type":"NavAgent"}],
            "children":[{"name":"MBlood","children":[{"name":"B","children":[)" + colours +
                                         R"(]},{"name":"Text"}]},{"name":"FXPoint"})" + arrows + "]}");
        WritePrefab("Enemy/Unit/Siege Vehicle", R"({"name":"Siege","components":[{"type":"SiegeProxy"},{"type":"NavAgent"}],
            "children":[{"name":"LevelRoot","children":[)" + FloorJson() + R"(]},{"name":"EnemyRoot"}]})");
    }

    // Takes a unit from the pool and places it, but leaves SetData to the test, since each kind of
    // unit takes different arguments.
    template <class T>
    T* Spawn(const std::string& name, eng::Vec3 at) {
        eng::GameObject* go = ObjectPool::Instance().Get("Enemy/Unit", name, false);
        EXPECT_NE(go, nullptr);
        go->transform().SetPosition(at);
        return go->GetComponent<T>();
    }
};

TEST_F(UnitsTest, SoldierHitsOnArrivalThenEveryTenSecondsAndPausingDelaysIt) {
    BusTally tally;
    auto* soldier = Spawn<SoldierProxy>("Soldier", eng::Vec3(0.f, 0.f, 5.5f));
    soldier->SetData(P::Soldier_2, nullptr, nullptr, -1);
    soldier->SetToMoveAtk();
    // The soldier arrives after about 0.5 s, so the first blow falls halfway through this second.
    Step(60);  // 0.25 units at 0.5 units/s
    EXPECT_EQ(soldier->state, EnemyState::Atk);
    EXPECT_EQ(tally.hits, 1) << "the first blow lands on arrival";

    // Brings the clock to about 11.03 s; the second blow was due near 10.5 s.
    Step(60 * 10 + 2);
    EXPECT_EQ(tally.hits, 2);
    soldier->StopAllEnemy(true);
    Step(60 * 5);
    soldier->StopAllEnemy(false);
    // Without the pause, 20.03 s have now run and the third blow is due near 20.5 s. Had the
    // paused five seconds counted, it would already have landed.
    Step(60 * 9);
    EXPECT_EQ(tally.hits, 2) << "five paused seconds push the next blow back";
    // Takes the unpaused time to about 21.07 s, past the third blow.
    Step(62);
    EXPECT_EQ(tally.hits, 3);
    EXPECT_EQ(tally.damage, 3);
}

TEST_F(UnitsTest, BossOffersAndDealsOnlyItsUnreservedHitPoints) {
    BusTally tally;
    auto* boss = Spawn<BossProxy>("M1", eng::Vec3(0.f, 0.f, 5.3f));
    boss->SetData(static_cast<int>(P::Soldier_4), 7, nullptr);
    // Each lock reserves one hit point for an arrow on its way: 7 - 2 leaves 5 to offer to
    // archers, to return as remaining colours and to deal as damage.
    boss->SetLock();
    boss->SetLock();
    EXPECT_EQ(boss->GetCanShootTarget(static_cast<int>(P::Soldier_4), false).size(), 5u);
    EXPECT_TRUE(boss->GetCanShootTarget(static_cast<int>(P::Soldier_3), false).empty());
    EXPECT_EQ(boss->GetRemainProduct().size(), 5u);
    boss->SetToMoveAtk();
    Step(30);
    EXPECT_EQ(tally.damage, 5);

    boss->Damage();
    boss->Damage();  // the two reserved arrows land
    EXPECT_EQ(boss->curHP, 5);
    // Unchanged by the two hits: a landing arrow uses up its reservation along with the hit point,
    // so 7 - 2 reserved and 5 - 0 reserved both give 5.
    EXPECT_EQ(boss->GetLeftHP(), 5);
    int shown = 0;
    for (int i = 0; i < 10; ++i) shown += boss->transform().Find("Arrow" + std::to_string(i))->gameObject()->activeSelf();
    EXPECT_EQ(shown, 2) << "one stuck arrow per lost hit point";
    // Only the blood bar of the boss's own colour is shown, here the fourth.
    EXPECT_FALSE(boss->transform().Find("MBlood/B/C3")->gameObject()->activeSelf());
    EXPECT_TRUE(boss->transform().Find("MBlood/B/C4")->gameObject()->activeSelf());
}

TEST_F(UnitsTest, VehicleIsShotFloorByFloorFromTheTop) {
    BusTally tally;
    auto* vehicle = Spawn<SiegeProxy>("Siege Vehicle", eng::Vec3(0.f, 0.f, 6.3f));
    const std::vector<P> riders = {P::Soldier_1, P::Soldier_1, P::Soldier_2,   // top floor (index 2)
                                   P::Soldier_1, P::Soldier_3, P::Soldier_3,   // floor 1
                                   P::Soldier_1, P::Soldier_2, P::Soldier_2};  // floor 0
    vehicle->SetData(3, riders, nullptr);
    // With three floors in use, indices 0 to 2 stay and the fourth floor is hidden.
    EXPECT_FALSE(vehicle->transform().Find("LevelRoot/3")->gameObject()->activeSelf());
    EXPECT_EQ(vehicle->TopFloor(), 2);
    EXPECT_EQ(vehicle->GetCanShootTarget(static_cast<int>(P::Soldier_1), false).size(), 2u) << "top floor only";
    // Passing true looks through all floors: two on top and one on each floor below make 4.
    EXPECT_EQ(vehicle->GetCanShootTarget(static_cast<int>(P::Soldier_1), true).size(), 4u);
    EXPECT_EQ(vehicle->GetCanShootColorList(), (std::vector<P>{P::Soldier_1, P::Soldier_1, P::Soldier_2}));

    vehicle->SetToMoveAtk();
    Step(60);
    EXPECT_EQ(tally.damage, 9) << "nine riders, none reserved";

    // A copy, because Damage changes the vehicle's floor lists while the loop runs, and the shot
    // riders are checked again at the end.
    const std::vector<SoldierProxy*> top = vehicle->floorSoldierList.at(2);
    for (SoldierProxy* s : top) s->Damage();
    EXPECT_EQ(vehicle->TopFloor(), 1);
    // Sent once when the floor is cleared, not once per rider shot.
    EXPECT_EQ(tally.checkShoot, 1) << "the archers are told to look again";
    EXPECT_FALSE(vehicle->transform().Find("LevelRoot/2")->gameObject()->activeSelf());
    EXPECT_EQ(vehicle->GetCanShootTarget(static_cast<int>(P::Soldier_3), false).size(), 2u);
    // Clearing a floor opens only the next one down to hits; floor 0 stays closed until floor 1 is
    // gone.
    for (SoldierProxy* s : vehicle->floorSoldierList.at(1)) EXPECT_TRUE(s->canHit);
    for (SoldierProxy* s : vehicle->floorSoldierList.at(0)) EXPECT_FALSE(s->canHit);
    vehicle->RemoveEnemy(1, top[0]);  // not on that floor: ignored
    EXPECT_EQ(vehicle->floorSoldierList.at(1).size(), 3u);

    vehicle->Recycle();  // within the shot riders' death delay
    EXPECT_EQ(vehicle->enemyRoot->childCount(), 0) << "no body is parked on board";
    for (SoldierProxy* s : top) EXPECT_TRUE(s->gameObject()->activeSelf()) << "the shot riders vanish on their own";
}

TEST_F(UnitsTest, RidersShotInTheVehiclesLastSecondsVanishAfterItOnTheirOwnClock) {
    auto* vehicle = Spawn<SiegeProxy>("Siege Vehicle", eng::Vec3(0.f, 0.f, 6.3f));
    vehicle->SetData(1, {P::Soldier_1, P::Soldier_2, P::Soldier_3}, nullptr);
    const std::vector<SoldierProxy*> riders = vehicle->floorSoldierList.at(0);
    riders[0]->Damage();
    Step(60);
    riders[1]->Damage();
    // The vehicle recycles inside this call, so the riders must leave its hierarchy first or they
    // would go back with it.
    riders[2]->Damage();  // the last one: the vehicle goes back to the pool during this hit
    EXPECT_FALSE(vehicle->gameObject()->activeSelf());
    for (SoldierProxy* s : riders) {
        EXPECT_TRUE(s->gameObject()->activeSelf());
        EXPECT_EQ(s->state, EnemyState::Dead);
        EXPECT_TRUE(s->canCountDead) << "the hit ran to its end on a living body";
        EXPECT_NE(s->transform().parent(), vehicle->enemyRoot);
    }
    // The later two were shot 60 frames after the first, so they are only 80 frames, or 1.33 s,
    // into their delay.
    Step(80);  // 2.33 s after the first shot: only that one has vanished
    EXPECT_FALSE(riders[0]->gameObject()->activeSelf());
    EXPECT_TRUE(riders[1]->gameObject()->activeSelf());
    // Now the later two have also had 140 frames, the time by which the first was gone.
    Step(60);
    for (SoldierProxy* s : riders) EXPECT_FALSE(s->gameObject()->activeSelf());

    // Pooled bodies come back as fresh soldiers.
    for (int i = 0; i < 3; ++i) {
        // SetData is deliberately not called, so the dead state must already have been cleared by
        // the trip through the pool.
        auto* again = Spawn<SoldierProxy>("Soldier", eng::Vec3(0.f));
        EXPECT_FALSE(again->canCountDead);
        EXPECT_NE(again->state, EnemyState::Dead);
    }
}

}  // namespace
