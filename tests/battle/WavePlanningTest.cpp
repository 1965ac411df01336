// The wave planner's queue bookkeeping and spawn rules, with formation rows set by each test.
#include <gtest/gtest.h>

#include "BattleFixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "battle/BossMgr.h"
#include "battle/formations/FormationProxy.h"
#include "battle/units/EnemyProxy.h"
#include "battle/waves/EnemyView.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "frame/pool/ObjectPool.h"
#include "frame/bus/Send.h"

using P = ProductType;

namespace {

// Stands in for the level's progress: a test sets the fields and the planner reads them through
// the interface. The defaults describe an ordinary stage at level 10 with a living castle.
struct FakePace : LevelPace {
    int level = 10;
    bool special = false;
    float rate = 1.f;
    bool dead = false;
    int CurLevel() const override { return level; }
    bool IsSpecialStage() const override { return special; }
    float RateMul() const override { return rate; }
    bool CastleDead() const override { return dead; }
    void MinusProduct(int count) override { minus += count; }
    int minus = 0;
};

// A one-hit-point unit that offers itself while unlocked.
class FakeUnit : public EnemyProxy {
public:
    ProductType color = P::Soldier_1;
    bool locked = false;
    // Appends to the list without clearing it, since several units fill the same one. The flag is
    // ignored, so any difference it makes in these tests comes from the formation or the view.
    void AddShootTargets(int c, bool, std::vector<EnemyProxy*>& out) override {
        if (!locked && static_cast<int>(color) == c) out.push_back(this);
    }
    std::vector<ProductType> GetCanShootColorList() override { return {color}; }
    // A locked unit counts as already spent and returns no colour.
    std::vector<ProductType> GetRemainProduct() override {
        if (locked) return {};
        return {color};
    }
    // Only switches the object off: these units are created directly and do not come from the
    // pool.
    void Recycle() override { gameObject()->SetActive(false); }
};

// Places one fake unit per colour, each a step further from the castle.
class TestFormation : public FormationProxy {
public:
    // Follows the order of soliderColorList, so the first colour stands nearest the castle and
    // four units sit at local z 0, 0.5, 1 and 1.5. Every unit is adopted before StartMove, so the
    // march begins with the full list.
    void InitView() override {
        float dz = 0.f;
        for (ProductType c : formationData->soliderColorList) {
            eng::GameObject* go = eng::CreateGameObject("Unit");
            go->transform().SetParent(enemyRoot ? enemyRoot : &transform(), false);
            go->transform().SetLocalPosition(eng::Vec3(0.f, 0.f, dz));
            dz += 0.5f;
            auto* unit = go->AddComponent<FakeUnit>();
            unit->color = c;
            Adopt(unit);
        }
        StartMove();
    }
};

std::vector<P> Repeat(P c, int n) { return std::vector<P>(static_cast<std::size_t>(n), c); }
std::vector<P> Concat(std::vector<P> a, const std::vector<P>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class WavePlanningTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        // The prefabs below name this type in their JSON, so it must be registered before one of
        // them is loaded.
        eng::ComponentRegistry::Register<TestFormation>("TestFormation");
        for (int i = 1; i <= EnemyView::FORMATION_ROWS; ++i) {
            WritePrefab("Enemy/Formation/Formation_" + std::to_string(i),
                        R"({"name":"Formation","components":[{"type":"TestFormation"}],
                            "children":[{"name":"Normal"},{"name":"Extra"},{"name":"EnemyRoot"}]})");
            // Gives every row four normal soldiers and no boss or vehicle, so whichever row the
            // planner picks, the outcome is the same.
            SetRow(i, 4, 0, 0);
        }
        enemyGO = eng::CreateGameObject("Enemy");
        eng::GameObject* cp = eng::CreateGameObject("CreatePoint");
        cp->transform().SetParent(&enemyGO->transform(), false);
        // Formations start their march at z = 20, the distance the timing in the marching test is
        // worked out from.
        cp->transform().SetLocalPosition(eng::Vec3(0.f, 0.f, 20.f));
        eng::CreateGameObject("FormationRoot")->transform().SetParent(&enemyGO->transform(), false);
        view.SetData(enemyGO);
    }
    void TearDown() override {
        // The view refers to objects in the engine and the pool, so it lets go of them before the
        // base class clears both.
        view.Clear();
        BattleFixture::TearDown();
    }
    // Writes straight into the static row cache, which outlives a test; SetUp therefore sets all
    // rows again each time.
    static void SetRow(int index, int normal, int boss, int siege) {
        RefFormation row;
        row.Index = index;
        row.NormalCount = normal;
        row.BossCount = boss;
        row.SiegeCount = siege;
        RefFormation::cacheMap.Put(index, row);
    }
    // The view is not a component, so the engine does not advance it. Use this and not Step
    // wherever spawning matters, as Step leaves the view's clock standing.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->Frame(1.f / 60.f);
            view.Tick(1.f / 60.f);
        }
    }

    // Declared before view, because members are constructed in this order and view takes pace in
    // its constructor.
    FakePace pace;
    EnemyView view{pace};
    eng::GameObject* enemyGO = nullptr;
};

