// Facilities: what a first run offers, buying in order, production bars, walkers and the win reward.
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "ui/windows/ScreenHooks.h"
#include "FactoryFixture.h"
#include "city/CityHooks.h"
#include "city/economy/CurrencyMgr.h"
#include "city/factory/FactoryMgr.h"
#include "data/save/LocalSave.h"
#include "data/tables/RefFloor.h"
#include "engine/core/Log.h"
#include "data/types/GuideStatus.h"

namespace citytest {
namespace {

// Tests a manager of its own and journals what leaves it: bus messages, tips and the creation
// callbacks. Nothing is initialised in SetUp, so a test can first arrange the store, the table and
// the balance.
class FactoryMgrTest : public FactoryTest {
protected:
    void SetUp() override {
        FactoryTest::SetUp();
        // A registration is known by its owner and a number, here the message type. TearDown
        // repeats that pair to remove it and needs no function.
        for (SendType t : {SendType::FloorUnlock, SendType::NextGuide})
            Send::RegisterMsg(t, BroadcastCallBack(this, static_cast<std::uintptr_t>(t), [this, t](const Payload& p) {
                                  sent.push_back({t, {p.GetInt(0)}});
                              }));
        ScreenHooks::Get().showTip.Swap([this](std::string_view text) { tips.emplace_back(text); });
    }
    void TearDown() override {
        // The manager stops before its listeners go and before the base fixture clears the wallet
        // and the table.
        mgr.Clear();
        for (SendType t : {SendType::FloorUnlock, SendType::NextGuide})
            Send::UnregisterMsg(t, BroadcastCallBack(this, static_cast<std::uintptr_t>(t), nullptr));
        FactoryTest::TearDown();
    }
    void Init() {
        mgr.Init();
        // The listener sits on mgr.info, so it is added after Init, and anything created during
        // Init itself is not journaled.
        mgr.info->createNewAction.Add(this, 0, [this](bool isInit, int index) { created.push_back({isInit, index}); });
    }
    UnlockState State(int i) { return mgr.info->At(i).State(); }
    // Whole seconds of frames, in the city or not.
    void Run(float seconds, bool inCity = false, float dt = 0.25f) {
        // The slack guards against one tick too many from rounding; 179 seconds at 0.25 are 716
        // ticks.
        for (float t = 0; t < seconds - 1e-4f; t += dt) mgr.Tick(dt, inCity);
    }

