#include "publisher_kit/AdsHandler.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "publisher_kit/AnalyticsManager.h"
#include "publisher_kit/QvCoDelegator.h"
#include "publisher_kit/QvLog.h"
#include "publisher_kit/QvSDKBundleBehaviour.h"
#include "publisher_kit/SDKBundle.h"
#include "publisher_kit/services/KitServices.h"

namespace Quorrel::Bundles::Internal {
namespace {

using Analytics::AnalyticsManager;

bool IsStoreInstall() { return QvSDKBundleBehaviour::IsCheckKey(); }

kitsvc::IAdNetwork& Network() { return kitsvc::KitServices::AdNetwork(); }

// What an opened full-screen advertisement reports, for store installations.
void ReportShown(const char* placement, kitsvc::AdEventType type) {
    SDKBundle::TrackCustomEvent(AdsHandler::AD_TOTAL_EVENT, std::vector<kitsvc::EventValue>{placement});
    AnalyticsManager::TrackAdEvent(kitsvc::AdAction::Show, type, AdsHandler::SDK_NAME(), placement);
    SDKBundle::TrackFirebaseCustomEvent(placement);
    SDKBundle::TrackSingularCustomEvent(placement);
}

}  // namespace

std::string AdsHandler::SDK_NAME() { return std::string(Network().Name()); }

void AdsHandler::Init() {
    eng::DontDestroyOnLoad(gameObject());
    eng::Ref<AdsHandler> self = this;
    Network().Initialize([self] {
        AdsHandler* h = self.Get();
        if (!h) return;
        QvLog::Log(TAG, "MobileAds Initialized");
        h->LoadInterAD();
        h->LoadRewardAD();
    });
    rewardId = SDKBundle::GetRewardUnitID();
    interId = SDKBundle::GetInterUnitID();
    bannerId = SDKBundle::GetBannerUnitID();
    waitRequestList.clear();
    for (RequestType t : {RequestType::Inter, RequestType::Reward, RequestType::Banner}) waitRequestList.emplace_back(t);
    OnADInitEvent.Raise();
    QvLog::Log(TAG, "Ads Initialized");
    isInitSuccess = true;
}

void AdsHandler::Update() {
    if (!isInitSuccess) return;
    float dt = eng::Time::deltaTime();
    for (WaitRequest& r : waitRequestList) r.Tick(dt);
}

WaitRequest* AdsHandler::Find(RequestType type) {
    for (WaitRequest& r : waitRequestList)
        if (r.CurType() == type) return &r;
    return nullptr;
}

const WaitRequest* AdsHandler::Request(RequestType type) const {
    return const_cast<AdsHandler*>(this)->Find(type);
}

bool AdsHandler::IsReadyRequest(RequestType type) const {
    const WaitRequest* r = Request(type);
    return r && r->IsReadyRequest();
}

void AdsHandler::AddRequestDelayTime(RequestType type) {
    // The kind just requested is not delayed: only the others wait a step.
    for (WaitRequest& r : waitRequestList)
        if (r.CurType() != type) r.AddDelayTime();
}

void AdsHandler::AddRequestFailTime(RequestType type) {
    if (WaitRequest* r = Find(type)) r->AddFailTime();
}

void AdsHandler::RemoveRequestFailTime(RequestType type) {
    if (WaitRequest* r = Find(type)) r->RemoveFailTime();
}

void AdsHandler::SetRetryWaiting(RequestType type, bool waiting) {
    if (WaitRequest* r = Find(type)) r->SetRetryWaiting(waiting);
}

bool AdsHandler::IsLoading(RequestType type) const {
    switch (type) {
        case RequestType::Inter: return CoLoadInter.active;
        case RequestType::Reward: return CoLoadReward.active;
        case RequestType::Banner: return CoLoadBanner.active;
    }
    return false;
}

eng::Routine AdsHandler::WaitReady(RequestType type) {
    if (IsReadyRequest(type)) co_return;
    SetRetryWaiting(type, true);
    while (!IsReadyRequest(type)) co_await eng::NextFrame{};
}

// ---- interstitial ----

void AdsHandler::LoadInterAD() {
    if (CoLoadInter.active) return;
    CoLoadInter.active = true;
    CoLoadInter.routine = QvCoDelegator::Coroutine(LoadInterRoutine(), "LoadInterAD");
}

eng::Routine AdsHandler::LoadInterRoutine() {
    co_await WaitReady(RequestType::Inter);
    SetRetryWaiting(RequestType::Inter, false);
    if (interAd) {
        interAd->Destroy();
        interAd.reset();
    }
    eng::Ref<AdsHandler> self = this;
    Network().LoadInterstitial(interId, kitsvc::AdRequest{},
                               [self](std::shared_ptr<kitsvc::InterstitialAd> ad, std::optional<kitsvc::AdError> e) {
                                   if (AdsHandler* h = self.Get()) h->OnInterLoaded(std::move(ad), std::move(e));
                               });
    AddRequestDelayTime(RequestType::Inter);
    QvLog::Log(TAG, "OnInterLoadEvent");
}

void AdsHandler::OnInterLoaded(std::shared_ptr<kitsvc::InterstitialAd> ad, std::optional<kitsvc::AdError> error) {
    if (!ad || error) {
        CoLoadInter = {};
        OnInterLoadFailEvent.Raise();
        QvLog::Log(TAG, "OnInterstitiaLoadlFailedEvent:" + (error ? error->GetMessage() : std::string()));
        // The retry starts first, so this failure's back-off spaces the retry after it.
        LoadInterAD();
        AddRequestFailTime(RequestType::Inter);
        return;
    }
    interAd = std::move(ad);
    if (IsStoreInstall()) AnalyticsManager::TrackAdRevenue("interstitial", interId);
    CoLoadInter = {};
    OnInterLoadSucceedEvent.Raise();
    QvLog::Log(TAG, "OnInterLoadSucceedEvent");
    RemoveRequestFailTime(RequestType::Inter);
    SubscribeInter(interAd);
}

void AdsHandler::SubscribeInter(const std::shared_ptr<kitsvc::InterstitialAd>& ad) {
    eng::Ref<AdsHandler> self = this;
    std::weak_ptr<kitsvc::InterstitialAd> weak = ad;
    ad->OnAdPaid = [self, weak](const AdValue& value) {
        if (AdsHandler* h = self.Get()) h->OnInterPaidEvent.Raise(value, weak.lock());
    };
    ad->OnAdFullScreenContentOpened = [self] {
        AdsHandler* h = self.Get();
        if (!h || !IsStoreInstall()) return;
        ReportShown("ad_Total_Interstitial_Showed", kitsvc::AdEventType::Interstitial);
        h->OnInterShownEvent.Raise();
        QvLog::Log(TAG, "OnInterSucceedShownEvent");
    };
    ad->OnAdFullScreenContentFailed = [](const kitsvc::AdError&) {
        // The old advertisement stays until the next load is asked for.
        QvLog::Log(TAG, "ad_Total_Interstitial_FailedShow");
    };
    ad->OnAdFullScreenContentClosed = [self] {
        AdsHandler* h = self.Get();
        if (!h) return;
        h->OnInterCloseEvent.Raise();
        QvLog::Log(TAG, "OnInterClosedEvent");
        h->LoadInterAD();
    };
}

bool AdsHandler::IsInterstitialADReady() const { return interAd && interAd->CanShowAd(); }

void AdsHandler::ShowInterstitialAD() {
    if (IsInterstitialADReady())
        interAd->Show();
    else
        LoadInterAD();
}

// ---- rewarded ----

void AdsHandler::LoadRewardAD() {
    if (CoLoadReward.active) return;
    CoLoadReward.active = true;
    CoLoadReward.routine = QvCoDelegator::Coroutine(LoadRewardRoutine(), "LoadRewardAD");
}

eng::Routine AdsHandler::LoadRewardRoutine() {
    co_await WaitReady(RequestType::Reward);
    SetRetryWaiting(RequestType::Reward, false);
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    eng::Ref<AdsHandler> self = this;
    Network().LoadRewarded(rewardId, kitsvc::AdRequest{},
                           [self](std::shared_ptr<kitsvc::RewardedAd> ad, std::optional<kitsvc::AdError> e) {
                               if (AdsHandler* h = self.Get()) h->OnRewardLoaded(std::move(ad), std::move(e));
                           });
    AddRequestDelayTime(RequestType::Reward);
    QvLog::Log(TAG, "LoadRewardedAd");
}

void AdsHandler::OnRewardLoaded(std::shared_ptr<kitsvc::RewardedAd> ad, std::optional<kitsvc::AdError> error) {
    if (!ad || error) {
        CoLoadReward = {};
        OnRVLoadFailedEvent.Raise();
        QvLog::Log(TAG, "OnRewardedAdFailedEvent:" + (error ? error->GetMessage() : std::string()));
        LoadRewardAD();
        AddRequestFailTime(RequestType::Reward);
        return;
    }
    rewardedAd = std::move(ad);
    if (IsStoreInstall()) AnalyticsManager::TrackAdRevenue("rewarded", rewardId);
    CoLoadReward = {};
    OnRVLoadSucceedEvent.Raise();
    QvLog::Log(TAG, "OnRewardedAdLoadedEvent");
    RemoveRequestFailTime(RequestType::Reward);
    SubscribeReward(rewardedAd);
}

void AdsHandler::SubscribeReward(const std::shared_ptr<kitsvc::RewardedAd>& ad) {
    eng::Ref<AdsHandler> self = this;
    std::weak_ptr<kitsvc::RewardedAd> weak = ad;
    ad->OnAdPaid = [self, weak](const AdValue& value) {
        if (AdsHandler* h = self.Get()) h->OnRVPaidEvent.Raise(value, weak.lock());
    };
    ad->OnAdFullScreenContentOpened = [self] {
        AdsHandler* h = self.Get();
        if (!h || !IsStoreInstall()) return;
        h->OnRVShownEvent.Raise();
        ReportShown("ad_Total_Reward_Showed", kitsvc::AdEventType::RewardedVideo);
        QvLog::Log(TAG, "OnRewardedAdDisplayedEvent");
    };
    ad->OnAdFullScreenContentFailed = [self](const kitsvc::AdError&) {
        AdsHandler* h = self.Get();
        if (!h) return;
        h->OnRVFailedToShowEvent.Raise();
        h->LoadRewardAD();
    };
    ad->OnAdFullScreenContentClosed = [self] {
        AdsHandler* h = self.Get();
        if (!h) return;
        h->OnRVCloseEvent.Raise();
        QvLog::Log(TAG, "OnRewardedAdClosed");
        h->LoadRewardAD();
    };
}

bool AdsHandler::IsRewardADReady() const { return rewardedAd && rewardedAd->CanShowAd(); }

void AdsHandler::ShowRewardAD() {
    if (!IsRewardADReady()) {
        LoadRewardAD();
        return;
    }
    eng::Ref<AdsHandler> self = this;
    rewardedAd->Show([self](const kitsvc::AdReward&) {
        AdsHandler* h = self.Get();
        if (!h) return;
        h->OnRVRewardUserEvent.Raise();
        QvLog::Log(TAG, "OnRewardedAdReceivedRewardEvent");
    });
}

// ---- banner ----

void AdsHandler::LoadBenner() {
    if (CoLoadBanner.active) return;
    CoLoadBanner.active = true;
    CoLoadBanner.routine = QvCoDelegator::Coroutine(LoadBannerRoutine(), "LoadBenner");
}

eng::Routine AdsHandler::LoadBannerRoutine() {
    co_await WaitReady(RequestType::Banner);
    SetRetryWaiting(RequestType::Banner, false);
    if (!bannerAD) CreateBannerView();
    isBannerLoad = false;
    bannerAD->LoadAd(kitsvc::AdRequest{});
    AddRequestDelayTime(RequestType::Banner);
    QvLog::Log(TAG, "OnBannerLoadEvent");
    CoLoadBanner = {};
}

void AdsHandler::CreateBannerView() {
    DestroyBanner();
    bannerAD = Network().CreateBanner(bannerId, kitsvc::AdPosition::Bottom);
    if (IsStoreInstall()) AnalyticsManager::TrackAdRevenue("banner", bannerId);
    eng::Ref<AdsHandler> self = this;
    std::weak_ptr<kitsvc::BannerView> weak = bannerAD;
    bannerAD->OnAdPaid = [self, weak](const AdValue& value) {
        AdsHandler* h = self.Get();
        if (!h) return;
        h->OnBannerPaidEvent.Raise(value, weak.lock());
        AnalyticsManager::TrackAdEvent(kitsvc::AdAction::Show, kitsvc::AdEventType::Banner, SDK_NAME(),
                                       "ad_Total_Banner_Showed");
        QvLog::Log(TAG, "OnBannerAdShow event");
    };
    bannerAD->OnBannerAdLoaded = [self] {
        if (AdsHandler* h = self.Get()) h->OnBannerLoaded();
    };
    bannerAD->OnBannerAdLoadFailed = [self](const kitsvc::AdError& error) {
        AdsHandler* h = self.Get();
        if (!h) return;
        h->OnBannerLoadFailEvent.Raise();
        QvLog::Log(TAG, "OnBannerAdLoadFailedEvent:" + error.GetMessage());
        h->LoadBenner();
        h->AddRequestFailTime(RequestType::Banner);
    };
    bannerAD->OnAdFullScreenContentOpened = [self] {
        AdsHandler* h = self.Get();
        if (!h) return;
        QvLog::Log(TAG, "OnBannerAdOpened");
        h->OnBannerClickEvent.Raise();
    };
    bannerAD->OnAdFullScreenContentClosed = [self] {
        AdsHandler* h = self.Get();
        if (!h) return;
        QvLog::Log(TAG, "OnBannerAdClosed");
        h->isBannerLoad = false;
        h->OnBannerCloseEvent.Raise();
        h->LoadBenner();
    };
}

void AdsHandler::OnBannerLoaded() {
    isBannerLoad = true;
    if (!isBannerShow) {
        isBannerShow = true;
        QvLog::Log(TAG, "bannerAD show");
        OnBannerShownEvent.Raise();
    }
    OnBannerLoadEvent.Raise();
    QvLog::Log(TAG, "OnBannerAdLoadedEvent");
}

void AdsHandler::ShowBanner() {
    if (isBannerShow) return;
    if (!isBannerLoad || !bannerAD) {
        // It becomes visible when it has loaded.
        isBannerShow = false;
        LoadBenner();
        return;
    }
    bannerAD->Show();
    isBannerShow = true;
    QvLog::Log(TAG, "bannerAD show");
    OnBannerShownEvent.Raise();
}

void AdsHandler::HideBanner() {
    if (bannerAD) bannerAD->Hide();
    isBannerShow = false;
    OnBannerAdHideEvent.Raise();
}

void AdsHandler::DestroyBanner() {
    if (!bannerAD) return;
    bannerAD->Destroy();
    bannerAD.reset();
}

float AdsHandler::GetBannerHeigh() const { return bannerAD ? bannerAD->GetHeightInPixels() : 50.f; }

}  // namespace Quorrel::Bundles::Internal
