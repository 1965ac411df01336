/*
 * Gives the game one static entry point that forwards events to AnalyticsManager and answers
 * settings questions. The settings record sits in a single shared slot, filled on the first read
 * and kept until it is replaced or reset. Event calls pass straight through with little change,
 * while the getters go through Or(), which puts defaults in place of a missing record.
 */
#include "publisher_kit/SDKBundle.h"

#include <fmt/format.h>

#include "publisher_kit/AnalyticsManager.h"
#include "publisher_kit/QvLog.h"

namespace Quorrel::Bundles::Internal {
namespace {

using Analytics::AnalyticsManager;

// Two fields are needed because an empty record has two meanings: with loaded false nothing has
// been tried yet, with loaded true the load found nothing.
struct SettingsSlot {
    bool loaded = false;
    std::optional<SDKBundleSettings> record;
};

// A function-local static is built on first use, so the slot is ready even if another static
// object asks for settings during program start.
SettingsSlot& Slot() {
    static SettingsSlot slot;
    return slot;
}

}  // namespace

// The pointer leads into the shared slot, so it must not be used after SetSettings or
// ReloadSettings has changed the record.
const SDKBundleSettings* SDKBundle::SDKSettings() {
    SettingsSlot& s = Slot();
    if (!s.loaded) {
        // A missing record is remembered too: the start-up reports it once, the game plays on without it.
        s.record = SDKBundleSettings::Load();
        s.loaded = true;
    }
    return s.record ? &*s.record : nullptr;
}

// Marking the slot as loaded matters when settings is empty: without it the next read would load
// the resource after all.
void SDKBundle::SetSettings(std::optional<SDKBundleSettings> settings) {
    Slot().record = std::move(settings);
    Slot().loaded = true;
}

// Only empties the slot; the resource is read again at the next SDKSettings call.
void SDKBundle::ReloadSettings() { Slot() = SettingsSlot{}; }

// The defaults object is static, so the returned reference is valid with or without a record.
const SDKBundleSettings& SDKBundle::Or() {
    static const SDKBundleSettings defaults;
    const SDKBundleSettings* s = SDKSettings();
    return s ? *s : defaults;
}

void SDKBundle::OnGameStarted(std::string_view level, std::string_view progression02, std::string_view progression03,
                              const kitsvc::EventFields& customFields, bool mergeFields) {
    AnalyticsManager::TrackGameStarted(level, progression02, progression03, customFields, mergeFields);
}

// Success and failure share one manager call and differ only in its first argument.
void SDKBundle::GameSuccess(std::string_view level, std::string_view progression02, std::string_view progression03,
                            const kitsvc::EventFields& customFields, bool mergeFields) {
    AnalyticsManager::TrackGameFinished(true, level, progression02, progression03, customFields, mergeFields);
}

void SDKBundle::GameFailed(std::string_view level, std::string_view progression02, std::string_view progression03,
                           const kitsvc::EventFields& customFields, bool mergeFields) {
    AnalyticsManager::TrackGameFinished(false, level, progression02, progression03, customFields, mergeFields);
}

void SDKBundle::LevelTotalEvent() { AnalyticsManager::TrackSingularCustomEvent("level_Total_Count", nullptr); }

// Puts both numbers into the event name and sends no values: world 2, level 15 gives "level:2:15".
// The typed empty vector selects the overload that takes values, not the one that takes a map.
void SDKBundle::GameLevelEvent(int worldID, int level) {
    AnalyticsManager::TrackCustomEvent(fmt::format("level:{}:{}", worldID, level), std::vector<kitsvc::EventValue>{});
}

void SDKBundle::GameProductionEvent(int worldID, int index) {
    AnalyticsManager::TrackCustomEvent(fmt::format("production:{}:{}", worldID, index),
                                       std::vector<kitsvc::EventValue>{});
}

void SDKBundle::TrackCustomEvent(std::string_view name, const kitsvc::EventFields* map) {
    AnalyticsManager::TrackCustomEvent(name, map);
}

void SDKBundle::TrackCustomEvent(std::string_view name, const std::vector<kitsvc::EventValue>& values) {
    // With the initial limit of 4, a fifth value triggers the error. The size is cast to int
    // because maxEventCount is signed, and the limit is public, so the message prints its current
    // value.
    if (static_cast<int>(values.size()) > maxEventCount)
        QvLog::LogE("Event Error", fmt::format("More than  {0} events count, please use other methods!", maxEventCount));
    AnalyticsManager::TrackCustomEvent(name, values);
}

void SDKBundle::TrackFaceBookCustomEvent(std::string_view name, const kitsvc::EventFields& map) {
    AnalyticsManager::TrackFaceBookCustomEvent(name, map);
}

void SDKBundle::TrackFaceBookCustomEvent(std::string_view name, std::string_view param,
                                         const kitsvc::EventValue& value) {
    AnalyticsManager::TrackFaceBookCustomEvent(name, param, value);
}

// Goes to the manager's purchase call with an amount and currency, not to its custom event call.
void SDKBundle::TrackFaceBookFakePurchaseEvent(float amount, std::string_view currency,
                                               const kitsvc::EventFields& map) {
    AnalyticsManager::TrackFaceBookPurchaseEvent(amount, currency, map);
}

void SDKBundle::TrackFirebaseCustomEvent(std::string_view name, std::string_view param,
                                         const kitsvc::EventValue& value) {
    AnalyticsManager::TrackFireBaseCustomEvent(name, param, value);
}

void SDKBundle::TrackSingularCustomEvent(std::string_view name, const kitsvc::EventFields* map) {
    AnalyticsManager::TrackSingularCustomEvent(name, map);
}

// The getters read the slot at each call, so a replaced record shows at the next call, and the
// first of them may trigger the load.
float SDKBundle::GetInterIntervalTime() { return Or().interstitialIntervalTime; }
bool SDKBundle::IsEnableOpenIntervalTime() { return Or().enableOpenIntervalTime; }
float SDKBundle::GetFirstOpenInterIntervalTime() { return Or().firstOpenInterstitialIntervalTime; }
float SDKBundle::GetOpenInterIntervalTime() { return Or().OpenInterstitialIntervalTime; }
bool SDKBundle::IsEnableDevMode() { return Or().enableDevMode; }
bool SDKBundle::IsEnableAndroidBannerAd() { return Or().enableBanner; }
bool SDKBundle::IsEnableIOSBannerAd() { return Or().enableIOSBanner; }
// Strings are returned as copies, so they stay usable after the record is replaced.
std::string SDKBundle::GetRewardUnitID() { return Or().androidRewardAdUnitID; }
std::string SDKBundle::GetInterUnitID() { return Or().androidInterstitialAdUnitID; }
std::string SDKBundle::GetBannerUnitID() { return Or().androidBannerAdUnitID; }
eng::Vec4 SDKBundle::GetBannerBGColor() { return Or().bannerBGColor; }
std::string SDKBundle::GetFacebookID() { return Or().facebookAppId; }
std::string SDKBundle::GetSingularAPIKey() { return Or().SingularAPIkey; }
std::string SDKBundle::GetSingularSecretkey() { return Or().SingularSecretkey; }

}  // namespace Quorrel::Bundles::Internal
