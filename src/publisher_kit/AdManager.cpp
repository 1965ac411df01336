/*
 * Decides when an interstitial may appear, counts what was shown and carries the callbacks of a
 * rewarded advertisement from request to payout. Loading and showing belong to AdsHandler, whose
 * events come back here through the subscriptions made in Init. Update runs two clocks, an opening
 * countdown and then the regular interval, and sets a ready flag that showing or closing an
 * advertisement clears. Counts and flags are written to the local save as they change. Init has to
 * run first, since it loads the saved values and attaches the events.
 */
#include "publisher_kit/AdManager.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/save/LocalSave.h"
#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "publisher_kit/AdsHandler.h"
#include "publisher_kit/QvLog.h"
#include "publisher_kit/SDKBundle.h"

namespace Quorrel {
namespace {

using Bundles::Internal::AdsHandler;
using Bundles::Internal::QvLog;
using Bundles::Internal::SDKBundle;
namespace kitsvc = Bundles::Internal::kitsvc;

// Booleans are stored as 1 and -1.
int StoredBool(bool value) { return value ? 1 : -1; }

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

}  // namespace

void AdManager::Init() {
    eng::DontDestroyOnLoad(gameObject());
    m_rewardAdCount = LocalSave::GetIntIn(REWARD_AD_COUNT, 0, 0, INT32_MAX);
    m_intertitialAdCount = LocalSave::GetIntIn(INTERSTITIAL_AD_COUNT, 0, 0, INT32_MAX);
    // Only a stored 1 means removed; a missing key and the stored -1 both leave advertisements on.
    m_isRemoveAD = LocalSave::GetInt(REMOVE_AD_KEY, -1) == 1;
    SetIsFirstOpen(LocalSave::GetInt(AD_IS_FIRST_OPEN, 1) == 1);

    if (SDKBundle::IsEnableOpenIntervalTime()) {
        // The flag picks the period, so it is read before being cleared below. A save without the
        // key counts as a first opening. When the opening interval is switched off, this branch is
        // skipped and the flag keeps its stored value.
        float period = m_isFirstOpen ? SDKBundle::GetFirstOpenInterIntervalTime() : SDKBundle::GetOpenInterIntervalTime();
        interIntervalTime = period;
        // After a 60-second opening, curInterTime already stands at 60. Update then swaps in the
        // regular interval, and if that is 40 the interstitial becomes ready in the same frame.
        cutdownOpenTime = period;
        SetIsFirstOpen(false);
        // Written through at once: a crash during the first minutes must not make the next start "first" again.
        LocalSave::SaveAll();
    } else {
        interIntervalTime = SDKBundle::GetInterIntervalTime();
    }
    // The interval counts as elapsed once the start period is over.
    curInterTime = interIntervalTime;

    // Without a current scene only the pacing values are set: no handler is fetched, no event is
    // attached and IsInitialized stays false.
    if (!eng::Scene::Current()) return;
    AdsHandler* handler = &AdsHandler::Instance();
    // Drops the listeners of an earlier Init; otherwise a second call would leave two of each, and
    // one reward would be counted twice.
    Unsubscribe();
    // The handler's events can outlive this object, so the listeners hold a Ref and do nothing
    // once it no longer resolves.
    eng::Ref<AdManager> self = this;
    auto call = [self](void (AdManager::*fn)()) {
        return [self, fn] {
            if (AdManager* m = self.Get()) (m->*fn)();
        };
    };
    subs.interClose = handler->OnInterCloseEvent.Add(call(&AdManager::OnInterClose));
    subs.rvClose = handler->OnRVCloseEvent.Add(call(&AdManager::OnRVClose));
    subs.rvReward = handler->OnRVRewardUserEvent.Add(call(&AdManager::OnRVRewardUser));
    subs.rvFailed = handler->OnRVFailedToShowEvent.Add(call(&AdManager::OnRVFailedToShow));
    initialized = true;
    // Comes after the subscriptions, so nothing the handler raises while starting is missed.
    handler->Init();
}

void AdManager::Unsubscribe() {
    AdsHandler* handler = AdsHandler::Existing();
    // Existing is used instead of Instance because there is nothing to detach from when no handler
    // is there. An id of 0 marks a slot that was never subscribed, and clearing subs makes a
    // repeated call remove nothing.
    if (!handler) return;
    if (subs.interClose) handler->OnInterCloseEvent.Remove(subs.interClose);
    if (subs.rvClose) handler->OnRVCloseEvent.Remove(subs.rvClose);
    if (subs.rvReward) handler->OnRVRewardUserEvent.Remove(subs.rvReward);
    if (subs.rvFailed) handler->OnRVFailedToShowEvent.Remove(subs.rvFailed);
    subs = {};
}

void AdManager::OnDestroy() { Unsubscribe(); }

bool AdManager::LoaderReady() const {
    AdsHandler* handler = AdsHandler::Existing();
    return handler && handler->IsInitSuccess();
}

void AdManager::Update() {
    // The clocks stand still until the handler has initialised, after advertisements are removed,
    // and while an interstitial is already due.
    if (!LoaderReady() || m_isRemoveAD || isReadyInterTime) return;
    float dt = eng::Time::deltaTime();
    if (cutdownOpenTime > 0.f) {
        cutdownOpenTime -= dt;
        // The frame that ends the countdown falls through and adds its whole time to the regular
        // clock. With 0.01 s left and a frame of 0.03 s, curInterTime grows by 0.03.
        if (cutdownOpenTime > 0.f) return;
        cutdownOpenTime = 0.f;
        interIntervalTime = SDKBundle::GetInterIntervalTime();
    }
    curInterTime += dt;
    if (curInterTime >= interIntervalTime) {
        curInterTime = 0.f;
        // The flag latches: it stays set until ResetInterTime, however long the game waits before
        // asking for an interstitial.
        isReadyInterTime = true;
    }
}

bool AdManager::IsInterstitialADReady() const {
    AdsHandler* handler = AdsHandler::Existing();
    return handler && handler->IsInterstitialADReady();
}

bool AdManager::IsInterstitialCanShow() const {
    return cutdownOpenTime <= 0.f && !m_isRemoveAD && isReadyInterTime && IsInterstitialADReady();
}

void AdManager::ShowInterstitialAD() {
    // The same conditions as IsInterstitialCanShow, tested one by one so that the log can tell
    // which of them stopped the show.
    if (cutdownOpenTime > 0.f) {
        QvLog::Log(TAG, "Skip Inter, CutDown Open Time");
        return;
    }
    if (m_isRemoveAD || !isReadyInterTime) {
        QvLog::Log(TAG, fmt::format("Skip Inter, IsRemoveAD_{0}:InterTime_{1}", TrueFalse(m_isRemoveAD),
                                    TrueFalse(isReadyInterTime)));
        return;
    }
    if (!IsInterstitialADReady()) return;  // the loader keeps loading on its own
    AdsHandler::Existing()->ShowInterstitialAD();
    // Counted when the show is requested, not when the screen opens. The saturating add holds the
    // count at its largest value instead of overflowing to a negative one.
    SetInterstitialAdCount(eng::AddSaturated(m_intertitialAdCount, 1));
    ResetInterTime();
    isPlayingAD = true;
}

void AdManager::ResetInterTime() {
    curInterTime = 0.f;
    isReadyInterTime = false;
}

void AdManager::RemoveAds() {
    SetIsRemoveAD(true);
    QvLog::Log(TAG, "Remove Inter AD Success!");
}

bool AdManager::IsRewardADReady() const {
    // With advertisements removed this answers true even if no handler exists, so ShowRewardAD
    // gets past its first check.
    if (m_isRemoveAD) return true;
    AdsHandler* handler = AdsHandler::Existing();
    return handler && handler->IsRewardADReady();
}

void AdManager::ShowRewardAD(std::string_view adName, CallBack doneCallBack, CallBack failedCallBack) {
    if (!IsRewardADReady()) return;
    adName_ = std::string(adName);
    // One pair of callbacks is held at a time, so a second request before the payout replaces the
    // first pair. When the check above returns early, neither callback is stored or called.
    rewardDoneCallBack = std::move(doneCallBack);
    rewardFailedCallBack = std::move(failedCallBack);
    SDKBundle::TrackCustomEvent("ad_aa_Total_Event", std::vector<kitsvc::EventValue>{
                                                         "ad_aa_Reward_Showed:ad_" + std::string(adName) + "_Reward_Showed"});
    // With advertisements removed there may be nothing loaded: the loader then loads, and no reward comes.
    if (AdsHandler* handler = AdsHandler::Existing()) handler->ShowRewardAD();
    isPlayingAD = true;
}

void AdManager::OnInterClose() {
    isPlayingAD = false;
    // Restarts the interval at closing, so time spent watching does not count towards the next
    // interstitial.
    ResetInterTime();
}

void AdManager::OnRVClose() { isPlayingAD = false; }

void AdManager::OnRVRewardUser() {
    // The count rises at once, while the game's callback waits for the delayed routine.
    SetRewardAdCount(eng::AddSaturated(m_rewardAdCount, 1));
    adName_.reset();
    eng::Engine::Routines().Start(this, DelayedReward(), "DelayedReward");
}

void AdManager::OnRewardDoneCallBack() { eng::Engine::Routines().Start(this, DelayedReward(), "DelayedReward"); }

eng::Routine AdManager::DelayedReward() {
    // Lets the advertisement's own screen close before the game grants the reward.
    co_await eng::WaitSeconds{delayRewardTime};
    // Moved out and cleared before the call, because the callback may request another rewarded
    // advertisement and a later clear would wipe its new callback. It also means that two
    // overlapping routines pay out once.
    CallBack done = std::move(rewardDoneCallBack);
    rewardDoneCallBack = {};
    if (done) done();
    // Restarts the interval after the reward, so an interstitial does not follow straight on it.
    ResetInterTime();
}

void AdManager::OnRVFailedToShow() {
    // Nothing is on screen after a failed show; no close will follow to say so.
    isPlayingAD = false;
    // Cleared before the call for the same reason as in DelayedReward: the callback may start a
    // new request.
    CallBack failed = std::move(rewardFailedCallBack);
    rewardFailedCallBack = {};
    if (failed) failed();
}

bool AdManager::IsBannerADReady() const {
    AdsHandler* handler = AdsHandler::Existing();
    return handler && handler->IsBannerLoad();
}

void AdManager::ShowBannerAD() {
    if (AdsHandler* handler = AdsHandler::Existing()) handler->ShowBanner();
}

void AdManager::HideBannerAD() {
    if (AdsHandler* handler = AdsHandler::Existing()) handler->HideBanner();
}

void AdManager::DestoryannerAD() {
    if (AdsHandler* handler = AdsHandler::Existing()) handler->DestroyBanner();
}

float AdManager::GetBannerHeigh() const {
    AdsHandler* handler = AdsHandler::Existing();
    return handler ? handler->GetBannerHeigh() : 50.f;
}

void AdManager::ReportCount(const char* kind, int count) {
    // Only exact matches report: a count of 5 sends "ad_Reward_Count_5" and 6 sends nothing.
    // Counting up by one meets each milestone, but setting the count from 4 straight to 7 passes
    // over 5.
    if (std::find(adCountList.begin(), adCountList.end(), count) == adCountList.end()) return;
    std::string name = fmt::format("ad_{0}_Count_{1}", kind, count);
    SDKBundle::TrackFirebaseCustomEvent(name);
    SDKBundle::TrackSingularCustomEvent(name);
}

void AdManager::SetRewardAdCount(int value) {
    m_rewardAdCount = value;
    LocalSave::SetInt(REWARD_AD_COUNT, value);
    ReportCount("Reward", value);
}

void AdManager::SetInterstitialAdCount(int value) {
    m_intertitialAdCount = value;
    LocalSave::SetInt(INTERSTITIAL_AD_COUNT, value);
    ReportCount("Interstitial", value);
}

void AdManager::SetIsFirstOpen(bool value) {
    m_isFirstOpen = value;
    // Stored as 1 or -1, which is what Init compares against when it reads the key back.
    LocalSave::SetInt(AD_IS_FIRST_OPEN, StoredBool(value));
}

void AdManager::SetIsRemoveAD(bool value) {
    m_isRemoveAD = value;
    LocalSave::SetInt(REMOVE_AD_KEY, StoredBool(value));
}

}  // namespace Quorrel
