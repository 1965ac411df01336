// The local ad network: seeded fills and failures, the full-screen window's countdown and close button.
#include "KitFixture.h"

#include <algorithm>

#include "publisher_kit/services/AdScreen.h"
#include "publisher_kit/services/KitHooks.h"

namespace kit_test {
namespace {

// Tests the local ad network from load to reward, first through the chance of a fill and then
// through the full-screen window. A load answers through a callback some frames later, so the
// helpers step the engine until it has come. Showing a rewarded ad opens the window, whose
// countdown decides whether the reward callback runs. One test also watches the hooks through
// which the UI learns of the window.
class LocalAdNetworkTest : public KitFixture {
protected:
    // Outcome of `n` interstitial loads on a fresh network with `seed`: true for an advertisement.
    std::vector<bool> Outcomes(std::uint64_t seed, int n) {
        // Works on a copy and a network of its own, so the changed rates do not reach the
        // fixture's network.
        svc::LocalAdSettings s = services.ads;
        s.interstitial.fillRate = 0.5f;
        s.interstitial.failureRate = 0.2f;
        svc::LocalAdNetwork network(s, seed);
        std::vector<bool> out;
        for (int i = 0; i < n; ++i)
            network.LoadInterstitial("unit", {}, [&](auto ad, auto) { out.push_back(ad != nullptr); });
        // The loads take 0.25 s and were all requested together, so one second lets each callback
        // run while the network and the list still exist.
        RunFor(1.0);
        return out;
    }

    std::shared_ptr<svc::RewardedAd> LoadRewarded() {
        std::shared_ptr<svc::RewardedAd> ad;
        Ads().LoadRewarded("unit", {}, [&](auto loaded, auto) { ad = loaded; });
        // On a time-out the result stays null, so a test should check it before use.
        RunUntil([&] { return ad != nullptr; }, 2.0);
        return ad;
    }
};

TEST_F(LocalAdNetworkTest, TheSameSeedGivesTheSameFillsAndFailures) {
    auto a = Outcomes(7, 40);
    ASSERT_EQ(a.size(), 40u) << "exactly one callback per load";
    EXPECT_EQ(a, Outcomes(7, 40));
    EXPECT_NE(a, Outcomes(8, 40));
    int filled = static_cast<int>(std::count(a.begin(), a.end(), true));
    // Wide bounds on purpose: they show that both outcomes occur among the 40 loads without tying
    // the test to an exact rate.
    EXPECT_GT(filled, 5);
    EXPECT_LT(filled, 35);
}

struct ScreenCase {
    const char* name;
    float closeAfter;     // the network's auto-close; negative: only the close button
    double pressCloseAt;  // seconds after opening; negative: never pressed
    bool rewarded;
    float rewardLate = 0.f;  // the reward callback this long after the countdown, as a platform's may come
};

class AdScreenTest : public LocalAdNetworkTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(AdScreenTest, RewardOnlyWhenTheCountdownRanOut) {
    const ScreenCase& c = GetParam();
    // Changes the fixture's running network, so it has to happen before the ad is loaded and
    // shown.
    Ads().Settings().closeAfterSeconds = c.closeAfter;
    Ads().Settings().rewardLateSeconds = c.rewardLate;
    auto ad = LoadRewarded();
    ASSERT_TRUE(ad && ad->CanShowAd());
    int opened = 0, closed = 0, rewards = 0, paid = 0;
    std::vector<std::string> order;
    ad->OnAdFullScreenContentOpened = [&] { ++opened; };
    ad->OnAdFullScreenContentClosed = [&] {
        ++closed;
        order.push_back("closed");
    };
    ad->OnAdPaid = [&](const svc::AdValue& v) { paid += v.valueMicros > 0; };
    ad->Show([&](const svc::AdReward&) {
        ++rewards;
        order.push_back("reward");
    });
    svc::AdScreen* screen = svc::AdScreen::Current();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->kind(), svc::AdScreen::Kind::Rewarded);
    EXPECT_FLOAT_EQ(screen->RemainingSeconds(), services.ads.rewardedSeconds);
    EXPECT_FALSE(ad->CanShowAd()) << "an advertisement shows once";
    EXPECT_FALSE(screen->CanClose()) << "no close button before the countdown has run";

