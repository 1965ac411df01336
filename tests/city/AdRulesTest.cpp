// The timed boosts' countdown, the game's interstitial rule (none during the first battle's tutorial)
// and whom a rewarded advertisement's reward belongs to.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "TempDir.h"
#include "city/ads/ADHelper.h"
#include "city/ads/ADMgr.h"
#include "city/guide/GuideMgr.h"
#include "data/save/LocalSave.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/PrefStore.h"
#include "frame/bus/Send.h"
#include "publisher_kit/AdManager.h"
#include "publisher_kit/KitInstall.h"
#include "publisher_kit/SDKBundle.h"
#include "publisher_kit/services/KitServices.h"
#include "ui/WindowMgr.h"

namespace {

namespace kit = Quorrel::Bundles::Internal;
namespace svc = Quorrel::Bundles::Internal::kitsvc;

// [kind, ...]: UseAD as [UseAD, start, type], RefreshADCount as [RefreshADCount, type, whole seconds]; the
// shared bus recorder reads no floats, and the countdown is what these tests are about.
using Heard = std::vector<int>;

// The manager under test is a singleton, so the fixture gives it an empty in-memory store before
// every test and puts it back to rest afterwards. Tests drive it with bus messages and read what
// it did from heard.
class AdBoostTest : public ::testing::Test {
protected:
    // The store is swapped before Init because Init both reads and writes the first-run flag. An
    // earlier test's saved flag would otherwise make this look like a later run.
    void SetUp() override {
        eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
        ADMgr::Instance().Init();
        for (SendType t : {SendType::UseAD, SendType::RefreshADCount}) Send::RegisterMsg(t, Listener(t));
    }
    void TearDown() override {
        // The callback built here is a new object, so what ties it to the registered one is the
        // pair of owner pointer and message type, not the lambda.
        for (SendType t : {SendType::UseAD, SendType::RefreshADCount}) Send::UnregisterMsg(t, Listener(t));
        ADMgr::Instance().Clear();
        // The manager outlives the fixture, so a test that ends with a boost still running must
        // not hand that boost on to the next one.
        ADMgr::Instance().doubleGainInUse = ADMgr::Instance().autoInUse = false;
    }
    BroadcastCallBack Listener(SendType type) {
        return BroadcastCallBack(this, static_cast<std::uintptr_t>(type), [this, type](const Payload& p) {
            // The seconds are cut to whole ones: a tick that leaves 0.9 s would be heard as 0.
            if (type == SendType::UseAD) heard.push_back({static_cast<int>(type), p.GetBool(0) ? 1 : 0, p.GetInt(1)});
            else heard.push_back({static_cast<int>(type), p.GetInt(0), static_cast<int>(p.GetFloat(1))});
        });
    }
    static void Use(bool start, ADType type) { Send::SendMsg(SendType::UseAD, {MsgValue(start), MsgValue(type)}); }

