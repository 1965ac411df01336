/*
 * Loads, shows and reloads the interstitial, rewarded and banner advertisements of one ad network
 * and passes their events on. The three formats share a load path: Load starts a routine that
 * waits until the format's WaitRequest is ready, sends the request, and leaves the answer to a
 * network callback. A failure starts a retry with a back-off, and closing an advertisement loads
 * the next one. FormatLoad holds what differs between formats and the active flag that keeps each
 * to one load at a time. Network callbacks hold a Ref to the handler, since they may arrive after
 * it is gone.
 */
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
    // Each opening goes out under the same placement name to four places: the total event, the ad
    // event and the two custom event trackers.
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
    // On a first Init the answer may even arrive before the unit ids below are set: the load it
    // starts waits in WaitReady, which finds no WaitRequest until the list is filled. The banner
    // is not loaded here; its first load comes from a request to show it.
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
    // Cleared so that a repeated Init does not leave two entries for a kind, of which Find would
    // return only the first.
    waitRequestList.clear();
    for (RequestType t : {RequestType::Inter, RequestType::Reward, RequestType::Banner}) waitRequestList.emplace_back(t);
    OnADInitEvent.Invoke();
    QvLog::Log(TAG, "Ads Initialized");
    // Marks that this setup is done, not that the network has answered. Update starts ticking the
    // waits from here, and AdManager's clocks wait for the same flag.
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
    // Reuses the one lookup for const callers; the cast changes nothing, as the result goes back
    // as a pointer to const.
    return const_cast<AdsHandler*>(this)->Find(type);
}