    FactoryMgr mgr;
    std::vector<Heard> sent;
    std::vector<std::string> tips;
    std::vector<std::pair<bool, int>> created;
};

TEST_F(FactoryMgrTest, FirstRunOffersOnlyTheFirstFacility) {
    Init();
    EXPECT_EQ(State(0), UnlockState::WaitUnlock);
    for (int i = 1; i < 15; ++i) EXPECT_EQ(State(i), UnlockState::Lock) << i;
    // The offer is stored at once, so it holds on the next run too.
    EXPECT_EQ(LocalSave::GetString("FACILITY_INFO_0_UNLOCK_STATE"), "WaitUnlock");
    // Locked facilities are not written; a missing key reads as locked.
    EXPECT_FALSE(LocalSave::HasKey("FACILITY_INFO_1_UNLOCK_STATE"));
    EXPECT_EQ(mgr.info->GetNextUnlockFloorIndex(), 0);
    EXPECT_EQ(mgr.SecondIncome, 0.0);
    // No income yet, so this is the bare minimum of 20.
    EXPECT_EQ(mgr.GetSuccessReward(), 20.0);
    EXPECT_FALSE(mgr.CheckCanTip());
    // Production periods grow two minutes a facility.
    EXPECT_EQ(mgr.info->At(0).gainDuration, 180.f);
    EXPECT_EQ(mgr.info->At(1).gainDuration, 300.f);
    EXPECT_EQ(mgr.info->At(14).gainDuration, 1860.f);
}

TEST_F(FactoryMgrTest, WinRewardIsIncomePlusTwentyALevelBetweenTwentyAndTwoHundred) {
    StoreBought(2);
    Init();
    ASSERT_EQ(mgr.SecondIncome, Income(0) + Income(1));
    // The level part is 20 x level held within 20 and 200: level 0 is raised to 20, level 7 gives
    // 140, level 40 would give 800 and is cut to 200. With an income of 2 + 3 = 5, level 7 pays
    // 145.
    const struct {
        int level;
        double levelTerm;
    } cases[] = {{0, 20}, {1, 20}, {7, 140}, {9, 180}, {10, 200}, {40, 200}};
    for (const auto& c : cases) {
        CityHooks::Get().curLevel.Swap([&c] { return c.level; });
        EXPECT_EQ(mgr.GetSuccessReward(), mgr.SecondIncome + c.levelTerm) << "level " << c.level;
    }
}

// Walks one purchase through its outcomes. A request on the bus names no facility; the manager
// takes the one on sale, checks the balance, and either completes every part of the purchase or
// leaves everything as it was and shows a tip.
TEST_F(FactoryMgrTest, BuyingSpendsTheCostOffersTheNextAndRaisesIncome) {
    struct Case {
        const char* name;
        double balance;
        std::optional<GuideState> buildGuide;  // the build tutorial's step while it runs
        bool bought;
        std::vector<Heard> sent;
    };
    // The first facility costs 10: a balance of 10 is enough, 15 leaves 5, and 9 is refused. The
    // tutorial moves on just when it stands at the purchase step, and after FloorUnlock has gone
    // out.
    const Case cases[] = {
        {"exactly affordable", Cost(0), std::nullopt, true, {{SendType::FloorUnlock, {0}}}},
        {"with diamonds to spare", Cost(0) + 5, std::nullopt, true, {{SendType::FloorUnlock, {0}}}},
        {"during the build tutorial's purchase step", Cost(0), GuideState::Build_ClickUnlock, true,
         {{SendType::FloorUnlock, {0}}, {SendType::NextGuide, {static_cast<int>(GuideType::BuildGuide)}}}},
        {"during another tutorial step", Cost(0), GuideState::Build_ClickBack, true, {{SendType::FloorUnlock, {0}}}},
        {"one diamond short", Cost(0) - 1, GuideState::Build_ClickUnlock, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
        // Set after the store is swapped, so the balance lands in this case's store. The shared
        // wallet would otherwise carry over what the last case left.
        CurrencyMgr::Instance().SetDiamond(c.balance);
        // An empty result means that the guide is not running.
        DataHooks::Get().guideStep.Swap([&c](GuideType t) { return t == GuideType::BuildGuide ? c.buildGuide : std::nullopt; });
        // The manager is rebuilt from the new store; otherwise facility 0 would still be bought
        // from the case before.
        mgr.Clear();
        Init();
        sent.clear();
        tips.clear();
        // Setting the balance above announces itself too, so the journal is emptied before the
        // request.
        heard.clear();

        Send::SendMsg(SendType::CheckUnlockBuild, {});
        EXPECT_EQ(sent, c.sent);
        if (c.bought) {
            EXPECT_EQ(CurrencyMgr::Instance().Diamond(), c.balance - Cost(0));
            EXPECT_EQ(heard, (std::vector<Heard>{{SendType::DiamondChange, {}}}));
            EXPECT_EQ(State(0), UnlockState::Unlock);
            EXPECT_EQ(State(1), UnlockState::WaitUnlock);
            EXPECT_EQ(LocalSave::GetString("FACILITY_INFO_0_UNLOCK_STATE"), "Unlock");
            EXPECT_EQ(LocalSave::GetString("FACILITY_INFO_1_UNLOCK_STATE"), "WaitUnlock");
            // The first value is false because the facility was bought now and not restored during
            // Init.
            EXPECT_EQ(created, (std::vector<std::pair<bool, int>>{{false, 0}}));
            EXPECT_EQ(mgr.SecondIncome, Income(0));
            EXPECT_TRUE(tips.empty());
        } else {
            // A refusal must leave no half-done purchase: the balance, both states and the
            // journals stay untouched.
            EXPECT_EQ(CurrencyMgr::Instance().Diamond(), c.balance);
            EXPECT_TRUE(heard.empty());
            EXPECT_EQ(State(0), UnlockState::WaitUnlock);
            EXPECT_EQ(State(1), UnlockState::Lock);
            EXPECT_TRUE(created.empty());
            EXPECT_EQ(tips, (std::vector<std::string>{"Not enough money!"}));
        }
        created.clear();
    }
}

// The last facility costs 150 and the wallet holds 300. That leaves 150 afterwards, enough to pay
// again, so the second request changes nothing because nothing is on sale and not for lack of
// diamonds.
TEST_F(FactoryMgrTest, TheLastFacilityPromotesNothingAndThenNothingIsForSale) {
    StoreBought(14);
    CurrencyMgr::Instance().SetDiamond(Cost(14) * 2);
    Init();
    ASSERT_EQ(mgr.info->GetNextUnlockFloorIndex(), 14);

    Send::SendMsg(SendType::CheckUnlockBuild, {});
    EXPECT_EQ(State(14), UnlockState::Unlock);
    EXPECT_EQ(created, (std::vector<std::pair<bool, int>>{{false, 14}}));
    EXPECT_EQ(mgr.info->GetNextUnlockFloorIndex(), -1);
    EXPECT_EQ(mgr.GetNextUnlockFloor(), nullptr);
    EXPECT_FALSE(mgr.IsLastFloorCanUnlock());

    Send::SendMsg(SendType::CheckUnlockBuild, {});
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), Cost(14));
    // Still one creation, and no tip either: with nothing on sale the request is dropped silently.
    EXPECT_EQ(created.size(), 1u);
    EXPECT_TRUE(tips.empty());
}

TEST_F(FactoryMgrTest, DamagedDataNeverStopsTheCity) {
    // A stored state no run could write reads as never bought, so the first facility is offered again.
    LocalSave::SetString("FACILITY_INFO_0_UNLOCK_STATE", "Banana");
    // A facility row missing from the table: logged, then free and earning nothing.
    RefFloor::cacheMap.Clear();
    // The capture has to be in place before Init, which logs the missing rows.
    eng::LogCapture log;
    Init();
    EXPECT_EQ(State(0), UnlockState::WaitUnlock);
    // One line for each of the 15 facilities.
    EXPECT_EQ(log.Count("Not found RefFloor by index:"), 15);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Not found RefFloor by index:14"));
    Send::SendMsg(SendType::CheckUnlockBuild, {});
    // A missing row costs nothing, so even an empty wallet can buy it, and the balance stays at 0.
    EXPECT_EQ(State(0), UnlockState::Unlock);
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 0.0);
    EXPECT_EQ(mgr.SecondIncome, 0.0);
    EXPECT_EQ(mgr.info->At(0).GetGain(), 0.0);
}

