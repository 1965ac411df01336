// The ad loader: owns the ad network, keeps one interstitial and one rewarded advertisement loaded,
// spaces and backs off its load requests, and republishes the network's callbacks as its own events.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "frame/SingletonMonoBehavior.h"
#include "publisher_kit/KitEvent.h"
#include "publisher_kit/WaitRequest.h"
#include "publisher_kit/services/AdNetwork.h"
#include "publisher_kit/services/EventServices.h"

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
    // One advertisement format's loading: its request kind, texts and events, what sends its request,
    // and its load in progress (from the routine's start until the load ends).
    struct FormatLoad {
        RequestType type;
        const char* routineName;   // the load routine on the kit's host
        const char* sentLog;       // once the request has gone out
        const char* failLog;       // prefix of a failed load's line
        const char* loadedLog;
        const char* revenueLabel;  // the format in revenue tracking
        const std::string* unitId;
        KitEvent<>* failEvent;
        KitEvent<>* loadedEvent;
        void (AdsHandler::*send)();
        // Full-screen loads last until the network answers; the banner's until its request has gone out.
        bool answerEndsLoad;
        bool active = false;
        eng::RoutineHandle routine;
    };
    // What a loaded full-screen advertisement reports when opened, failing to show and closed.
    struct FullScreenEvents {
        const char* shownPlacement;
        kitsvc::AdEventType shownType;
        const char* shownLog;
        bool reportBeforeShownEvent;
        KitEvent<>* shownEvent;
        KitEvent<>* failedToShowEvent;  // none: the failure is only logged
        const char* failedToShowLog;
        KitEvent<>* closeEvent;
        const char* closedLog;
    };

    WaitRequest* Find(RequestType type);
    void SetRetryWaiting(RequestType type, bool waiting);
    FormatLoad& Format(RequestType type);
    const FormatLoad& Format(RequestType type) const { return const_cast<AdsHandler*>(this)->Format(type); }

    void Load(FormatLoad& format);
    eng::Routine LoadRoutine(FormatLoad& format);
    eng::Routine WaitReady(RequestType type);
    static void EndLoad(FormatLoad& format);
    void OnLoadFailed(FormatLoad& format, const std::string& message);
    void TrackRevenue(const FormatLoad& format) const;
    template <class Ad, class PaidEvent>
    void OnFullScreenLoaded(FormatLoad& format, std::shared_ptr<Ad>& stored, std::shared_ptr<Ad> ad,
                            std::optional<kitsvc::AdError> error, PaidEvent& paidEvent, const FullScreenEvents& events);
    template <class Ad, class PaidEvent>
    void Subscribe(FormatLoad& format, const std::shared_ptr<Ad>& ad, PaidEvent& paidEvent,
                   const FullScreenEvents& events);

    void SendInterRequest();
    void SendRewardRequest();
    void SendBannerRequest();
    void CreateBannerView();
    void OnBannerLoaded();

    std::string rewardId, interId, bannerId;
    std::vector<WaitRequest> waitRequestList;
    FormatLoad CoLoadInter{RequestType::Inter, "LoadInterAD", "OnInterLoadEvent", "OnInterstitiaLoadlFailedEvent",
                           "OnInterLoadSucceedEvent", "interstitial", &interId, &OnInterLoadFailEvent,
                           &OnInterLoadSucceedEvent, &AdsHandler::SendInterRequest, true};
    FormatLoad CoLoadReward{RequestType::Reward, "LoadRewardAD", "LoadRewardedAd", "OnRewardedAdFailedEvent",
                            "OnRewardedAdLoadedEvent", "rewarded", &rewardId, &OnRVLoadFailedEvent,
                            &OnRVLoadSucceedEvent, &AdsHandler::SendRewardRequest, true};
    FormatLoad CoLoadBanner{RequestType::Banner, "LoadBenner", "OnBannerLoadEvent", "OnBannerAdLoadFailedEvent",
                            "OnBannerAdLoadedEvent", "banner", &bannerId, &OnBannerLoadFailEvent,
                            &OnBannerLoadEvent, &AdsHandler::SendBannerRequest, false};
    FullScreenEvents interShow{"ad_Total_Interstitial_Showed", kitsvc::AdEventType::Interstitial,
                               "OnInterSucceedShownEvent", true, &OnInterShownEvent, nullptr,
                               "ad_Total_Interstitial_FailedShow", &OnInterCloseEvent, "OnInterClosedEvent"};
    FullScreenEvents rewardShow{"ad_Total_Reward_Showed", kitsvc::AdEventType::RewardedVideo,
                                "OnRewardedAdDisplayedEvent", false, &OnRVShownEvent, &OnRVFailedToShowEvent,
                                nullptr, &OnRVCloseEvent, "OnRewardedAdClosed"};
    std::shared_ptr<kitsvc::InterstitialAd> interAd;
    std::shared_ptr<kitsvc::RewardedAd> rewardedAd;
    std::shared_ptr<kitsvc::BannerView> bannerAD;
    bool isInitSuccess = false;
    bool isBannerLoad = false;
    bool isBannerShow = false;
};

}  // namespace Quorrel::Bundles::Internal