TEST_F(WavePlanningTest, PlansOneFormationPerTwentyColoursUpToFive) {
    // The plan holds colours / 20 + 1 formations, rounded down, with a cap of five: 19 gives 1, 20
    // and 39 give 2, 80 gives 5, and 100 would give 6 but stays at 5.
    const std::pair<int, std::size_t> cases[] = {{19, 1}, {20, 2}, {39, 2}, {80, 5}, {100, 5}};
    for (auto [colours, planned] : cases) {
        // Drops the previous case's queue and plan, which would otherwise add to this one.
        view.Clear();
        view.AddProductList(Repeat(P::Soldier_1, colours));
        view.RefreshProduct();
        EXPECT_EQ(view.waitCreateFormationList.size(), planned) << colours << " colours";
    }
}

// One planning decision and its expected result. The field taken is compared only when
// siegeFloorMax is 0; with a vehicle, the count is worked out from the floors actually drawn.
struct ColourCase {
    const char* name;
    int level;
    int normal, boss, siege;
    std::vector<P> queue;
    int bossColor;           // expected; 99 = a boss of any colour
    int siegeFloorMax;       // expected upper bound (0 = no vehicle)
    int extra;
    std::size_t taken;       // soldier colours moved out of the queue (boss hit points excluded)
};

TEST_F(WavePlanningTest, DecidesBossAndSiegeByLevelAndQueue) {
    // Six of one colour, then a run where no other colour repeats within the boss window.
    std::vector<P> many = Repeat(P::Soldier_2, 6);
    // Adds colours 3 to 9 in turn, so equal ones are seven places apart and only Soldier_2 comes
    // in a run.
    for (int i = 0; i < 16; ++i) many.push_back(static_cast<P>(3 + i % 7));
    // A dropped boss or vehicle adds three soldiers, so a row of 4 takes 7. Where the queue is
    // shorter it sets the limit: 1 + 3 wanted from two colours takes 2, and 6 wanted from three
    // takes 3.
    const ColourCase cases[] = {
        {"boss row on level 2 drops the boss", 2, 4, 1, 0, many, -1, 0, 3, 7},
        {"boss row on level 3 with five alike", 3, 4, 1, 0, many, 99, 0, 0, 4},
        {"boss row without five alike in the window", 3, 4, 1, 0,
         Concat({P::Soldier_1, P::Soldier_2, P::Soldier_3, P::Soldier_4}, Repeat(P::Soldier_5, 4)), -1, 0, 3, 7},
        {"siege row on level 4 drops the vehicle", 4, 4, 0, 1, many, 0, 0, 3, 7},
        {"siege row with too few colours for a floor", 6, 1, 0, 1, {P::Soldier_1, P::Soldier_2}, 0, 0, 3, 2},
        {"siege row on level 5: at most |Q|/3 floors", 5, 1, 0, 1, Repeat(P::Soldier_1, 7), 0, 2, 0, 0},
        {"plain row takes what is left", 9, 6, 0, 0, Repeat(P::Soldier_4, 3), 0, 0, 0, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Some choices are random, so each case is repeated with twenty seeds and the limits must
        // hold for every one.
        for (int seed = 1; seed <= 20; ++seed) {
            eng::Random::Seed(static_cast<std::uint64_t>(seed));
            pace.level = c.level;
            // Refilled for each seed, since GetFormationColor moves colours out of the queue.
            view.useColorList = c.queue;
            SetRow(1, c.normal, c.boss, c.siege);
            FormationData data(RefFormation::GetRefFormation(1));
            view.GetFormationColor(data);
            EXPECT_EQ(data.extraCount, c.extra);
            if (c.bossColor == 99) {
                ASSERT_EQ(data.bossColor, static_cast<int>(P::Soldier_2));
                EXPECT_GE(data.bossHP, 5);
                EXPECT_LE(data.bossHP, 6);
                // Six Soldier_2 went in. Those still queued and those given to soldiers must
                // together make up what the boss did not use: 1 for five hit points, 0 for six.
                const auto left = std::count(view.useColorList.begin(), view.useColorList.end(), P::Soldier_2) +
                                  std::count(data.soliderColorList.begin(), data.soliderColorList.end(), P::Soldier_2);
                EXPECT_EQ(left, 6 - data.bossHP) << "the boss's hit points leave the queue";
            } else if (c.boss > 0) {
                EXPECT_EQ(data.bossColor, c.bossColor);
                EXPECT_EQ(data.bossHP, 0);
            }
            if (c.siegeFloorMax > 0) {
                EXPECT_GE(data.siegeFloor, 1);
                EXPECT_LE(data.siegeFloor, c.siegeFloorMax);
                // Each floor seats three riders beside the one normal soldier: one floor takes 1 +
                // 3 = 4 of the seven colours, two floors take 1 + 6 = 7.
                EXPECT_EQ(data.soliderColorList.size(), std::min<std::size_t>(c.queue.size(),
                                                                              c.normal + 3u * data.siegeFloor));
            } else {
                EXPECT_EQ(data.siegeFloor, 0);
                EXPECT_EQ(data.soliderColorList.size(), c.taken);
            }
        }
    }
}

TEST_F(WavePlanningTest, EmptyQueueAfterTakingDropsThePlan) {
    view.AddProductList(Repeat(P::Soldier_1, 3));
    view.RefreshProduct();
    FormationData data(RefFormation::GetRefFormation(1));
    // The row asks for four soldiers and only three colours are queued, so this call empties the
    // queue. The formation planned for them is dropped too, as nothing is left to fill it.
    view.GetFormationColor(data);
    EXPECT_TRUE(view.useColorList.empty());
    EXPECT_TRUE(view.waitCreateFormationList.empty());
    EXPECT_EQ(view.createTimer, 0.f);
}

TEST_F(WavePlanningTest, QueueEditsKeepTheirOrder) {
    // Starts at a value the message would not carry, so a missing message is noticed.
    int minusCount = -1;
    struct Listener {
        int* out;
        void On(const Payload& p) { *out = p.GetInt(0); }
    } listener{&minusCount};
    auto cb = MakeCallback(&listener, &Listener::On);
    Send::RegisterMsg(SendType::SkillMinusCount, cb);

    view.useColorList = {P::Soldier_1, P::Soldier_2, P::Soldier_1, P::Soldier_3};
    view.RemoveColor(static_cast<int>(P::Soldier_1), 3);  // two present, the third is skipped
    EXPECT_EQ(view.useColorList, (std::vector<P>{P::Soldier_2, P::Soldier_3}));
    // The message reports the number asked for, 3, and not the two colours actually removed.
    EXPECT_EQ(minusCount, 3);

    // Each returned colour goes to the very front, so the last one given ends up first: 4 and then
    // 5 come out as 5, 4.
    view.BackColor({P::Soldier_4, P::Soldier_5});
    EXPECT_EQ(view.useColorList, (std::vector<P>{P::Soldier_5, P::Soldier_4, P::Soldier_2, P::Soldier_3}));
    EXPECT_EQ(view.waitCreateFormationList.size(), 1u) << "no formation on the field: one is planned";
    EXPECT_EQ(view.createTimer, view.createDuration);
    // The listener is a local variable, so the callback must be off the bus before the test
    // returns.
    Send::UnregisterMsg(SendType::SkillMinusCount, cb);
}

TEST_F(WavePlanningTest, SpawnsOnTheClockAndMarchesThroughTheZones) {
    pace.special = true;
    // SetUp already called this for an ordinary stage; it has to run again for the special stage
    // to set the spawn interval.
    view.SetData(enemyGO);
    EXPECT_EQ(view.createDuration, EnemyView::SPECIAL_CREATE_DURATION);
    view.AddProductList({P::Soldier_1, P::Soldier_2, P::Soldier_3});
    view.RefreshProduct();

    // 59 frames are 0.98 s, just under the one-second wait; two more make 1.02 s and bring the
    // formation in.
    Frames(59);
    EXPECT_TRUE(view.viewList.empty()) << "first spawn one second after planning";
    Frames(2);
    ASSERT_EQ(view.viewList.size(), 1u);
    FormationProxy* f = view.viewList[0];
    EXPECT_NE(f->gameObject()->name().find("(Clone)"), std::string::npos);
    // The sideways position may vary, but not beyond createDis on either side.
    EXPECT_LE(std::abs(f->transform().position().x), view.createDis);
    EXPECT_EQ(f->levelSpeedMul, FormationProxy::SPECIAL_SPEED_MUL);
    EXPECT_TRUE(view.GetCanShootTargetList(static_cast<int>(P::Soldier_1), false).empty()) << "still running in";
    // Passing true also includes formations that are still running in, which archers are not
    // offered otherwise.
    EXPECT_EQ(view.GetCanShootTargetList(static_cast<int>(P::Soldier_1), true).size(), 1u);

    // 20 → 13.5 at 3 × 1.2 units/s takes about 1.8 s.
    Frames(120);
    EXPECT_EQ(f->state, FormationState::MoveEnter);
    // The run-in is over, so the unit is now offered without asking for the early ones.
    ASSERT_NE(view.GetCanShootTarget(static_cast<int>(P::Soldier_2)), nullptr);
    Frames(60 * 9);
    EXPECT_EQ(f->state, FormationState::MoveAtk);
}

TEST_F(WavePlanningTest, WipedOutFormationIsReplacedOnTheNextFrame) {
    // Eight colours plan a single formation of four, which leaves four queued for the replacement.
    view.AddProductList(Repeat(P::Soldier_1, 8));
    view.RefreshProduct();
    Frames(61);
    ASSERT_EQ(view.viewList.size(), 1u);
    FormationProxy* f = view.viewList[0];
    // Loops over a copy, because RemoveEnemy takes units out of enemyList. Removing the last one
    // also recycles the formation and takes it off viewList.
    for (EnemyProxy* unit : std::vector<EnemyProxy*>(f->enemyList)) f->RemoveEnemy(unit);
    EXPECT_TRUE(view.viewList.empty());
    EXPECT_FALSE(f->gameObject()->activeSelf()) << "recycled into the pool";
    // A single frame is enough: an empty field does not wait for the spawn interval.
    Frames(1);
    EXPECT_EQ(view.viewList.size(), 1u);
}

TEST_F(WavePlanningTest, TargetsAreNearestFirstAndPauseReachesFormations) {
    view.AddProductList(Repeat(P::Soldier_1, 4));
    view.RefreshProduct();
    Frames(61);
    ASSERT_EQ(view.viewList.size(), 1u);
    auto list = view.GetCanShootTargetList(static_cast<int>(P::Soldier_1), true);
    ASSERT_EQ(list.size(), 4u);
    // Smaller z is nearer the castle, so the order must be rising z.
    EXPECT_TRUE(std::is_sorted(list.begin(), list.end(), [](EnemyProxy* a, EnemyProxy* b) {
        return a->transform().position().z < b->transform().position().z;
    }));
    view.StopAllEnemy(true);
    const float z = view.viewList[0]->transform().position().z;
    Frames(30);
    // Compared exactly, since a paused formation must not move at all in half a second.
    EXPECT_EQ(view.viewList[0]->transform().position().z, z);
}

TEST_F(WavePlanningTest, ReviveQueuesAmmunitionThenTheField) {
    view.AddProductList({P::Soldier_3, P::Soldier_3, P::Soldier_3, P::Soldier_3});
    view.RefreshProduct();
    Frames(61);  // all four on the field
    // Confirms that all four colours are on the field, so the queue set next is the only other
    // source.
    ASSERT_TRUE(view.useColorList.empty());
    view.useColorList = {P::Soldier_1, P::Soldier_2, P::Soldier_1};
    // Each pair is a count and a colour. Nothing is added or lost: four Soldier_3 from the field
    // and three queued colours give seven. The ammunition 1, 1, 3 goes first, drawn from these,
    // then the three Soldier_3 left from the field, then the queued Soldier_2.
    view.ReviveReset({{2, P::Soldier_1}, {1, P::Soldier_3}});
    EXPECT_TRUE(view.viewList.empty());
    EXPECT_EQ(view.useColorList,
              (std::vector<P>{P::Soldier_1, P::Soldier_1, P::Soldier_3, P::Soldier_3, P::Soldier_3, P::Soldier_3,
                              P::Soldier_2}));
    EXPECT_EQ(view.createTimer, 7.f);
    EXPECT_FALSE(view.isStop);
}

TEST_F(WavePlanningTest, MostWantedColourCountsOnlyTopLayerColours) {
    // With nobody on the field there is nothing to count, and the result is colour 0.
    EXPECT_EQ(view.GetMostColor({P::Soldier_1}), static_cast<P>(0));
    view.AddProductList({P::Soldier_2, P::Soldier_1, P::Soldier_1, P::Soldier_4});
    view.RefreshProduct();
    Frames(61);
    EXPECT_EQ(view.GetMostColor({P::Soldier_2, P::Soldier_1}), P::Soldier_1);
    // One unit of each colour is present. Soldier_2 wins because its unit comes first on the
    // field, although the argument names Soldier_4 first.
    EXPECT_EQ(view.GetMostColor({P::Soldier_4, P::Soldier_2}), P::Soldier_2) << "tie: counted first wins";
    EXPECT_EQ(view.GetMostColor({P::Soldier_9}), static_cast<P>(0));
}

// Each round draws eight times and must see all eight models, so the set is refilled only once it
// is used up, and the rounds do not overlap. The draws are sorted because their order is random.
TEST(BossMgrTest, ShowsEveryModelOnceBeforeRepeating) {
    eng::Random::Seed(11);
    BossMgr::Instance().Init();
    for (int round = 0; round < 3; ++round) {
        std::vector<int> seen;
        for (int i = 0; i < BossMgr::BOSS_COUNT; ++i) seen.push_back(BossMgr::Instance().GetRandomBoss());
        std::sort(seen.begin(), seen.end());
        EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8})) << "round " << round;
    }
}

}  // namespace