    std::vector<Heard> heard;
};

// Init writes the flag to the store as false but keeps answering true for the rest of that run.
// The Clear and Init pair plays the next start over the same store, where the saved false is
// picked up.
TEST_F(AdBoostTest, TheFirstGameFlagHoldsOnlyDuringTheFirstRun) {
    EXPECT_TRUE(ADMgr::Instance().IsFirstGame());
    EXPECT_FALSE(LocalSave::GetBool(ADMgr::IS_FIRST_GAME, true));
    ADMgr::Instance().Clear();
    ADMgr::Instance().Init();
    EXPECT_FALSE(ADMgr::Instance().IsFirstGame());
}

TEST_F(AdBoostTest, ABoostCountsDownReportsEveryTickAndStopsItselfAtZero) {
    ADMgr& m = ADMgr::Instance();
    Use(true, ADType::DoubleGain);
    m.UpdateCount(100.f);
    Use(true, ADType::DoubleGain);  // a second start restarts at the full duration
    EXPECT_FLOAT_EQ(m.doubleGainTimer, 300.f);
    // Drops both start requests and the report of the 100 s tick, so only the last three ticks are
    // compared.
    heard.clear();
    m.UpdateCount(299.f);
    // 300 - 299 leaves 1 s, so this tick of 2 s overshoots. The timer ends at 0 rather than -1,
    // and the stop message goes out before the final report of 0. The third tick finds nothing
    // running and adds no message.
    m.UpdateCount(2.f);
    m.UpdateCount(2.f);
    const int useAd = static_cast<int>(SendType::UseAD), refresh = static_cast<int>(SendType::RefreshADCount);
    const int gain = static_cast<int>(ADType::DoubleGain);
    EXPECT_EQ(heard, (std::vector<Heard>{{refresh, gain, 1}, {useAd, 0, gain}, {refresh, gain, 0}}));
    EXPECT_FALSE(m.doubleGainInUse);
    EXPECT_FLOAT_EQ(m.doubleGainTimer, 0.f);
}

TEST_F(AdBoostTest, StoppingABoostThatIsNotRunningSendsNothing) {
    ADMgr& m = ADMgr::Instance();
    Use(true, ADType::AutoCollect);
    EXPECT_FLOAT_EQ(m.autoTimer, 600.f);
    Use(false, ADType::AutoCollect);
    Use(false, ADType::DoubleGain);
    // Had either stop been answered with a message of its own, a fourth entry would survive this
    // erase and fail the check for an empty list.
    heard.erase(heard.begin(), heard.begin() + 3);  // the three requests themselves
    m.UpdateCount(1.f);
    EXPECT_TRUE(heard.empty());
    EXPECT_FALSE(m.autoInUse);
    EXPECT_FLOAT_EQ(m.autoTimer, 0.f);
}

TEST(AdInterstitialRuleTest, NoInterstitialWhileTheFirstBattlesTutorialRuns) {
    eng::Log::SetSilenced(true);
    eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
    kit::ResetPublisherKit();
    // Declared ahead of the engine's block and destroyed at the end of the test, so the directory
    // still exists while the kit is reset for the last time.
    const TempDir scratch{"inter"};
    svc::KitServices::SetDataDir(scratch.Path());
    svc::LocalServicesSettings s;
    s.ads.initSeconds = 0.1f;
    s.ads.interstitial = {0.2f, 1.f, 0.f};
    s.ads.closeAfterSeconds = 0.f;
    svc::KitServices::UseLocal(s);
    kit::SDKBundleSettings settings;
    settings.enableOpenIntervalTime = false;
    kit::SDKBundle::SetSettings(settings);
    {
        eng::Engine engine;
        Quorrel::AdManager& ads = Quorrel::AdManager::Instance();
        ads.Init();
        // Loading takes game time, so frames are run until an advertisement is ready, for 120
        // frames or 2 s at most. The assertion after it matters: without a loaded advertisement
        // the refusals below would prove nothing about the tutorial.
        for (int i = 0; i < 120 && !ads.IsInterstitialCanShow(); ++i) engine.Frame(1.f / 60.f);
        ASSERT_TRUE(ads.IsInterstitialCanShow());

        GuideMgr::Instance().Init();
        EXPECT_FALSE(ADHelper::Instance().CheckCanInter());
        ADHelper::Instance().CheckShowInterAD(true);
        EXPECT_EQ(ads.InterstitialAdCount(), 0);
        EXPECT_FALSE(ads.IsPlayingAD());

        // Three steps take the tutorial past the point where it blocks advertisements. Nothing
        // else changes between the refusal above and the showing below.
        for (int i = 0; i < 3; ++i) Send::SendMsg(SendType::NextGuide, {MsgValue(GuideType::NormalGuide)});
        EXPECT_TRUE(ADHelper::Instance().CheckCanInter());
        ADHelper::Instance().CheckShowInterAD(false);
        EXPECT_EQ(ads.InterstitialAdCount(), 1);
        GuideMgr::Instance().Clear();
    }
    kit::ResetPublisherKit();
}

// Each row takes a snapshot of who asks, lets something happen, then checks whether that snapshot
// still stands.
TEST(RewardOwnerTest, ARewardIsPaidOnlyWhileThePlayTheModeAndTheWindowThatAskedStand) {
    struct Case {
        const char* what;
        AdType type;
        bool windowOpenAtAsk;
        std::function<void()> meanwhile;
        bool paid;
    } cases[] = {
        {"nothing changed", AdType::Revive, true, [] {}, true},
        {"the level replayed", AdType::Revive, true, [] { Send::SendMsg(SendType::RestartLevel, {}); }, false},
        {"the next level built", AdType::DoubleReward, true, [] { Send::SendMsg(SendType::SetNewLevel, {}); }, false},
        {"the level left", AdType::FreeSkill, true, [] { Send::SendMsg(SendType::ExitBattle, {}); }, false},
        {"the mode changed", AdType::UnlockArea, false, [] { BattleMgr::Instance().SwitchState(BattleState::Build); }, false},
        {"the asking window closed", AdType::Revive, true, [] { WindowMgr::Instance().openList.clear(); }, false},
        // A slot's sign lies in the scene: a placement reached without its window still pays.
        {"asked without its window", AdType::UnlockArea, false, [] { WindowMgr::Instance().openList.clear(); }, true},
    };
    // Init has to come first, as the messages that end a play are counted only while the helper
    // listens.
    ADHelper& helper = ADHelper::Instance();
    helper.Init();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both the mode and the window list are set again for every row, because some rows leave
        // them changed.
        BattleMgr::Instance().SwitchState(BattleState::Battle);
        WindowMgr::Instance().openList.clear();
        // Only the window's name is put in the list; no window is built, since the list is all
        // this check needs.
        if (c.windowOpenAtAsk) WindowMgr::Instance().openList.emplace_back(ADHelper::WindowOf(c.type));
        const ADHelper::Asker asker = helper.CurrentAsker(c.type);
        c.meanwhile();
        // Gone gives a reason when the reward is lost and nothing when it is still owed, so the
        // reason doubles as the failure text.
        EXPECT_EQ(!helper.Gone(asker).has_value(), c.paid) << helper.Gone(asker).value_or("");
    }
    helper.Clear();
    WindowMgr::Instance().openList.clear();
    BattleMgr::Instance().SwitchState(BattleState::Main);
}

// Each way a play ends counts once, also after a second Init; after Clear none counts.
TEST(RewardOwnerTest, EveryEndOfAPlayCountsOnceAndNoneAfterClear) {
    ADHelper& helper = ADHelper::Instance();
    helper.Init();
    helper.Init();
    for (SendType ending : {SendType::StartBattle, SendType::RestartLevel, SendType::SetNewLevel,
                            SendType::ExitBattle, SendType::BattleToCastle}) {
        SCOPED_TRACE(static_cast<int>(ending));
        // The count carries over between tests in the singleton, so only its change is compared.
        const int before = helper.Play();
        Send::SendMsg(ending, {});
        EXPECT_EQ(helper.Play(), before + 1);
    }
    helper.Clear();
    const int before = helper.Play();
    Send::SendMsg(SendType::StartBattle, {});
    EXPECT_EQ(helper.Play(), before);
}

}  // namespace
