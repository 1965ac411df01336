/*
 * Converts the kit's settings record between JSON and a struct. Load fetches the resource and
 * hands its data to FromJson, which starts from a default record and overwrites the fields it can
 * read. Both directions walk the VisitFields table, which picks a Read or Write overload by field
 * type, so a field of a new type needs one of each.
 */
#include "publisher_kit/SDKBundleSettings.h"

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Resources.h"

namespace Quorrel::Bundles::Internal {
namespace {

// Reads and writes every field through one table so the two directions cannot drift apart.
template <class Visitor>
void VisitFields(SDKBundleSettings& s, Visitor&& v) {
    // The strings are the JSON keys. Renaming one makes stored values under the old key go unread,
    // and the field then keeps its default without a warning.
    v("enableFPS", s.enableFPS);
    v("gameAnalyticsAndroidGameKey", s.gameAnalyticsAndroidGameKey);
    v("gameAnalyticsAndroidSecretKey", s.gameAnalyticsAndroidSecretKey);
    v("gameAnalyticsIosGameKey", s.gameAnalyticsIosGameKey);
    v("gameAnalyticsIosSecretKey", s.gameAnalyticsIosSecretKey);
    v("facebookAppId", s.facebookAppId);
    v("clientToken", s.clientToken);
    v("enableOpenIntervalTime", s.enableOpenIntervalTime);
    v("firstOpenInterstitialIntervalTime", s.firstOpenInterstitialIntervalTime);
    // Keys are matched by exact case, so the capital O has to stay as the stored data has it.
    v("OpenInterstitialIntervalTime", s.OpenInterstitialIntervalTime);
    v("interstitialIntervalTime", s.interstitialIntervalTime);
    v("maxSDKKey", s.maxSDKKey);
    v("enableMaxAdReview", s.enableMaxAdReview);
    v("enableDevMode", s.enableDevMode);
    v("enableBanner", s.enableBanner);
    v("enableIOSBanner", s.enableIOSBanner);
    v("androidAdmobAppID", s.androidAdmobAppID);
    v("androidRewardAdUnitID", s.androidRewardAdUnitID);
    v("androidInterstitialAdUnitID", s.androidInterstitialAdUnitID);
    v("androidBannerAdUnitID", s.androidBannerAdUnitID);
    v("iOSAdmobAppID", s.iOSAdmobAppID);
    v("iOSRewardAdUnitID", s.iOSRewardAdUnitID);
    v("iOSInterstitialAdUnitID", s.iOSInterstitialAdUnitID);
    v("iOSBannerAdUnitID", s.iOSBannerAdUnitID);
    v("bannerBGColor", s.bannerBGColor);
    v("SingularAPIkey", s.SingularAPIkey);
    v("SingularSecretkey", s.SingularSecretkey);
    v("EditorIdfa", s.EditorIdfa);
}

bool Read(const eng::Json& j, bool& out) {
    // Strict on purpose of type: a 1 or "true" is refused, not converted.
    if (!j.is_boolean()) return false;
    out = j.get<bool>();
    return true;
}

bool Read(const eng::Json& j, float& out) {
    // Whole numbers pass too, so 30 reads as 30.0.
    if (!j.is_number()) return false;
    out = j.get<float>();
    return true;
}

bool Read(const eng::Json& j, std::string& out) {
    // An ID written without quotes is a number in JSON and is refused, which leaves the default in
    // place.
    if (!j.is_string()) return false;
    out = j.get<std::string>();
    return true;
}

bool Read(const eng::Json& j, eng::Vec4& out) {
    // The record's own form {"r","g","b","a"}, or what colours look like elsewhere in the data.
    if (j.is_object()) {
        // Works on a copy so that a bad component leaves out untouched: {"r": 1, "g": "x"} returns
        // false with r unchanged. A missing key keeps that component's current value.
        eng::Vec4 c = out;
        const char* keys[] = {"r", "g", "b", "a"};
        for (int i = 0; i < 4; ++i) {
            auto it = j.find(keys[i]);
            if (it == j.end()) continue;
            if (!it->is_number()) return false;
            c[i] = it->get<float>();
        }
        out = c;
        return true;
    }
    if (!j.is_array() && !j.is_string()) return false;
    out = eng::json::ReadColor(j, out);
    return true;
}

eng::Json Write(bool v) { return v; }
eng::Json Write(float v) { return v; }
eng::Json Write(const std::string& v) { return v; }
// Writes the object form that Read accepts, so a colour survives a round trip.
eng::Json Write(const eng::Vec4& c) { return {{"r", c.r}, {"g", c.g}, {"b", c.b}, {"a", c.a}}; }

}  // namespace

std::optional<SDKBundleSettings> SDKBundleSettings::FromJson(const eng::Json& data) {
    // Data that is not an object gives no record at all, whereas an empty object gives a record
    // full of defaults.
    if (!data.is_object()) return std::nullopt;
    SDKBundleSettings s;
    VisitFields(s, [&](const char* name, auto& field) {
        auto it = data.find(name);
        // An explicit null counts as absent and raises no warning.
        if (it == data.end() || it->is_null()) return;
        // Kept so that a failed Read cannot leave a half-changed field; one bad field does not
        // affect the others.
        auto fallback = field;
        if (!Read(*it, field)) {
            field = fallback;
            eng::Log::WarningF("SDKBundle settings: field {} has the wrong type; its default is used", name);
        }
    });
    return s;
}

// Returns nothing both when the resource is absent and when its data is not an object; callers
// cannot tell the two apart.
std::optional<SDKBundleSettings> SDKBundleSettings::Load() {
    auto asset = eng::Resources::Load<eng::JsonAsset>(SETTING_RESOURCES_PATH, eng::ResourceKind::Settings);
    if (!asset) return std::nullopt;
    return FromJson(asset->Data());
}

eng::Json SDKBundleSettings::ToJson() const {
    eng::Json out = eng::Json::object();
    // VisitFields takes a non-const record, so this const method walks a copy. Each field in the
    // table is written, even when it still has its default.
    SDKBundleSettings copy = *this;
    VisitFields(copy, [&](const char* name, auto& field) { out[name] = Write(field); });
    return out;
}

}  // namespace Quorrel::Bundles::Internal
