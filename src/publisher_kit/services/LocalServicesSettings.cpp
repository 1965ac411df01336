/*
 * Turns a JSON record into the settings of the local services, starting from the defaults in the
 * structs and replacing only what the record supplies. Load fetches the record as a resource and
 * hands it to FromJson, which reads it section by section. Small helpers keep rates within 0 to 1
 * and durations at zero or above, so the services need not check them again.
 */
#include "publisher_kit/services/LocalServicesSettings.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"

namespace Quorrel::Bundles::Internal::kitsvc {
namespace {

// A chance outside the range is clamped, not refused: 1.7 becomes 1 and -0.2 becomes 0.
float Rate(const eng::Json& obj, const char* key, float fallback) {
    return std::clamp(eng::json::Get<float>(obj, key, fallback), 0.f, 1.f);
}

float Seconds(const eng::Json& obj, const char* key, float fallback) {
    return std::max(0.f, eng::json::Get<float>(obj, key, fallback));
}

// `d` arrives as a copy holding the fallbacks, so a missing section returns them unchanged and a
// partial one overrides only its own keys.
AdFormatSettings ReadFormat(const eng::Json& obj, AdFormatSettings d) {
    if (!obj.is_object()) return d;
    d.loadSeconds = Seconds(obj, "loadSeconds", d.loadSeconds);
    d.fillRate = Rate(obj, "fillRate", d.fillRate);
    d.failureRate = Rate(obj, "failureRate", d.failureRate);
    d.valueMicros = std::max<std::int64_t>(0, eng::json::Get<std::int64_t>(obj, "valueMicros", d.valueMicros));
    return d;
}

const eng::Json& Child(const eng::Json& obj, const char* key) {
    // The shared null value lets callers hold a reference even when the key is absent; it fails
    // their is_object test and the defaults stay. Otherwise the reference points into `obj`, which
    // must stay alive.
    static const eng::Json none;
    if (!obj.is_object()) return none;
    auto it = obj.find(key);
    return it == obj.end() ? none : *it;
}

}  // namespace

LocalServicesSettings LocalServicesSettings::FromJson(const eng::Json& data) {
    LocalServicesSettings s;
    const eng::Json& ads = Child(data, "adNetwork");
    if (ads.is_object()) {
        s.ads.name = eng::json::Get<std::string>(ads, "name", s.ads.name);
        s.ads.initSeconds = Seconds(ads, "initSeconds", s.ads.initSeconds);
        // Shared values first, then the per-format overrides.
        AdFormatSettings shared = ReadFormat(ads, AdFormatSettings{});
        s.ads.interstitial = ReadFormat(Child(ads, "interstitial"), shared);
        s.ads.rewarded = ReadFormat(Child(ads, "rewarded"), shared);
        s.ads.banner = ReadFormat(Child(ads, "banner"), shared);
        s.ads.showFailureRate = Rate(ads, "showFailureRate", s.ads.showFailureRate);
        s.ads.interstitialSeconds = Seconds(ads, "interstitialSeconds", s.ads.interstitialSeconds);
        s.ads.rewardedSeconds = Seconds(ads, "rewardedSeconds", s.ads.rewardedSeconds);
        // Read without Seconds, since a negative value has a meaning here: the screen does not
        // close by itself.
        s.ads.closeAfterSeconds = eng::json::Get<float>(ads, "closeAfterSeconds", s.ads.closeAfterSeconds);
        s.ads.rewardLateSeconds = Seconds(ads, "rewardLateSeconds", s.ads.rewardLateSeconds);
        // Seconds serves only for its lower bound of zero; the value is in pixels.
        s.ads.bannerHeightPx = Seconds(ads, "bannerHeightPx", s.ads.bannerHeightPx);
    }
    const eng::Json& consent = Child(data, "consent");
    if (consent.is_object()) {
        s.consent.offline = eng::json::Get<bool>(consent, "offline", s.consent.offline);
        s.consent.formRequired = eng::json::Get<bool>(consent, "formRequired", s.consent.formRequired);
        s.consent.updateSeconds = Seconds(consent, "updateSeconds", s.consent.updateSeconds);
        std::string answer = eng::json::Get<std::string>(consent, "formAnswer", s.consent.formAnswer);
        // An unknown word keeps the default answer, so the consent service only has to tell these
        // three apart.
        if (answer == "consent" || answer == "decline" || answer == "none") s.consent.formAnswer = answer;
        s.consent.formAnswerSeconds = Seconds(consent, "formAnswerSeconds", s.consent.formAnswerSeconds);
    }
    s.installerName = eng::json::Get<std::string>(data, "installerName", s.installerName);
    s.crashReceiver = eng::json::Get<std::string>(data, "crashReceiver", s.crashReceiver);
    s.socialInitSeconds = Seconds(data, "socialInitSeconds", s.socialInitSeconds);
    return s;
}

LocalServicesSettings LocalServicesSettings::Load() {
    auto asset = eng::Resources::Load<eng::JsonAsset>(RESOURCE_PATH, eng::ResourceKind::Settings);
    if (!asset) return LocalServicesSettings{};
    return FromJson(asset->Data());
}

}  // namespace Quorrel::Bundles::Internal::kitsvc
