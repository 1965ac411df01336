// The loader's request spacing and failure back-off, against the local ad network on a fixed step.
#include "KitFixture.h"

#include "publisher_kit/AdManager.h"
#include "publisher_kit/AdsHandler.h"
#include "publisher_kit/WaitRequest.h"

namespace kit_test {
namespace {

using kit::AdsHandler;
using kit::RequestType;
using Format = svc::AdFormat;

// Runs the ad loader against the local ad network and reads the network's request list to see when
// each load goes out. RequestTimes filters that list by format, and the timing checks allow a step
// or two of tolerance because requests can only leave on a frame. StartLoader calls Init, so a
// test that needs other service settings calls UseServices before it. Setting initSeconds to 1e6
// keeps the start-up loads from going out, which leaves only the loads that the test asks for.
std::vector<double> RequestTimes(const svc::LocalAdNetwork& ads, Format f) {
    std::vector<double> out;
    for (const auto& r : ads.Requests())
        if (r.format == f) out.push_back(r.time);
    return out;
}

class AdLoadingTest : public KitFixture {
protected:
    AdsHandler& StartLoader() {
        AdsHandler* h = &AdsHandler::Instance();
        h->Init();
        return *h;
    }
};

TEST(WaitRequestTest, FailuresBackOffByPowersOfTwoAndSuccessClears) {
    kit::WaitRequest r(RequestType::Inter);
    const float expected[] = {0.f, 1.f, 2.f, 4.f, 8.f};
    // waitTime accumulates, so each back-off is measured as the growth around one call. Five
    // failures add 0 + 1 + 2 + 4 + 8 = 15 seconds.
    for (float backoff : expected) {
        float before = r.waitTime;
        r.AddFailTime();
        EXPECT_FLOAT_EQ(r.waitTime - before, backoff);
    }
    EXPECT_EQ(r.RequestCount, 5);
    r.RemoveFailTime();
    EXPECT_EQ(r.RequestCount, 0);
    // No time passes between the failures and this check, so readiness comes from the reset and
    // not from waiting out the 15 seconds.
    EXPECT_TRUE(r.IsReadyRequest());
}

TEST_F(AdLoadingTest, RewardedRequestFollowsTheInterstitialByOneSecondAtStart) {
    StartLoader();
    ASSERT_TRUE(RunUntil([&] { return RequestTimes(Ads(), Format::Rewarded).size() == 1; }, 5.0));
    auto inter = RequestTimes(Ads(), Format::Interstitial);
    auto reward = RequestTimes(Ads(), Format::Rewarded);
    // Fatal, because the checks below index the first element.
    ASSERT_EQ(inter.size(), 1u);
    EXPECT_NEAR(inter[0], services.ads.initSeconds, 2 * STEP);
    EXPECT_NEAR(reward[0] - inter[0], 1.0, 2 * STEP);
    EXPECT_TRUE(RequestTimes(Ads(), Format::Banner).empty()) << "no banner is loaded at start";
    EXPECT_TRUE(log.Contains(" QvSDKBundle/[AdsHandler]: MobileAds Initialized"));
}

TEST_F(AdLoadingTest, ARequestDelaysOnlyTheOtherKinds) {
    AdsHandler& h = StartLoader();
    RunUntil([&] { return !RequestTimes(Ads(), Format::Interstitial).empty(); }, 2.0);
    // The kind that was requested keeps a zero wait, while the other two are held back by about a
    // second.
    EXPECT_FLOAT_EQ(h.Request(RequestType::Inter)->waitTime, 0.f);
    EXPECT_NEAR(h.Request(RequestType::Reward)->waitTime, 1.f, STEP);
    EXPECT_NEAR(h.Request(RequestType::Banner)->waitTime, 1.f, STEP);
}

// The network never finishes starting, so only the loads the test asks for go out.
TEST_F(AdLoadingTest, ConsecutiveFailuresRetryAtOnceTwiceThenWaitOneTwoFourSeconds) {
    svc::LocalServicesSettings s = QuietServices();
    s.ads.initSeconds = 1e6f;
    s.ads.interstitial.failureRate = 1.f;
    UseServices(s);
    AdsHandler& h = StartLoader();
    h.LoadInterAD();
    const float load = s.ads.interstitial.loadSeconds;
    const float backoff[] = {0.f, 0.f, 1.f, 2.f, 4.f, 8.f};
    constexpr size_t N = std::size(backoff);
    // Six gaps need seven requests. The back-offs sum to 15 seconds, so 40 leaves room for the
    // loads themselves.
    ASSERT_TRUE(RunUntil([&] { return RequestTimes(Ads(), Format::Interstitial).size() == N + 1; }, 40.0));
    auto times = RequestTimes(Ads(), Format::Interstitial);
    for (size_t k = 0; k < N; ++k) {
        // Failure k arrives `load` after request k; the retry waits out what is left of its back-off.
        double failure = times[k] + load;
        // From the third failure on, the load's own time counts towards the back-off. With a 1
        // second back-off the retry comes 1 - load after the failure, which puts the two requests
        // 1 second apart. The clamp covers a load that outlasts its back-off, where nothing is
        // left to wait.
        double wait = std::max(0.0, static_cast<double>(backoff[k]) - (k >= 2 ? load : 0.0));
        EXPECT_NEAR(times[k + 1] - failure, wait, 2 * STEP) << "retry after failure " << k + 1;
    }
    EXPECT_TRUE(log.Contains("OnInterstitiaLoadlFailedEvent:Network error."));
}

TEST_F(AdLoadingTest, ASuccessfulLoadClearsTheBackOffOfItsKindOnly) {
    svc::LocalServicesSettings s = QuietServices();
    s.ads.interstitial.failureRate = 1.f;
    s.ads.rewarded.failureRate = 1.f;
    UseServices(s);
    AdsHandler& h = StartLoader();
    RunUntil([&] { return h.Request(RequestType::Inter)->RequestCount >= 3 &&
                          h.Request(RequestType::Reward)->RequestCount >= 3; }, 30.0);
    // Changed on the running network, so the failures already counted stay and the next
    // interstitial load is the first that can succeed.
    Ads().Settings().interstitial.failureRate = 0.f;
    ASSERT_TRUE(RunUntil([&] { return h.IsInterstitialADReady(); }, 30.0));
    EXPECT_EQ(h.Request(RequestType::Inter)->RequestCount, 0);
    // At least three, since rewarded loads keep failing and may raise the count while the
    // interstitial recovers.
    EXPECT_GE(h.Request(RequestType::Reward)->RequestCount, 3);
    EXPECT_FALSE(h.IsRewardADReady());
}

TEST_F(AdLoadingTest, LoadRequestsWhileOneIsOnItsWayAreIgnored) {
    svc::LocalServicesSettings s = QuietServices();
    s.ads.initSeconds = 1e6f;
    // The load has to outlast the 30 frames below; once it finished, ShowInterstitialAD would have
    // an ad to show.
    s.ads.interstitial.loadSeconds = 2.f;
    UseServices(s);
    AdsHandler& h = StartLoader();
    h.LoadInterAD();
    for (int i = 0; i < 30; ++i) {
        h.LoadInterAD();
        h.ShowInterstitialAD();  // nothing loaded: asks for a load, which is already on its way
        Frame();
    }
    EXPECT_EQ(RequestTimes(Ads(), Format::Interstitial).size(), 1u);
}

TEST_F(AdLoadingTest, ShowingARewardedWithNothingLoadedLoadsAndShowsNothing) {
    svc::LocalServicesSettings s = QuietServices();
    s.ads.initSeconds = 1e6f;
    UseServices(s);
    AdsHandler& h = StartLoader();
    int opened = 0;
    h.OnRVShownEvent.Add([&] { ++opened; });
    h.ShowRewardAD();
    RunFor(1.0);
    EXPECT_EQ(RequestTimes(Ads(), Format::Rewarded).size(), 1u);
    // The load that the show started has completed by now, yet the ad is only kept ready. The
    // player has to ask again to see it.
    EXPECT_EQ(Ads().Shows(), 0);
    EXPECT_TRUE(h.IsRewardADReady());
}

TEST_F(AdLoadingTest, BannerLoadsOnRequestShowsAtTheBottomAndReportsItsHeight) {
    AdsHandler& h = StartLoader();
    EXPECT_FLOAT_EQ(h.GetBannerHeigh(), 50.f) << "no banner view yet";
    int shown = 0;
    h.OnBannerShownEvent.Add([&] { ++shown; });
    h.ShowBanner();
    // ShowBanner found nothing loaded and started the load; the banner then appears by itself,
    // without a second call.
    ASSERT_TRUE(RunUntil([&] { return h.IsBannerLoad(); }, 5.0));
    EXPECT_TRUE(h.IsBannerShow());
    EXPECT_EQ(shown, 1);
    EXPECT_FLOAT_EQ(h.GetBannerHeigh(), services.ads.bannerHeightPx);
    ASSERT_NE(Ads().Banner(), nullptr);
    EXPECT_TRUE(Ads().Banner()->IsVisible());
    h.HideBanner();
    EXPECT_FALSE(Ads().Banner()->IsVisible());
    // The hidden view is kept, so showing it again needs no load and no frame, and it is reported
    // as shown a second time.
    h.ShowBanner();
    EXPECT_TRUE(Ads().Banner()->IsVisible());
    EXPECT_EQ(shown, 2);
}

}  // namespace
}  // namespace kit_test