    double opening = Now();
    // The ten-second bound ends the loop if the window stays open; the check for a null window
    // below then fails.
    while (svc::AdScreen::Current() && Now() - opening < 10.0) {
        // Close() works even before CanClose() holds. ClosedEarly calls it at 0.5 s of a 2 s
        // countdown, which closes the window and forfeits the reward.
        if (c.pressCloseAt >= 0.0 && Now() - opening >= c.pressCloseAt) svc::AdScreen::Current()->Close();
        Frame();
    }
    // Leaves time for a late reward. In PaidAfterItClosed the countdown ends at 2 s, the window
    // closes at about 2.5 s and the reward comes at about 5 s, while this run lasts until about 6
    // s.
    RunFor(0.5 + c.rewardLate);
    EXPECT_EQ(svc::AdScreen::Current(), nullptr);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(rewards, c.rewarded ? 1 : 0);
    if (c.rewardLate > 0.f) {
        EXPECT_EQ(order, (std::vector<std::string>{"closed", "reward"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, AdScreenTest,
                         ::testing::Values(ScreenCase{"ClosesByItself", 0.5f, -1.0, true},
                                           ScreenCase{"ClosedEarly", -1.f, 0.5, false},
                                           ScreenCase{"ClosedAfterTheCountdown", -1.f, 3.0, true},
                                           ScreenCase{"PaidAfterItClosed", 0.5f, -1.0, true, 3.f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalAdNetworkTest, TheUiIsToldOfTheWindowAndDrawsItEveryGuiPassWhileItIsOpen) {
    std::vector<std::string> presented;
    std::vector<float> drawnSecondsLeft;
    svc::KitHooks& hooks = svc::KitHooks::Get();
    hooks.presentAdScreen.Swap([&](svc::AdScreen& s) {
        presented.push_back(s.kind() == svc::AdScreen::Kind::Rewarded ? "rewarded" : "interstitial");
    });
    hooks.drawAdScreen.Swap([&](svc::AdScreen& s) { drawnSecondsLeft.push_back(s.RemainingSeconds()); });
    auto ad = LoadRewarded();
    ad->Show([](const svc::AdReward&) {});
    RunUntil([] { return svc::AdScreen::Current() == nullptr; }, 10.0);
    RunFor(0.5);
    // The hooks outlive this test and the lambdas refer to its local lists, so they must be taken
    // out before it returns.
    hooks.presentAdScreen.Swap(nullptr);
    hooks.drawAdScreen.Swap(nullptr);
    EXPECT_EQ(presented, std::vector<std::string>{"rewarded"});
    ASSERT_GT(drawnSecondsLeft.size(), 10u);
    // Read from the back, the values must rise, which means that they never rose in drawing order.
    EXPECT_TRUE(std::is_sorted(drawnSecondsLeft.rbegin(), drawnSecondsLeft.rend())) << "the countdown only goes down";
    // One draw per frame over 2 s at 60 frames a second makes about 120 draws, give or take three.
    EXPECT_NEAR(drawnSecondsLeft.size() * STEP, services.ads.rewardedSeconds, 3 * STEP);
}

TEST_F(LocalAdNetworkTest, AnAdvertisementThatWasDestroyedNeitherShowsNorPays) {
    auto ad = LoadRewarded();
    ad->Destroy();
    EXPECT_FALSE(ad->CanShowAd());
    int rewards = 0;
    ad->Show([&](const svc::AdReward&) { ++rewards; });
    // Well past the 2 s countdown, so a reward that was still on its way would have arrived.
    RunFor(5.0);
    EXPECT_EQ(svc::AdScreen::Current(), nullptr);
    EXPECT_EQ(rewards, 0);
}

}  // namespace
}  // namespace kit_test
