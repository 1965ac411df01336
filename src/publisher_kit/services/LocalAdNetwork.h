// The local ad network: loads answer after a set latency, fill and failure rates drawn from the game's seed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "publisher_kit/services/AdNetwork.h"
#include "publisher_kit/services/LocalServicesSettings.h"
#include "publisher_kit/services/SeededRandom.h"

namespace Quorrel::Bundles::Internal::kitsvc {

class LocalBannerView;

class LocalAdNetwork final : public IAdNetwork {
public:
    struct Request {
        AdFormat format;
        std::string unitId;
        double time;  // unscaled seconds when the request went out
    };
    // What the network does with the screen and the banner; the advertisement objects share it.
    struct State {
        LocalAdSettings settings;
        SeededRandom* rng = nullptr;
        std::vector<Request> requests;
        bool initialized = false;
        bool eventsOnMainThread = false;
        int shows = 0;
    };

    LocalAdNetwork(LocalAdSettings settings, std::uint64_t seed);
    ~LocalAdNetwork() override;

    std::string_view Name() const override;
    void Initialize(std::function<void()> onComplete) override;
    void SetRaiseAdEventsOnMainThread(bool onMainThread) override;
    void SetAppPauseOnBackground(bool pause) override {}
    void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                          InterstitialLoadCallback callback) override;
    void LoadRewarded(const std::string& unitId, const AdRequest& request, RewardedLoadCallback callback) override;
    std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdPosition position) override;

    // Changeable while running (tests and tools switch fill or failure on and off).
    LocalAdSettings& Settings();
    const std::vector<Request>& Requests() const;
    bool IsInitialized() const;
    bool EventsOnMainThread() const;
    // Full-screen advertisements that opened.
    int Shows() const;
    // The banner made last, while it exists.
    LocalBannerView* Banner() const;

private:
    std::unique_ptr<SeededRandom> rng_;
    std::shared_ptr<State> state_;
    std::weak_ptr<LocalBannerView> banner_;
};

// The banner of the local network; Click/CloseContent stand for the player opening and leaving its page.
class LocalBannerView final : public BannerView, public std::enable_shared_from_this<LocalBannerView> {
public:
    LocalBannerView(std::weak_ptr<LocalAdNetwork::State> network, std::string unitId);

    void LoadAd(const AdRequest& request) override;
    void Show() override;
    void Hide() override;
    void Destroy() override;
    float GetHeightInPixels() const override;

    bool IsLoaded() const { return loaded_; }
    bool IsVisible() const { return loaded_ && !hidden_ && !destroyed_; }
    bool IsDestroyed() const { return destroyed_; }
    void Click();
    void CloseContent();

private:
    // The interface is told whenever the banner appears or disappears.
    void Present() const;
    std::weak_ptr<LocalAdNetwork::State> network_;
    std::string unitId_;
    bool loaded_ = false;
    bool hidden_ = false;
    bool destroyed_ = false;
    bool contentOpen_ = false;
};

}  // namespace Quorrel::Bundles::Internal::kitsvc
