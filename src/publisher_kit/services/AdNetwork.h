// What the kit needs of a mobile ad network; a mobile build implements it over the real network's SDK.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Quorrel::Bundles::Internal::kitsvc {

struct AdError {
    int code = 0;
    std::string message;
    const std::string& GetMessage() const { return message; }
};

// Revenue of one impression as the network reports it.
struct AdValue {
    std::int64_t valueMicros = 0;
    std::string currencyCode = "USD";
    int precision = 0;
};

struct AdReward {
    std::string type = "reward";
    double amount = 1.0;
};

// A new, empty load request; targeting options would go here.
struct AdRequest {};

enum class AdFormat { Interstitial, Rewarded, Banner };
enum class AdPosition { Top, Bottom };

// An interstitial or rewarded advertisement once loaded. The callbacks are raised on the main thread.
class FullScreenAd {
public:
    virtual ~FullScreenAd() = default;
    virtual bool CanShowAd() const = 0;
    virtual void Destroy() = 0;

    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdError&)> OnAdFullScreenContentFailed;
    std::function<void(const AdValue&)> OnAdPaid;
};

class InterstitialAd : public FullScreenAd {
public:
    virtual void Show() = 0;
};

class RewardedAd : public FullScreenAd {
public:
    // `onReward` runs when the player has earned the reward.
    virtual void Show(std::function<void(const AdReward&)> onReward) = 0;
};

// A banner view at full screen width with the adaptive height for the current orientation.
class BannerView {
public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    virtual void Destroy() = 0;
    virtual float GetHeightInPixels() const = 0;

    std::function<void()> OnBannerAdLoaded;
    std::function<void(const AdError&)> OnBannerAdLoadFailed;
    std::function<void()> OnAdFullScreenContentOpened;
    std::function<void()> OnAdFullScreenContentClosed;
    std::function<void(const AdValue&)> OnAdPaid;
};

using InterstitialLoadCallback = std::function<void(std::shared_ptr<InterstitialAd>, std::optional<AdError>)>;
using RewardedLoadCallback = std::function<void(std::shared_ptr<RewardedAd>, std::optional<AdError>)>;

class IAdNetwork {
public:
    virtual ~IAdNetwork() = default;
    virtual std::string_view Name() const = 0;
    // `onComplete` runs once the network is ready.
    virtual void Initialize(std::function<void()> onComplete) = 0;
    virtual void SetRaiseAdEventsOnMainThread(bool onMainThread) = 0;
    // Only the other mobile platform pauses the app itself while an advertisement covers it.
    virtual void SetAppPauseOnBackground(bool pause) = 0;
    // Exactly one callback per load: an advertisement or an error.
    virtual void LoadInterstitial(const std::string& unitId, const AdRequest& request,
                                  InterstitialLoadCallback callback) = 0;
    virtual void LoadRewarded(const std::string& unitId, const AdRequest& request, RewardedLoadCallback callback) = 0;
    virtual std::shared_ptr<BannerView> CreateBanner(const std::string& unitId, AdPosition position) = 0;
};

}  // namespace Quorrel::Bundles::Internal::kitsvc
