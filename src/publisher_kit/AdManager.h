// The one object the game asks for advertisements: interstitial pacing, shown counts and their
// milestones, and the rewarded path with its delayed reward callback.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "frame/SingletonMonoBehavior.h"

namespace Quorrel {

class AdManager : public ::SingletonMonoBehavior<AdManager> {
public:
    static constexpr const char* CLASS_NAME = "AdManager";
    static constexpr const char* TAG = "[AdManager]";
    static constexpr const char* REWARD_AD_COUNT = "PLAYER_AD_COUNT";
    static constexpr const char* INTERSTITIAL_AD_COUNT = "PLAYER_INTERSTITIAL_AD_COUNT";
    static constexpr const char* AD_IS_FIRST_OPEN = "AD_IS_FIRST_OPEN";
    static constexpr const char* REMOVE_AD_KEY = "REMOVE_NO_KEY";
    static constexpr float delayRewardTime = 0.1f;
    static inline const std::vector<int> adCountList{1, 5, 10, 15, 20};

    using CallBack = std::function<void()>;

    // Called once by the kit's start-up when consent is settled.
    void Init();
    bool IsInitialized() const { return initialized; }

    bool IsInterstitialADReady() const;
    bool IsInterstitialCanShow() const;
    void ShowInterstitialAD();
    void ResetInterTime();
    void RemoveAds();

    bool IsRewardADReady() const;
    // Does nothing when no rewarded advertisement is ready: callers check first.
    void ShowRewardAD(std::string_view adName, CallBack doneCallBack, CallBack failedCallBack = {});
    // The delayed reward callback, without counting a payout.
    void OnRewardDoneCallBack();

    bool IsBannerADReady() const;
    void ShowBannerAD();
    void HideBannerAD();
    void DestoryannerAD();
    float GetBannerHeigh() const;

    int RewardAdCount() const { return m_rewardAdCount; }
    void SetRewardAdCount(int value);
    int InterstitialAdCount() const { return m_intertitialAdCount; }
    void SetInterstitialAdCount(int value);
    bool IsFirstOpen() const { return m_isFirstOpen; }
    void SetIsFirstOpen(bool value);
    bool IsRemoveAD() const { return m_isRemoveAD; }
    void SetIsRemoveAD(bool value);
    bool IsPlayingAD() const { return isPlayingAD; }
    void SetIsPlayingAD(bool value) { isPlayingAD = value; }

    // Pacing state, read by tests and the debug overlay.
    float CurInterTime() const { return curInterTime; }
    float InterIntervalTime() const { return interIntervalTime; }
    float CutdownOpenTime() const { return cutdownOpenTime; }
    bool IsReadyInterTime() const { return isReadyInterTime; }
    const std::optional<std::string>& AdName() const { return adName_; }

    void Update() override;
    void OnDestroy() override;

private:
    bool LoaderReady() const;
    void OnInterClose();
    void OnRVClose();
    void OnRVRewardUser();
    void OnRVFailedToShow();
    void ReportCount(const char* kind, int count);
    eng::Routine DelayedReward();
    void Unsubscribe();

    float curInterTime = 0.f;
    float interIntervalTime = 0.f;
    float cutdownOpenTime = 0.f;
    bool isReadyInterTime = false;
    std::optional<std::string> adName_;
    CallBack rewardDoneCallBack;
    CallBack rewardFailedCallBack;
    int m_rewardAdCount = 0;
    int m_intertitialAdCount = 0;
    bool m_isFirstOpen = true;
    bool m_isRemoveAD = false;
    bool isPlayingAD = false;
    bool initialized = false;
    struct Subscription {
        int interClose = 0, rvClose = 0, rvReward = 0, rvFailed = 0;
    } subs;
};

}  // namespace Quorrel
