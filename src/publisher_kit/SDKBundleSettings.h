// The kit's settings record "SDKBundle/Settings": switches, pacing times, identifiers and credentials.
#pragma once

#include <optional>
#include <string>

#include "engine/core/JsonFwd.h"
#include "engine/core/Math.h"

namespace Quorrel::Bundles::Internal {

// Credentials (keys, secrets, tokens) have no built-in values: the deployment's record provides them.
// They are handed to the services that need them and never logged or shown.
struct SDKBundleSettings {
    bool enableFPS = false;
    std::string gameAnalyticsAndroidGameKey;
    std::string gameAnalyticsAndroidSecretKey;
    std::string gameAnalyticsIosGameKey;
    std::string gameAnalyticsIosSecretKey;
    std::string facebookAppId;
    std::string clientToken;
    bool enableOpenIntervalTime = true;
    float firstOpenInterstitialIntervalTime = 180.f;
    float OpenInterstitialIntervalTime = 60.f;
    float interstitialIntervalTime = 10.f;
    std::string maxSDKKey;
    bool enableMaxAdReview = false;
    bool enableDevMode = false;
    bool enableBanner = false;
    bool enableIOSBanner = false;
    std::string androidAdmobAppID;
    std::string androidRewardAdUnitID;
    std::string androidInterstitialAdUnitID;
    std::string androidBannerAdUnitID;
    std::string iOSAdmobAppID;
    std::string iOSRewardAdUnitID;
    std::string iOSInterstitialAdUnitID;
    std::string iOSBannerAdUnitID;
    eng::Vec4 bannerBGColor{1.f, 1.f, 1.f, 1.f};
    std::string SingularAPIkey;
    std::string SingularSecretkey;
    std::string EditorIdfa;

    static constexpr const char* SETTING_RESOURCES_PATH = "SDKBundle/Settings";

    // None when the data is not a record; a field of the wrong type keeps its default, with a warning
    // that names the field (never its value).
    static std::optional<SDKBundleSettings> FromJson(const eng::Json& data);
    // None when the resource is missing or unreadable.
    static std::optional<SDKBundleSettings> Load();
    eng::Json ToJson() const;
};

// A second record that nothing reads.
struct VideoSetting {
    bool ShowVideo = true;
};

}  // namespace Quorrel::Bundles::Internal
