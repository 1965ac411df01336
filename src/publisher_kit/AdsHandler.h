// The ad loader: owns the ad network, keeps one interstitial and one rewarded advertisement loaded,
// spaces and backs off its load requests, and republishes the network's callbacks as its own events.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "publisher_kit/KitEvent.h"
#include "frame/SingletonMonoBehavior.h"
#include "publisher_kit/WaitRequest.h"
#include "publisher_kit/services/AdNetwork.h"

namespace Quorrel::Bundles::Internal {

class AdsHandler : public SingletonMonoBehavior<AdsHandler> {
public:
    static constexpr const char* CLASS_NAME = "AdsHandler";
    static constexpr const char* TAG = "[AdsHandler]";
    static constexpr const char* AD_TOTAL_EVENT = "ad_aa_Total_Event";
    // The network's published test units; the loading path never uses them.
    static constexpr const char* rewardTestId = "test-rewarded";
    static constexpr const char* interTestId = "test-interstitial";
    static constexpr const char* bannerTestId = "test-banner";

    using AdValue = kitsvc::AdValue;

    KitEvent<> OnADInitEvent;
    KitEvent<> OnInterLoadSucceedEvent, OnInterLoadFailEvent;
    KitEvent<> OnInterShownEvent;
    KitEvent<> OnInterSucceedShownEvent, OnInterFailedToShowEvent;  // never raised
    KitEvent<> OnInterCloseEvent;
    KitEvent<const AdValue&, std::shared_ptr<kitsvc::InterstitialAd>> OnInterPaidEvent;
    KitEvent<> OnRVLoadSucceedEvent, OnRVLoadFailedEvent;
    KitEvent<> OnRVShownEvent, OnRVCloseEvent, OnRVRewardUserEvent, OnRVFailedToShowEvent;
    KitEvent<const AdValue&, std::shared_ptr<kitsvc::RewardedAd>> OnRVPaidEvent;
    KitEvent<> OnBannerLoadEvent, OnBannerLoadFailEvent, OnBannerShownEvent, OnBannerClickEvent,
        OnBannerCloseEvent, OnBannerAdHideEvent;
    KitEvent<const AdValue&, std::shared_ptr<kitsvc::BannerView>> OnBannerPaidEvent;

    // The network's name, carried by the analytics service's ad events.
    static std::string SDK_NAME();

    void Init();
    bool IsInitSuccess() const { return isInitSuccess; }
    bool IsBannerLoad() const { return isBannerLoad; }
    bool IsBannerShow() const { return isBannerShow; }

    bool IsInterstitialADReady() const;
    bool IsRewardADReady() const;
    void ShowInterstitialAD();
    void ShowRewardAD();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    // 50 until a banner view exists.
    float GetBannerHeigh() const;

    // Start the kind's load routine unless one is already on its way.
    void LoadInterAD();
    void LoadRewardAD();
    void LoadBenner();

    bool IsReadyRequest(RequestType type) const;
    void AddRequestDelayTime(RequestType type);
    void AddRequestFailTime(RequestType type);
    void RemoveRequestFailTime(RequestType type);
    const WaitRequest* Request(RequestType type) const;
    // A load of this kind is waiting or in flight.
    bool IsLoading(RequestType type) const;

    void Update() override;

private:
    // A kind's load in progress: from the routine's start until the network answers
    // (for the banner, until the request has gone out).
    struct LoadSlot {
        bool active = false;
        eng::RoutineHandle routine;
    };

    WaitRequest* Find(RequestType type);
    void SetRetryWaiting(RequestType type, bool waiting);
    eng::Routine LoadInterRoutine();
    eng::Routine LoadRewardRoutine();
    eng::Routine LoadBannerRoutine();
    eng::Routine WaitReady(RequestType type);
    void OnInterLoaded(std::shared_ptr<kitsvc::InterstitialAd> ad, std::optional<kitsvc::AdError> error);
    void OnRewardLoaded(std::shared_ptr<kitsvc::RewardedAd> ad, std::optional<kitsvc::AdError> error);
    void SubscribeInter(const std::shared_ptr<kitsvc::InterstitialAd>& ad);
    void SubscribeReward(const std::shared_ptr<kitsvc::RewardedAd>& ad);
    void CreateBannerView();
    void OnBannerLoaded();

    std::string rewardId, interId, bannerId;
    std::vector<WaitRequest> waitRequestList;
    LoadSlot CoLoadInter, CoLoadReward, CoLoadBanner;
    std::shared_ptr<kitsvc::InterstitialAd> interAd;
    std::shared_ptr<kitsvc::RewardedAd> rewardedAd;
    std::shared_ptr<kitsvc::BannerView> bannerAD;
    bool isInitSuccess = false;
    bool isBannerLoad = false;
    bool isBannerShow = false;
};

}  // namespace Quorrel::Bundles::Internal