TEST_F(FactoryMgrTest, ABarFillsOverItsPeriodWaitsFullAndPaysHalfItsNominalIncome) {
    StoreBought(1);
    Init();
    FacilityInfo& f = mgr.info->At(0);
    // Counts the three callbacks of one facility: bar full, rate changed, and collected.
    int full = 0, rates = 0, shown = 0;
    f.setCanCollect.Add(this, 1, [&] { ++full; });
    f.refreshGainRate.Add(this, 2, [&] { ++rates; });
    f.collectShow.Add(this, 3, [&] { ++shown; });

    EXPECT_FALSE(f.TryCollect());  // an empty bar pays nothing
    Run(179.f);
    EXPECT_FALSE(f.CanCollect());
    EXPECT_NEAR(f.GetGainRate(), 179.f / 180.f, 1e-4);
    // The rate is announced on each tick: 179 seconds x 4 ticks.
    EXPECT_EQ(rates, 179 * 4);
    Run(1.f);
    EXPECT_TRUE(f.CanCollect());
    EXPECT_EQ(full, 1);
    // On the tick that fills the bar the timer goes back to zero and the full flag is stored at
    // once, with no SaveGame needed.
    EXPECT_EQ(f.GainTimer(), 0.f);
    EXPECT_EQ(LocalSave::GetInt("FACILITY_INFO_0_CAN_COLLECT", -1), 1);

    // A full bar stops: nothing beyond one bar is kept.
    Run(200.f);
    EXPECT_EQ(full, 1);
    EXPECT_EQ(f.GainTimer(), 0.f);
    // The rate is still announced while the bar stands full: 179 + 1 + 200 = 380 seconds of ticks.
    EXPECT_EQ(rates, 380 * 4);

    // A facility still for sale produces nothing.
    EXPECT_EQ(mgr.info->At(1).GainTimer(), 0.f);

    EXPECT_EQ(f.GetGain(), 180.0);  // 2 a second x 180 s x 0.5
    EXPECT_TRUE(mgr.CheckCanTip());
    heard.clear();
    EXPECT_TRUE(f.TryCollect());
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 180.0);
    EXPECT_EQ(heard, (std::vector<Heard>{{SendType::DiamondChange, {}}}));
    EXPECT_FALSE(f.CanCollect());
    // Collecting clears the stored flag as well, so a restart cannot pay the same bar twice.
    EXPECT_EQ(LocalSave::GetInt("FACILITY_INFO_0_CAN_COLLECT", -1), 0);
    EXPECT_EQ(shown, 1);
    EXPECT_FALSE(f.TryCollect());
    EXPECT_EQ(CurrencyMgr::Instance().Diamond(), 180.0);
}

