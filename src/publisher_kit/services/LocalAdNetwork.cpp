/*
 * Plays an ad network inside the process: a load is recorded, its outcome is drawn from the seeded
 * generator at once, and the answer is posted to the main thread queue after the configured
 * latency. Full-screen advertisements then run on an AdScreen and report through posted callbacks,
 * while banners report their visibility to the KitHooks view. Advertisements and banners hold the
 * network's shared State weakly, so they can outlive the network but can no longer load or show.
 * Posted jobs also hold their advertisement or banner weakly, so the caller has to keep it alive
 * to hear from it.
 */
#include "publisher_kit/services/LocalAdNetwork.h"

#include "engine/core/Time.h"
#include "publisher_kit/services/AdScreen.h"
#include "publisher_kit/services/KitHooks.h"
#include "publisher_kit/services/MainThreadQueue.h"

namespace Quorrel::Bundles::Internal::kitsvc {
namespace {

using StatePtr = std::weak_ptr<LocalAdNetwork::State>;

const AdError ERROR_NETWORK{2, "Network error."};
const AdError ERROR_NO_FILL{3, "No fill."};
const AdError ERROR_SHOWN{1, "The ad has already been shown or destroyed."};
const AdError ERROR_SHOW_FAILED{4, "The ad failed to show."};
const AdError ERROR_NO_SCREEN{5, "There is no screen to show the ad on."};

void Post(float delay, std::function<void()> fn) { MainThreadQueue::Instance().Post(delay, std::move(fn)); }

// Draws both chances for every request so the sequence does not depend on the rates in force.
std::optional<AdError> DrawOutcome(LocalAdNetwork::State& s, const AdFormatSettings& f) {
    bool failed = s.rng->Chance(f.failureRate);
    bool filled = s.rng->Chance(f.fillRate);
    // A failure wins over a fill: failed and filled both true still gives ERROR_NETWORK, and
    // ERROR_NO_FILL needs both to be false.
    if (failed) return ERROR_NETWORK;
    if (!filled) return ERROR_NO_FILL;
    return std::nullopt;
}

// What interstitial and rewarded advertisements share: one show, a screen, the callbacks.
template <class Base>
class LocalFullScreenAd : public Base, public std::enable_shared_from_this<LocalFullScreenAd<Base>> {
public:
    LocalFullScreenAd(StatePtr network, AdScreen::Kind kind, std::int64_t valueMicros)
        : network_(std::move(network)), kind_(kind), valueMicros_(valueMicros) {}