bool AdsHandler::IsReadyRequest(RequestType type) const {
    const WaitRequest* r = Request(type);
    // A kind with no entry, as before Init, counts as not ready, so its load keeps waiting.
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

AdsHandler::FormatLoad& AdsHandler::Format(RequestType type) {
    switch (type) {
        case RequestType::Inter: return CoLoadInter;
        case RequestType::Reward: return CoLoadReward;
        case RequestType::Banner: break;
    }
    // Banner leaves the switch to end here, so the function returns a valid reference for every
    // path.
    return CoLoadBanner;
}

bool AdsHandler::IsLoading(RequestType type) const { return Format(type).active; }

eng::Routine AdsHandler::WaitReady(RequestType type) {
    if (IsReadyRequest(type)) co_return;
    // Set only when there is something to wait for. LoadRoutine clears it once the wait is over,
    // just before the request goes out.
    SetRetryWaiting(type, true);
    while (!IsReadyRequest(type)) co_await eng::NextFrame{};
}

// ---- one load path for every format ----

void AdsHandler::Load(FormatLoad& format) {
    if (format.active) return;
    // Set before the routine starts. If the routine ran through at once, its EndLoad would clear
    // the flag, and setting it afterwards would block later loads of this format.
    format.active = true;
    format.routine = QvCoDelegator::Coroutine(LoadRoutine(format), format.routineName);
}

eng::Routine AdsHandler::LoadRoutine(FormatLoad& format) {
    co_await WaitReady(format.type);
    SetRetryWaiting(format.type, false);
    (this->*format.send)();
    AddRequestDelayTime(format.type);
    QvLog::Log(TAG, format.sentLog);
    // A format whose answer ends the load stays active until the callback, so further Load calls
    // are dropped while the request is out. The others are free again as soon as the request is
    // sent.
    if (!format.answerEndsLoad) EndLoad(format);
}

void AdsHandler::EndLoad(FormatLoad& format) {
    format.active = false;
    format.routine = {};
}

void AdsHandler::OnLoadFailed(FormatLoad& format, const std::string& message) {
    // The active flag has to be cleared first, or the Load below would return at its guard and
    // there would be no retry.
    if (format.answerEndsLoad) EndLoad(format);
    format.failEvent->Invoke();
    QvLog::Log(TAG, std::string(format.failLog) + ":" + message);
    // The retry starts first, so this failure's back-off spaces the retry after it.
    Load(format);
    AddRequestFailTime(format.type);
}

void AdsHandler::TrackRevenue(const FormatLoad& format) const {
    if (IsStoreInstall()) AnalyticsManager::TrackAdRevenue(format.revenueLabel, *format.unitId);
}

template <class Ad, class PaidEvent>
void AdsHandler::OnFullScreenLoaded(FormatLoad& format, std::shared_ptr<Ad>& stored, std::shared_ptr<Ad> ad,
                                    std::optional<kitsvc::AdError> error, PaidEvent& paidEvent,
                                    const FullScreenEvents& events) {
    // A missing advertisement counts as a failure even when no error came with it; the logged
    // message is then empty.
    if (!ad || error) {
        OnLoadFailed(format, error ? error->GetMessage() : std::string());
        return;
    }
    // Stored, and the load ended, before the loaded event: a listener that asks whether one is
    // ready sees the new advertisement, and a Load it makes is not dropped as a duplicate.
    stored = std::move(ad);
    TrackRevenue(format);
    EndLoad(format);
    format.loadedEvent->Invoke();
    QvLog::Log(TAG, format.loadedLog);
    RemoveRequestFailTime(format.type);
    Subscribe(format, stored, paidEvent, events);
}

template <class Ad, class PaidEvent>
void AdsHandler::Subscribe(FormatLoad& format, const std::shared_ptr<Ad>& ad, PaidEvent& paidEvent,
                           const FullScreenEvents& events) {
    eng::Ref<AdsHandler> self = this;
    // The callback is owned by the advertisement itself, so a shared pointer in it would form a
    // cycle and keep the advertisement alive for good.
    std::weak_ptr<Ad> weak = ad;
    ad->OnAdPaid = [self, weak, &paidEvent](const AdValue& value) {
        // paidEvent is a reference to a member of the handler, so it may be touched only after the
        // Ref has resolved. The same holds for format in the callbacks below.
        if (self.Get()) paidEvent.Invoke(value, weak.lock());
    };
    ad->OnAdFullScreenContentOpened = [self, events] {
        // On other installations the opening raises no shown event and sends no report.
        if (!self.Get() || !IsStoreInstall()) return;
        // The flag sets the order of report and shown event for each format; exactly one of the
        // two calls to ReportShown runs.
        if (events.reportBeforeShownEvent) ReportShown(events.shownPlacement, events.shownType);
        events.shownEvent->Invoke();
        if (!events.reportBeforeShownEvent) ReportShown(events.shownPlacement, events.shownType);
        QvLog::Log(TAG, events.shownLog);
    };
    ad->OnAdFullScreenContentFailed = [self, events, &format](const kitsvc::AdError&) {
        // Formats without a failure event only log here and start no load of their own.
        if (!events.failedToShowEvent) {
            // The old advertisement stays until the next load is asked for.
            QvLog::Log(TAG, events.failedToShowLog);
            return;
        }
        AdsHandler* h = self.Get();
        if (!h) return;
        events.failedToShowEvent->Invoke();
        h->Load(format);
    };
    ad->OnAdFullScreenContentClosed = [self, events, &format] {
        AdsHandler* h = self.Get();
        if (!h) return;
        events.closeEvent->Invoke();
        QvLog::Log(TAG, events.closedLog);
        // Prepares the next advertisement as soon as this one closes; the closed one is destroyed
        // when the new request is sent.
        h->Load(format);
    };
}

// ---- interstitial ----

void AdsHandler::LoadInterAD() { Load(CoLoadInter); }

void AdsHandler::SendInterRequest() {
    // The old advertisement goes before the request is made, so the interstitial reads as not
    // ready until the answer arrives.
    if (interAd) {
        interAd->Destroy();
        interAd.reset();
    }
    eng::Ref<AdsHandler> self = this;
    Network().LoadInterstitial(interId, kitsvc::AdRequest{},
                               [self](std::shared_ptr<kitsvc::InterstitialAd> ad, std::optional<kitsvc::AdError> e) {
                                   // If the handler is gone when the answer comes, the
                                   // advertisement is dropped with the callback's arguments.
                                   if (AdsHandler* h = self.Get())
                                       h->OnFullScreenLoaded(h->CoLoadInter, h->interAd, std::move(ad), std::move(e),
                                                             h->OnInterPaidEvent, h->interShow);
                               });
}

bool AdsHandler::IsInterstitialADReady() const { return interAd && interAd->CanShowAd(); }

void AdsHandler::ShowInterstitialAD() {
    // When nothing can be shown, the call turns into a load request and nothing appears later by
    // itself; a load already under way makes it do nothing.
    if (IsInterstitialADReady())
        interAd->Show();
    else
        LoadInterAD();
}

// ---- rewarded ----

void AdsHandler::LoadRewardAD() { Load(CoLoadReward); }

void AdsHandler::SendRewardRequest() {
    if (rewardedAd) {
        rewardedAd->Destroy();
        rewardedAd.reset();
    }
    eng::Ref<AdsHandler> self = this;
    Network().LoadRewarded(rewardId, kitsvc::AdRequest{},
                           [self](std::shared_ptr<kitsvc::RewardedAd> ad, std::optional<kitsvc::AdError> e) {
                               if (AdsHandler* h = self.Get())
                                   h->OnFullScreenLoaded(h->CoLoadReward, h->rewardedAd, std::move(ad), std::move(e),
                                                         h->OnRVPaidEvent, h->rewardShow);
                           });
}

bool AdsHandler::IsRewardADReady() const { return rewardedAd && rewardedAd->CanShowAd(); }

void AdsHandler::ShowRewardAD() {
    // Starts a load and ends without a reward or failure event, so a caller waiting for either
    // should test readiness first.
    if (!IsRewardADReady()) {
        LoadRewardAD();
        return;
    }
    eng::Ref<AdsHandler> self = this;
    // The reward arrives through its own callback, apart from the closing event, and listeners
    // have to handle the two separately.
    rewardedAd->Show([self](const kitsvc::AdReward&) {
        AdsHandler* h = self.Get();
        if (!h) return;
        h->OnRVRewardUserEvent.Invoke();
        QvLog::Log(TAG, "OnRewardedAdReceivedRewardEvent");
    });
}

// ---- banner ----

void AdsHandler::LoadBenner() { Load(CoLoadBanner); }

void AdsHandler::SendBannerRequest() {
    // The view is built once and reused for later loads. The loaded flag drops before each request
    // and returns in OnBannerLoaded.
    if (!bannerAD) CreateBannerView();
    isBannerLoad = false;
    bannerAD->LoadAd(kitsvc::AdRequest{});
}

void AdsHandler::CreateBannerView() {
    // Does nothing when called from SendBannerRequest, where the view is already null; it covers a
    // call made while an older view exists.
    DestroyBanner();
    bannerAD = Network().CreateBanner(bannerId, kitsvc::AdPosition::Bottom);
    // Revenue is tracked when the view is created, not at each load as for the full-screen
    // formats.
    TrackRevenue(CoLoadBanner);
    eng::Ref<AdsHandler> self = this;
    // Weak for the same reason as in Subscribe: the view owns the callback.
    std::weak_ptr<kitsvc::BannerView> weak = bannerAD;
    bannerAD->OnAdPaid = [self, weak](const AdValue& value) {
        AdsHandler* h = self.Get();
        if (!h) return;
        h->OnBannerPaidEvent.Invoke(value, weak.lock());
        AnalyticsManager::TrackAdEvent(kitsvc::AdAction::Show, kitsvc::AdEventType::Banner, SDK_NAME(),
                                       "ad_Total_Banner_Showed");
        QvLog::Log(TAG, "OnBannerAdShow event");
    };
    bannerAD->OnBannerAdLoaded = [self] {
        if (AdsHandler* h = self.Get()) h->OnBannerLoaded();
    };
    bannerAD->OnBannerAdLoadFailed = [self](const kitsvc::AdError& error) {
        if (AdsHandler* h = self.Get()) h->OnLoadFailed(h->CoLoadBanner, error.GetMessage());
    };
    // For a banner, full-screen content opening is treated as a click on it.
    bannerAD->OnAdFullScreenContentOpened = [self] {
        AdsHandler* h = self.Get();
        if (!h) return;
        QvLog::Log(TAG, "OnBannerAdOpened");
        h->OnBannerClickEvent.Invoke();
    };
    bannerAD->OnAdFullScreenContentClosed = [self] {
        AdsHandler* h = self.Get();
        if (!h) return;
        QvLog::Log(TAG, "OnBannerAdClosed");
        // Cleared before the close event, so its listeners see the banner as not loaded; the
        // reload follows after them.
        h->isBannerLoad = false;
        h->OnBannerCloseEvent.Invoke();
        h->LoadBenner();
    };
}

void AdsHandler::OnBannerLoaded() {
    isBannerLoad = true;
    // The first load also counts as showing, which completes a ShowBanner made before anything was
    // loaded. A reload while the banner is shown raises only the load event.
    if (!isBannerShow) {
        isBannerShow = true;
        QvLog::Log(TAG, "bannerAD show");
        OnBannerShownEvent.Invoke();
    }
    OnBannerLoadEvent.Invoke();
    QvLog::Log(TAG, "OnBannerAdLoadedEvent");
}

void AdsHandler::ShowBanner() {
    if (isBannerShow) return;
    // With no loaded view the call only starts a load and the shown event waits for
    // OnBannerLoaded. With a hidden but loaded view it shows at once, without a new request.
    if (!isBannerLoad || !bannerAD) {
        // It becomes visible when it has loaded.
        isBannerShow = false;
        LoadBenner();
        return;
    }
    bannerAD->Show();
    isBannerShow = true;
    QvLog::Log(TAG, "bannerAD show");
    OnBannerShownEvent.Invoke();
}

void AdsHandler::HideBanner() {
    if (bannerAD) bannerAD->Hide();
    // The view and its loaded flag are kept, which is what lets the next ShowBanner skip loading.
    // The hide event is raised even if no banner exists.
    isBannerShow = false;
    OnBannerAdHideEvent.Invoke();
}

void AdsHandler::DestroyBanner() {
    if (!bannerAD) return;
    bannerAD->Destroy();
    bannerAD.reset();
}

// Until a view exists the height is given as 50, the same value AdManager returns when there is no
// handler.
float AdsHandler::GetBannerHeigh() const { return bannerAD ? bannerAD->GetHeightInPixels() : 50.f; }

}  // namespace Quorrel::Bundles::Internal