// The full flag and the timer are stored separately. A full bar has a timer of zero, just like an
// empty one, so the flag alone tells them apart after a restart.
TEST_F(FactoryMgrTest, AFullBarSurvivesARestartWithItsTimerAtZero) {
    StoreBought(1);
    Init();
    Run(180.f);
    ASSERT_TRUE(mgr.info->At(0).CanCollect());
    Send::SendMsg(SendType::SaveGame, {});

    FactoryMgr nextRun;
    nextRun.Init();
    EXPECT_TRUE(nextRun.info->At(0).CanCollect());
    EXPECT_EQ(nextRun.info->At(0).GainTimer(), 0.f);
    EXPECT_TRUE(nextRun.CheckCanTip());
    nextRun.Clear();
}

// The gap between walkers is drawn anew within 8 to 10 seconds, so the test checks ranges and not
// exact times.
TEST_F(FactoryMgrTest, WalkersComeEveryEightToTenSecondsOnlyInTheCity) {
    StoreBought(2);
    Init();
    std::vector<int> walkers(3);
    // Facility 2 is on sale and is listened to as well, to show that it sends nobody.
    for (int i = 0; i < 3; ++i) mgr.info->At(i).createPeople.Add(this, 10 + i, [&walkers, i] { ++walkers[i]; });

    // Thirty seconds is three times the longest gap, so a timer that ran outside the city would
    // show up here.
    Run(30.f, false);
    EXPECT_EQ(walkers, (std::vector<int>{0, 0, 0}));

    for (int k = 0; k < 200; ++k) {
        mgr.Tick(0.25f, true);
        for (int i = 0; i < 2; ++i) {
            // Read after every tick, so each newly drawn gap is checked and not just the first.
            const float d = mgr.info->At(i).peopleDuration;
            ASSERT_GE(d, 8.f);
            ASSERT_LE(d, 10.f);
        }
    }
    // 50 s in the city: five or six walkers per bought facility, none for the one on sale.
    for (int i = 0; i < 2; ++i) {
        // Gaps of 10 s give 50 / 10 = 5 walkers; gaps of 8 s give 50 / 8 = 6.25, so 6.
        EXPECT_GE(walkers[i], 5) << i;
        EXPECT_LE(walkers[i], 6) << i;
    }
    EXPECT_EQ(walkers[2], 0);

    // A freshly built facility sends its first walker on the next city tick.
    const int before = walkers[0];
    mgr.info->At(0).InitCreate();
    // A tick of 0.01 s is far below the shortest gap, so the walker comes from InitCreate and not
    // from the running timer.
    mgr.Tick(0.01f, true);
    EXPECT_EQ(walkers[0], before + 1);
}

}  // namespace
}  // namespace citytest

namespace citytest {
namespace {

// A save torn between "facility built" and "next one offered" (older versions wrote them apart)
// offers the next one again at start, with one line; states a purchase can leave are not touched.
TEST_F(FactoryMgrTest, ABuiltFacilityWhoseSuccessorWasNeverOfferedIsRepairedAtStart) {
    // With facilities 0 to 3 built and nothing stored for 4, Init puts 4 on sale and logs one
    // line. With 4 already offered it stays silent. With all 15 built there is no successor, so
    // the index is -1 and nothing is logged.
    const struct {
        const char* name;
        int built;        // facilities 0 .. built-1 stored as Unlock
        bool offerNext;   // the one after them stored as WaitUnlock
        int wantOffered;  // GetNextUnlockFloorIndex afterwards
        int wantLines;
    } cases[] = {
        {"torn after the fourth purchase", 4, false, 4, 1},
        {"a whole purchase", 4, true, 4, 0},
        {"every facility built", 15, false, -1, 0},
        {"torn after the first purchase", 1, false, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
        for (int i = 0; i < c.built; ++i) LocalSave::SetString(fmt::format("FACILITY_INFO_{}_UNLOCK_STATE", i), "Unlock");
        if (c.offerNext) LocalSave::SetString(fmt::format("FACILITY_INFO_{}_UNLOCK_STATE", c.built), "WaitUnlock");
        // A new capture per case starts the line count at zero.
        eng::LogCapture log;
        mgr.Clear();
        Init();
        EXPECT_EQ(mgr.info->GetNextUnlockFloorIndex(), c.wantOffered);
        EXPECT_EQ(log.Count("was never offered"), c.wantLines);
        if (c.wantOffered >= 0) {
            // The repair is written back, so the next start finds a whole purchase and has nothing
            // to mend.
            EXPECT_EQ(LocalSave::GetString(fmt::format("FACILITY_INFO_{}_UNLOCK_STATE", c.wantOffered)), "WaitUnlock");
        }
    }
}

}  // namespace
}  // namespace citytest
