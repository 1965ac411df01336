// Settings of the local stand-in services (ad network, consent, plugins), read from "SDKBundle/LocalServices".
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/JsonFwd.h"

namespace Quorrel::Bundles::Internal::kitsvc {

struct AdFormatSettings {
    float loadSeconds = 0.5f;  // time from request to answer
    float fillRate = 1.f;      // chance that an answered request carries an advertisement
    float failureRate = 0.f;   // chance that a request fails outright (no network)
    std::int64_t valueMicros = 10000;  // revenue reported per impression
};

struct LocalAdSettings {
    std::string name = "LocalAds";
    float initSeconds = 0.2f;
    AdFormatSettings interstitial;
    AdFormatSettings rewarded;
    AdFormatSettings banner;
    float showFailureRate = 0.f;     // chance that a loaded full-screen advertisement fails to show
    float interstitialSeconds = 3.f;  // countdown on an interstitial's screen
    float rewardedSeconds = 5.f;      // a rewarded one pays only once this has run out
    // The screen closes by itself this long after its countdown; negative: only the close action does.
    float closeAfterSeconds = 0.5f;
    // A platform's reward callback may come late, even after the screen closed: this long after the
    // countdown (0: at once).
    float rewardLateSeconds = 0.f;
    float bannerHeightPx = 150.f;
};

struct LocalConsentSettings {
    bool offline = false;       // the consent-information update fails as without a network
    bool formRequired = true;   // the player's region asks for a consent form on the first run
    float updateSeconds = 0.3f;
    // What the form answers by itself when no one answers it: "consent", "decline" or "none" (wait).
    std::string formAnswer = "consent";
    float formAnswerSeconds = 1.f;
};

struct LocalServicesSettings {
    LocalAdSettings ads;
    LocalConsentSettings consent;
    std::string installerName;  // what the install-source plugin reports; the store's name means a store install
    std::string crashReceiver = "QvSDKBundle";  // scene object the crash handler reports to
    float socialInitSeconds = 0.5f;

    static constexpr const char* RESOURCE_PATH = "SDKBundle/LocalServices";
    // Defaults for anything missing or out of range; a missing record gives all defaults.
    static LocalServicesSettings FromJson(const eng::Json& data);
    static LocalServicesSettings Load();
};

}  // namespace Quorrel::Bundles::Internal::kitsvc