    // Becomes false for good after a successful show, after Destroy, or once the network is gone.
    // A show that failed leaves it true, so the same advertisement can be tried again.
    bool CanShowAd() const override { return !shown_ && !destroyed_ && !network_.expired(); }
    void Destroy() override { destroyed_ = true; }
    bool Destroyed() const { return destroyed_; }
    std::shared_ptr<LocalAdNetwork::State> Network() const { return network_.lock(); }

protected:
    // Checks that the advertisement can be shown, draws the show failure, then opens the screen;
    // the first step to fail posts its error and ends the call. onCountdownDone is handed to the
    // screen only when that point is reached, so a refused show drops it uncalled.
    void Open(std::function<void()> onCountdownDone) {
        auto self = this->weak_from_this();
        // The handler is passed as a member pointer and looked up when the job runs, so one
        // assigned after Show() but before delivery is still called. Destroying or releasing the
        // advertisement in between silences the event.
        auto raise = [self](auto member, auto... args) {
            Post(0.f, [self, member, args...] {
                auto ad = self.lock();
                if (!ad || ad->destroyed_) return;
                auto& fn = ad.get()->*member;
                if (fn) fn(args...);
            });
        };
        auto network = network_.lock();
        if (!CanShowAd() || !network) {
            raise(&FullScreenAd::OnAdFullScreenContentFailed, ERROR_SHOWN);
            return;
        }
        // Drawn only for an advertisement that may be shown, so a refused second Show() does not
        // advance the generator that later loads draw from.
        if (network->rng->Chance(network->settings.showFailureRate)) {
            raise(&FullScreenAd::OnAdFullScreenContentFailed, ERROR_SHOW_FAILED);
            return;
        }
        // Durations are read at show time, so a change made through Settings() applies to
        // advertisements that are already loaded.
        const LocalAdSettings& s = network->settings;
        float countdown = kind_ == AdScreen::Kind::Rewarded ? s.rewardedSeconds : s.interstitialSeconds;
        AdScreen::Hooks hooks;
        hooks.onCountdownDone = std::move(onCountdownDone);
        // The hook copies raise, which carries just a weak reference, so an open screen does not
        // keep the advertisement alive.
        hooks.onClosed = [raise] { raise(&FullScreenAd::OnAdFullScreenContentClosed); };
        if (!AdScreen::Open(kind_, countdown, s.closeAfterSeconds, std::move(hooks))) {
            raise(&FullScreenAd::OnAdFullScreenContentFailed, ERROR_NO_SCREEN);
            return;
        }
        // Set only once the screen is open, which is what leaves the advertisement usable after
        // ERROR_SHOW_FAILED or ERROR_NO_SCREEN.
        shown_ = true;
        ++network->shows;
        raise(&FullScreenAd::OnAdFullScreenContentOpened);
        raise(&FullScreenAd::OnAdPaid, AdValue{valueMicros_, "USD", 0});
    }

private:
    StatePtr network_;
    AdScreen::Kind kind_;
    std::int64_t valueMicros_;
    bool shown_ = false;
    bool destroyed_ = false;
};

class LocalInterstitialAd final : public LocalFullScreenAd<InterstitialAd> {
public:
    using LocalFullScreenAd::LocalFullScreenAd;
    void Show() override { Open({}); }
};

class LocalRewardedAd final : public LocalFullScreenAd<RewardedAd> {
public:
    using LocalFullScreenAd::LocalFullScreenAd;
    void Show(std::function<void(const AdReward&)> onReward, float lateSeconds) {
        auto self = weak_from_this();
        // The reward is earned only when the advertisement has run to its end.
        Open([self, lateSeconds, onReward = std::move(onReward)] {
            // With lateSeconds at 2 the reward is posted two seconds after the countdown and does
            // not look at the advertisement. With 0 it is posted without delay and is lost if the
            // advertisement was destroyed or released before the job runs.
            if (lateSeconds > 0.f) {
                // Once earned the reward is owed, whatever became of the advertisement object meanwhile.
                Post(lateSeconds, [onReward] {
                    if (onReward) onReward(AdReward{});
                });
                return;
            }
            Post(0.f, [self, onReward] {
                auto ad = self.lock();
                if (ad && !ad->Destroyed() && onReward) onReward(AdReward{});
            });
        });
    }
    void Show(std::function<void(const AdReward&)> onReward) override {
        // Without a network the delay does not matter, because Open refuses the show and posts
        // ERROR_SHOWN.
        auto network = Network();
        Show(std::move(onReward), network ? network->settings.rewardLateSeconds : 0.f);
    }
};

}  // namespace

LocalAdNetwork::LocalAdNetwork(LocalAdSettings settings, std::uint64_t seed)
    : rng_(std::make_unique<SeededRandom>(seed)), state_(std::make_shared<State>()) {
    state_->settings = std::move(settings);
    // A plain pointer is enough here: the network is the sole lasting owner of the state, and rng_
    // is declared before state_, so the generator is destroyed after it.
    state_->rng = rng_.get();
}

LocalAdNetwork::~LocalAdNetwork() = default;

std::string_view LocalAdNetwork::Name() const { return state_->settings.name; }

// The flag is set before onComplete runs, so the callback already sees IsInitialized() as true. If
// the network is destroyed during the wait, onComplete is not called.
void LocalAdNetwork::Initialize(std::function<void()> onComplete) {
    StatePtr weak = state_;
    Post(state_->settings.initSeconds, [weak, onComplete = std::move(onComplete)] {
        auto s = weak.lock();
        if (!s) return;
        s->initialized = true;
        if (onComplete) onComplete();
    });
}

// Recorded for EventsOnMainThread() to report; posted answers take the same queue whichever way it
// is set.
void LocalAdNetwork::SetRaiseAdEventsOnMainThread(bool onMainThread) { state_->eventsOnMainThread = onMainThread; }

namespace {

// Records the request, draws its outcome now and answers after the format's load time.
template <class Ad, class Callback>
void LoadFullScreen(const std::shared_ptr<LocalAdNetwork::State>& state, AdFormat format, AdScreen::Kind kind,
                    const AdFormatSettings& f, const std::string& unitId, Callback callback) {
    state->requests.push_back(LocalAdNetwork::Request{format, unitId, eng::Time::unscaledTime()});
    // Drawing now ties the outcome to the order of requests, not to the order of answers. Changing
    // the rates later does not affect a load already under way.
    auto error = DrawOutcome(*state, f);
    StatePtr weak = state;
    // Copied because f refers to the live settings, which may change or be gone when the job runs.
    std::int64_t value = f.valueMicros;
    Post(f.loadSeconds, [weak, error, value, kind, callback = std::move(callback)] {
        // The callback gets either an advertisement or an error, not both. If the network has gone
        // meanwhile it gets no answer at all, so callers should not count on one after a reset.
        if (weak.expired() || !callback) return;
        if (error) return callback(nullptr, error);
        callback(std::make_shared<Ad>(weak, kind, value), std::nullopt);
    });
}

}  // namespace

void LocalAdNetwork::LoadInterstitial(const std::string& unitId, const AdRequest&, InterstitialLoadCallback callback) {
    LoadFullScreen<LocalInterstitialAd>(state_, AdFormat::Interstitial, AdScreen::Kind::Interstitial,
                                        state_->settings.interstitial, unitId, std::move(callback));
}

void LocalAdNetwork::LoadRewarded(const std::string& unitId, const AdRequest&, RewardedLoadCallback callback) {
    LoadFullScreen<LocalRewardedAd>(state_, AdFormat::Rewarded, AdScreen::Kind::Rewarded, state_->settings.rewarded,
                                    unitId, std::move(callback));
}

// The caller owns the view; the network remembers it weakly. A second call makes Banner() follow
// the new view but does not destroy the earlier one.
std::shared_ptr<BannerView> LocalAdNetwork::CreateBanner(const std::string& unitId, AdPosition) {
    auto view = std::make_shared<LocalBannerView>(state_, unitId);
    banner_ = view;
    return view;
}

LocalAdSettings& LocalAdNetwork::Settings() { return state_->settings; }
const std::vector<LocalAdNetwork::Request>& LocalAdNetwork::Requests() const { return state_->requests; }
bool LocalAdNetwork::IsInitialized() const { return state_->initialized; }
bool LocalAdNetwork::EventsOnMainThread() const { return state_->eventsOnMainThread; }
int LocalAdNetwork::Shows() const { return state_->shows; }

LocalBannerView* LocalAdNetwork::Banner() const {
    // The lock ends on return, so the raw pointer is good only while the creator of the banner
    // still holds it.
    auto view = banner_.lock();
    return view && !view->IsDestroyed() ? view.get() : nullptr;
}

LocalBannerView::LocalBannerView(std::weak_ptr<LocalAdNetwork::State> network, std::string unitId)
    : network_(std::move(network)), unitId_(std::move(unitId)) {}

void LocalBannerView::LoadAd(const AdRequest&) {
    auto network = network_.lock();
    if (!network || destroyed_) return;
    network->requests.push_back(LocalAdNetwork::Request{AdFormat::Banner, unitId_, eng::Time::unscaledTime()});
    hidden_ = false;  // a view that loads an advertisement displays it
    const AdFormatSettings& f = network->settings.banner;
    auto error = DrawOutcome(*network, f);
    std::weak_ptr<LocalBannerView> self = weak_from_this();
    std::int64_t value = f.valueMicros;
    Post(f.loadSeconds, [self, error, value] {
        auto view = self.lock();
        if (!view || view->destroyed_) return;
        // A failed load leaves loaded_ as it was, so a banner filled earlier stays visible when
        // its refresh fails.
        if (error) {
            if (view->OnBannerAdLoadFailed) view->OnBannerAdLoadFailed(*error);
            return;
        }
        // Set before Present() so that the hook sees the banner as visible. If Hide() was called
        // during the wait, the load still succeeds, but IsVisible() is false and no revenue is
        // reported.
        view->loaded_ = true;
        view->Present();
        if (view->OnBannerAdLoaded) view->OnBannerAdLoaded();
        // A visible banner makes an impression, which the network reports as revenue.
        if (view->IsVisible() && view->OnAdPaid) view->OnAdPaid(AdValue{value, "USD", 0});
    });
}

// Calling this before a load has finished is allowed: the hook is told, but IsVisible() stays
// false until an advertisement arrives.
void LocalBannerView::Show() {
    if (destroyed_) return;
    hidden_ = false;
    Present();
}

void LocalBannerView::Hide() {
    if (destroyed_) return;
    hidden_ = true;
    Present();
}

// The flag is set first so that the hook sees the banner as gone and can release its strip.
// Further calls return early, so the hook hears of the destruction once.
void LocalBannerView::Destroy() {
    if (destroyed_) return;
    destroyed_ = true;
    Present();
}

float LocalBannerView::GetHeightInPixels() const {
    auto network = network_.lock();
    return network ? network->settings.bannerHeightPx : 0.f;
}

void LocalBannerView::Click() {
    // Only a visible banner can be clicked, and a second click is ignored until CloseContent(),
    // which keeps opened and closed events in pairs.
    if (!IsVisible() || contentOpen_) return;
    contentOpen_ = true;
    if (OnAdFullScreenContentOpened) OnAdFullScreenContentOpened();
}

void LocalBannerView::CloseContent() {
    // Visibility is not checked here, so a page opened before the banner was hidden or destroyed
    // can still be closed and reported.
    if (!contentOpen_) return;
    contentOpen_ = false;
    if (OnAdFullScreenContentClosed) OnAdFullScreenContentClosed();
}

// The hook receives no show or hide flag and has to read IsVisible() from the view. It also runs
// when a repeated Show() or Hide() changes nothing.
void LocalBannerView::Present() const {
    if (const auto& present = KitHooks::Get().presentBanner) present(*this);
}

}  // namespace Quorrel::Bundles::Internal::kitsvc
