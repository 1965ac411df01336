// Interstitial pacing, shown counts and their milestones, and the rewarded path's delayed reward.
#include "KitFixture.h"

#include "publisher_kit/AdManager.h"
#include "publisher_kit/AdsHandler.h"
#include "publisher_kit/services/AdScreen.h"

namespace kit_test {
namespace {

using Quorrel::AdManager;

// Drives the ad manager frame by frame through start, show and close, and checks when an
// interstitial is allowed, what is counted and stored, and when the rewarded callbacks run.
// Settings and stored values that shape the start are put in place before StartAds, which calls
// Init. The interval tests switch the start period off, so that only the time since the last ad
// holds an interstitial back. They also wait for a loaded ad first, so that a refusal comes from
// pacing and not from an empty slot.
class AdPacingTest : public KitFixture {
protected:
    AdManager& StartAds() {
        AdManager* m = &AdManager::Instance();
        m->Init();
        return *m;
    }
    // Interstitial shown and its screen gone.
    void ShowAndCloseInterstitial(AdManager& m) {
        // A failed ASSERT returns from this helper only; the calling test carries on after it.
        ASSERT_TRUE(m.IsInterstitialCanShow());
        m.ShowInterstitialAD();
        ASSERT_TRUE(m.IsPlayingAD());
        ASSERT_TRUE(RunUntil([&] { return !m.IsPlayingAD(); }, 10.0));
    }
    // Reloads after a show take a moment; pacing is what the test is about.
    void WaitLoaded(AdManager& m) { ASSERT_TRUE(RunUntil([&] { return m.IsInterstitialADReady(); }, 5.0)); }
};

struct StartPeriodCase {
    const char* name;
    int storedFirstOpen;  // 0: nothing stored
    bool enableOpenInterval;
    float expectedPeriod;  // 0: none
};

class StartPeriodTest : public AdPacingTest, public ::testing::WithParamInterface<StartPeriodCase> {};

TEST_P(StartPeriodTest, NoInterstitialBeforeTheStartPeriodEnds) {
    const StartPeriodCase& c = GetParam();
    // Zero is not written, so that the first-start case really runs with the key absent.
    if (c.storedFirstOpen) LocalSave::SetInt(AdManager::AD_IS_FIRST_OPEN, c.storedFirstOpen);
    kit::SDKBundleSettings settings;
    settings.enableOpenIntervalTime = c.enableOpenInterval;
    kit::SDKBundle::SetSettings(settings);

    AdManager& m = StartAds();
    WaitLoaded(m);
    if (c.expectedPeriod > 0.f) {
        // The marker is -1 once the manager has started, which is the value the LaterStart case
        // begins with: the first start waits 180 seconds and later ones 60.
        EXPECT_EQ(LocalSave::GetInt(AdManager::AD_IS_FIRST_OPEN, 0), -1);
        // Time spent loading counts towards the period, so it is subtracted. For the first start
        // this brings the clock to 179 seconds, and the later run of one second and two steps
        // passes 180.
        RunFor(c.expectedPeriod - 1.0 - Now());
        EXPECT_FALSE(m.IsInterstitialCanShow());
        m.ShowInterstitialAD();
        EXPECT_TRUE(log.Contains("Skip Inter, CutDown Open Time"));
        EXPECT_EQ(m.InterstitialAdCount(), 0);
        RunFor(1.0 + 2 * STEP);
    }
    EXPECT_TRUE(m.IsInterstitialCanShow());
}

INSTANTIATE_TEST_SUITE_P(Starts, StartPeriodTest,
                         ::testing::Values(StartPeriodCase{"FirstStart", 0, true, 180.f},
                                           StartPeriodCase{"LaterStart", -1, true, 60.f},
                                           StartPeriodCase{"PeriodDisabled", 0, false, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdPacingTest, TheIntervalRestartsWhenAnInterstitialCloses) {
    kit::SDKBundleSettings settings;
    settings.enableOpenIntervalTime = false;
    kit::SDKBundle::SetSettings(settings);
    AdManager& m = StartAds();
    WaitLoaded(m);
    ShowAndCloseInterstitial(m);
    EXPECT_EQ(m.InterstitialAdCount(), 1);
    EXPECT_EQ(LocalSave::GetInt(AdManager::INTERSTITIAL_AD_COUNT, 0), 1);
    // The interval runs from the close, not from the moment the ad was shown.
    double closed = Now();
    WaitLoaded(m);
    m.ShowInterstitialAD();
    EXPECT_TRUE(log.Contains("Skip Inter, IsRemoveAD_False:InterTime_False"));
    // Stops two steps short of ten seconds after the close; the four steps that follow end two
    // steps past it, so the limit is bracketed from both sides.
    RunFor(closed + 10.0 - 2 * STEP - Now());
    EXPECT_FALSE(m.IsInterstitialCanShow());
    RunFor(4 * STEP);
    EXPECT_TRUE(m.IsInterstitialCanShow());
}

TEST_F(AdPacingTest, ARewardPaysAfterOneTenthOfASecondAndRestartsTheInterval) {
    kit::SDKBundleSettings settings;
    settings.enableOpenIntervalTime = false;
    kit::SDKBundle::SetSettings(settings);
    AdManager& m = StartAds();
    WaitLoaded(m);
    ShowAndCloseInterstitial(m);
    ASSERT_TRUE(RunUntil([&] { return m.IsRewardADReady(); }, 5.0));
    // This wait and the ad's own length add up to nine seconds, so the reward comes while the
    // first interval is near its end. Without a restart, the interval would run out about a second
    // after the payment.
    RunFor(9.0 - services.ads.rewardedSeconds);

    double earned = -1.0, paid = -1.0;
    int failed = 0;
    kit::AdsHandler::Existing()->OnRVRewardUserEvent.Add([&] { earned = Now(); });
    m.ShowRewardAD("Revive", [&] { paid = Now(); }, [&] { ++failed; });
    // The name is held while the rewarded ad is in progress and is cleared by the time the reward
    // has been paid.
    EXPECT_EQ(m.AdName(), std::optional<std::string>("Revive"));
    ASSERT_TRUE(RunUntil([&] { return paid >= 0.0; }, 10.0));
    EXPECT_NEAR(paid - earned, 0.1, 2 * STEP);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(m.RewardAdCount(), 1);
    EXPECT_FALSE(m.AdName().has_value());
    // Nine seconds and more after the interstitial closed, the reward set the interval back.
    RunFor(10.0 - 2 * STEP - (Now() - paid));
    EXPECT_FALSE(m.IsReadyInterTime());
    RunFor(4 * STEP);
    EXPECT_TRUE(m.IsReadyInterTime());
}

TEST_F(AdPacingTest, ClosingARewardedEarlyGivesNothing) {
    AdManager& m = StartAds();
    ASSERT_TRUE(RunUntil([&] { return m.IsRewardADReady(); }, 5.0));
    int done = 0, failed = 0;
    m.ShowRewardAD("FreeSkill", [&] { ++done; }, [&] { ++failed; });
    ASSERT_TRUE(RunUntil([] { return svc::AdScreen::Current() != nullptr; }, 1.0));
    // Half the ad's length, so the screen closes before the reward is earned.
    RunFor(services.ads.rewardedSeconds / 2);
    svc::AdScreen::Current()->Close();
    ASSERT_TRUE(RunUntil([&] { return !m.IsPlayingAD(); }, 1.0));
    // Longer than the tenth of a second by which a reward is delayed, so a wrongly scheduled one
    // would show up in the counts.
    RunFor(1.0);
    EXPECT_EQ(done, 0);
    // Closing early is not a failure: neither callback runs.
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(m.RewardAdCount(), 0);
}

TEST_F(AdPacingTest, AFailedShowRunsTheFailureCallback) {
    AdManager& m = StartAds();
    ASSERT_TRUE(RunUntil([&] { return m.IsRewardADReady(); }, 5.0));
    // Set only after the ad has loaded, so that the load succeeds and the show is what fails.
    Ads().Settings().showFailureRate = 1.f;
    int done = 0, failed = 0;
    m.ShowRewardAD("Unlock", [&] { ++done; }, [&] { ++failed; });
    RunFor(1.0);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(done, 0);
}

TEST_F(AdPacingTest, CountMilestonesAreReportedAtOneFiveTenFifteenAndTwentyOnly) {
    // A service that was never started records nothing, so attribution has to be running before
    // the first count.
    svc::KitServices::Attribution().Initialize("", "");
    AdManager& m = AdManager::Instance();
    for (int n = 1; n <= 25; ++n) {
        m.SetInterstitialAdCount(n);
        m.SetRewardAdCount(n);
    }
    std::vector<std::string> expected;
    // Each milestone yields the interstitial event before the reward one, in the order the loop
    // sets them. The count of 25 is a multiple of five but yields no event.
    for (int n : {1, 5, 10, 15, 20}) {
        expected.push_back("ad_Interstitial_Count_" + std::to_string(n));
        expected.push_back("ad_Reward_Count_" + std::to_string(n));
    }
    EXPECT_EQ(Events().Names("attribution"), expected);
    // Counts are stored whether or not they are milestones.
    EXPECT_EQ(LocalSave::GetInt(AdManager::REWARD_AD_COUNT, 0), 25);
}

TEST_F(AdPacingTest, RemovedAdsFreezePacingButKeepRewardedReady) {
    AdManager& m = StartAds();
    m.RemoveAds();
    EXPECT_TRUE(log.Contains("Remove Inter AD Success!"));
    EXPECT_EQ(LocalSave::GetInt(AdManager::REMOVE_AD_KEY, 0), 1);
    EXPECT_TRUE(m.IsRewardADReady()) << "nothing loaded yet, but removed ads count as ready";
    // The remaining start period must not move during the two seconds, which shows that its
    // countdown has stopped.
    float before = m.CutdownOpenTime();
    RunFor(2.0);
    EXPECT_FLOAT_EQ(m.CutdownOpenTime(), before);
    EXPECT_FALSE(m.IsInterstitialCanShow());
}

}  // namespace
}  // namespace kit_test
