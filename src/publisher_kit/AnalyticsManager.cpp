/*
 * Turns each report from the game or the kit into calls on the services held by KitServices, with
 * social-network events going through FBMgr. Game starts and finishes, purchases and custom events
 * given as a map are dropped unless the store-install check passes; the other reports have no such
 * check here. State is static and small: the copied settings, the consent flag, and
 * waitSetFBTrack, which holds back a tracking answer until the social service is ready.
 * InstantiateGameAnalytics does not depend on that copy, so it can run before Initialize.
 */
#include "publisher_kit/AnalyticsManager.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "publisher_kit/FBMgr.h"
#include "publisher_kit/QvLog.h"
#include "publisher_kit/QvSDKBundleBehaviour.h"
#include "publisher_kit/SDKBundle.h"
#include "publisher_kit/Tracking.h"
#include "publisher_kit/services/KitServices.h"

namespace Quorrel::Bundles::Internal::Analytics {
namespace {

using kitsvc::KitServices;

// Asked afresh for every report, with nothing cached here. A report refused by this check is
// dropped, not kept for later.
bool IsStoreInstall() { return QvSDKBundleBehaviour::IsCheckKey(); }

// Gives three entries whatever is passed, with a none value for an empty part, which
// TrackCustomEvent skips. Level "5", an empty second part and "boss" turn "Game_Started" into
// "Game_Started:5:boss", so the event name does not show which part was left out.
std::vector<kitsvc::EventValue> Progression(std::string_view level, std::string_view p2, std::string_view p3) {
    // Parts the caller left empty are not given at all, so they add nothing to the event name.
    auto part = [](std::string_view s) { return s.empty() ? kitsvc::EventValue() : kitsvc::EventValue(s); };
    // The parts must stay in this order, since their position in the vector decides their position
    // in the event name.
    return {part(level), part(p2), part(p3)};
}

}  // namespace

// Copies the settings, so the caller's record need not outlive the call. The social service
// answers through FBMgr's callback, so it may not be ready when this returns.
void AnalyticsManager::Initialize(const SDKBundleSettings& s, bool consent) {
    settings = s;
    consentGiven = consent;
    FBMgr::Instance().Init();
    QvLog::Log("QvSDKBundle", fmt::format("Initializing {}", KitServices::Social().Name()));
    auto& attribution = KitServices::Attribution();
    attribution.Initialize(s.SingularAPIkey, s.SingularSecretkey);
    QvLog::Log("QvSDKBundle", fmt::format("Initializing {}", attribution.Name()));
}

// Prepares the scene object the analytics service asks for, if it names one, and only then
// initialises the service. Without a current scene or an object name that step is skipped and the
// service is still initialised.
void AnalyticsManager::InstantiateGameAnalytics() {
    auto& analytics = KitServices::Analytics();
    std::string_view objectName = analytics.SceneObjectName();
    if (eng::Scene* scene = eng::Scene::Current(); scene && !objectName.empty()) {
        // An object already there under this name is reused, so a second call does not add a
        // duplicate. A new one is kept across scene loads, because the service outlives the scene
        // that was current at start-up.
        eng::GameObject* go = scene->Find(objectName);
        if (!go) {
            go = scene->CreateGameObject(std::string(objectName));
            scene->DontDestroyOnLoad(go);
        }
        go->SetActive(true);
    }
    // Called before Initialize on start-up, so the keys come from the record itself.
    const SDKBundleSettings* record = SDKBundle::SDKSettings();
    // Gives the reference below something to bind to when there is no settings record; the service
    // is then initialised with the default keys.
    SDKBundleSettings none;
    const SDKBundleSettings& keys = record ? *record : none;
    analytics.Initialize(keys.gameAnalyticsAndroidGameKey, keys.gameAnalyticsAndroidSecretKey);
    QvLog::Log("QvSDKBundle", fmt::format("Initializing {}", analytics.Name()));
}

// isInit turns true when FBMgr's first callback arrives, even if that callback reports failure. A
// resume before then does nothing, so it cannot start a second initialisation; after it, Init
// either activates the app again or retries a failed start.
void AnalyticsManager::OnApplicationResume() {
    if (FBMgr::Instance().isInit) FBMgr::Instance().Init();
}

// Joins two events that may come in either order: the tracking answer (true) and the social
// service becoming ready (false, from FBMgr::InitCallback). If the answer comes first,
// waitSetFBTrack remembers it and the later call passes it on once. If the service is ready first,
// the answer goes straight through. A call with false and nothing waiting changes nothing.
void AnalyticsManager::InitFBAdvertiserTracking(bool isATTCallback) {
    auto& social = KitServices::Social();
    if (social.IsInitialized()) {
        if (isATTCallback || waitSetFBTrack) {
            waitSetFBTrack = false;
            // The permission is read at this moment, not when the answer came, so a delayed call
            // passes on the current state.
            social.SetAdvertiserTrackingEnabled(Tracking::TryIsAdvertisingTracking());
        }
    } else if (isATTCallback) {
        waitSetFBTrack = true;
    }
}

void AnalyticsManager::TrackGameStarted(std::string_view level, std::string_view progression02,
                                        std::string_view progression03, const kitsvc::EventFields& customFields,
                                        bool mergeFields) {
    // The check has to stand here, because the vector form of TrackCustomEvent used below makes
    // none.
    if (!IsStoreInstall()) return;
    KitServices::Analytics().NewProgressionEvent(kitsvc::ProgressionStatus::Start, level, progression02,
                                                 progression03, customFields, mergeFields);
    // The design event carries only the name parts; customFields travel with the progression event
    // alone.
    TrackCustomEvent("Game_Started", Progression(level, progression02, progression03));
}

void AnalyticsManager::TrackGameFinished(bool levelComplete, std::string_view level, std::string_view progression02,
                                         std::string_view progression03, const kitsvc::EventFields& customFields,
                                         bool mergeFields) {
    if (!IsStoreInstall()) return;
    // levelComplete picks both the status and the event name, and the two must agree: false with
    // level "3" gives Fail and "Game_Failed:3".
    auto status = levelComplete ? kitsvc::ProgressionStatus::Complete : kitsvc::ProgressionStatus::Fail;
    KitServices::Analytics().NewProgressionEvent(status, level, progression02, progression03, customFields,
                                                 mergeFields);
    TrackCustomEvent(levelComplete ? "Game_Success" : "Game_Failed", Progression(level, progression02, progression03));
}

// Values are joined as they are, so a ":" inside a value's text reads as one more part of the
// name.
void AnalyticsManager::TrackCustomEvent(std::string_view name, const std::vector<kitsvc::EventValue>& values) {
    std::string eventName(name);
    for (const auto& v : values)
        if (!v.IsNone()) eventName += ":" + v.ToText();
    auto& analytics = KitServices::Analytics();
    analytics.NewDesignEvent(eventName);
    QvLog::Log(TAG, fmt::format("Sending event {} to {}", eventName, analytics.Name()));
}

// A null map and an empty one differ: null sends the bare name, while an empty map sends no design
// event. Name "Shop" with item 3 and page 2 sends two events, "Shop:item:3" and "Shop:page:2".
void AnalyticsManager::TrackCustomEvent(std::string_view name, const kitsvc::EventFields* map) {
    if (!IsStoreInstall()) return;
    auto& analytics = KitServices::Analytics();
    // Holds the latest name built, so the log gets one line per call, naming the final entry and
    // not each one.
    std::string last(name);
    if (!map) {
        analytics.NewDesignEvent(last);
    } else {
        for (const auto& [key, value] : *map) {
            last = fmt::format("{}:{}:{}", name, key, value.ToText());
            analytics.NewDesignEvent(last);
        }
    }
    QvLog::Log(TAG, fmt::format("Sending event {} to {}", last, analytics.Name()));
}

void AnalyticsManager::TrackPurchaseEvent(std::string_view currency, int amount, std::string_view itemType,
                                          std::string_view itemId, std::string_view cartType) {
    if (!IsStoreInstall()) return;
    // An empty item type is only logged as an error; the purchase event still goes out.
    if (itemType.empty()) QvLog::LogE(TAG, "内购商品类型配置错误，检查IAPData");
    auto& analytics = KitServices::Analytics();
    // The service's cart is always the shop window, whatever the caller names.
    analytics.NewBusinessEvent(currency, amount, itemType, itemId, "shopwindow");
    QvLog::Log(TAG, fmt::format("Sending purchase {} {} {} {} to {}", currency, amount, itemType, itemId,
                                analytics.Name()));
}

// An empty map is sent as no map at all: the empty parameter and none value make FBMgr pass null,
// so a buffered event lands among the plain ones.
void AnalyticsManager::TrackFaceBookCustomEvent(std::string_view name, const kitsvc::EventFields& map) {
    if (!map.empty())
        FBMgr::Instance().Log_Event(name, map);
    else
        FBMgr::Instance().Log_Event(name, {}, kitsvc::EventValue());
}

void AnalyticsManager::TrackFaceBookCustomEvent(std::string_view name, std::string_view param,
                                                const kitsvc::EventValue& value) {
    FBMgr::Instance().Log_Event(name, param, value);
}

// A purchase made before the social service is ready is lost, unlike the custom events above,
// which FBMgr keeps.
void AnalyticsManager::TrackFaceBookPurchaseEvent(float amount, std::string_view currency,
                                                  const kitsvc::EventFields& map) {
    FBMgr::Instance().Log_Purchase(amount, currency, &map);
}

// The map may be null and is handed on unchanged.
void AnalyticsManager::TrackSingularCustomEvent(std::string_view name, const kitsvc::EventFields* map) {
    KitServices::Attribution().Event(name, map);
}

void AnalyticsManager::TrackAdEvent(kitsvc::AdAction action, kitsvc::AdEventType type, std::string_view network,
                                    std::string_view placement) {
    KitServices::Analytics().NewAdEvent(action, type, network, placement);
}

void AnalyticsManager::TrackAdRevenue(std::string_view format, std::string_view unitId) {
    KitServices::Analytics().TrackAdRevenue(format, unitId);
}

// waitSetFBTrack is cleared too, or an answer held from an earlier run would be passed on by the
// next run's FBMgr callback.
void AnalyticsManager::Reset() {
    settings.reset();
    consentGiven = false;
    waitSetFBTrack = false;
}

}  // namespace Quorrel::Bundles::Internal::Analytics
