/*
 * Forwards app events and purchases to the social service and bridges the time until it is ready.
 * Before then TrackEvent fills two lists, one for bare names and one for names with parameters;
 * InitCallback sends both once the service is initialised, and later events go straight through.
 */
#include "publisher_kit/FBMgr.h"

#include <fmt/format.h>

#include "engine/core/Time.h"
#include "publisher_kit/AnalyticsManager.h"
#include "publisher_kit/QvLog.h"
#include "publisher_kit/services/KitServices.h"

namespace Quorrel::Bundles::Internal::Analytics {

std::string FBMgr::TAG() { return "[" + std::string(kitsvc::KitServices::Social().Name()) + "]"; }

// May be called again: with the service ready it only switches automatic logging off and activates
// the app.
void FBMgr::Init() {
    auto& social = kitsvc::KitServices::Social();
    if (social.IsInitialized()) {
        social.SetAutoLogAppEventsEnabled(false);
        social.ActivateApp();
        return;
    }
    // The manager is a process-wide singleton; the service's callbacks may safely find it later.
    social.Init([] { FBMgr::Instance().InitCallback(); }, &FBMgr::OnHideGame);
}

void FBMgr::InitCallback() {
    // Set before the check below, so it means that the callback has come, not that the service
    // works. AnalyticsManager::OnApplicationResume relies on this to retry after a failure.
    isInit = true;
    auto& social = kitsvc::KitServices::Social();
    // On failure the stored events stay in their lists for a later successful callback.
    if (!social.IsInitialized()) {
        QvLog::LogE(TAG(), fmt::format("Failed to Initialize the {} SDK", social.Name()));
        return;
    }
    social.SetAutoLogAppEventsEnabled(false);
    social.ActivateApp();
    // Plain events first, then those with parameters, each in the order they came.
    auto plain = std::move(storedEvent);
    auto complex = std::move(storedComplexEvent);
    // Both lists are emptied before anything is sent, so a further callback cannot send the same
    // events again.
    storedEvent.clear();
    storedComplexEvent.clear();
    for (const auto& name : plain) social.LogAppEvent(name, std::nullopt, nullptr);
    for (const auto& [name, map] : complex) social.LogAppEvent(name, std::nullopt, &map);
    QvLog::Log(TAG(), fmt::format("{} SDK initialized, {} stored events sent", social.Name(),
                                  plain.size() + complex.size()));
    // A tracking answer that came before the service was ready can be passed on now.
    AnalyticsManager::InitFBAdvertiserTracking(false);
}

// Scale 0 halts scaled game time while the game is hidden; on return it becomes 1, whatever it was
// before.
void FBMgr::OnHideGame(bool isGameShown) { eng::Time::SetTimeScale(isGameShown ? 1.f : 0.f); }

// A stored map is copied, because the pointer may refer to a local that ends with the caller, as
// in Log_Event. Null, not emptiness, decides which list is used.
void FBMgr::TrackEvent(std::string_view name, const kitsvc::EventFields* map) {
    auto& social = kitsvc::KitServices::Social();
    if (social.IsInitialized()) {
        social.LogAppEvent(name, std::nullopt, map);
        return;
    }
    if (map)
        storedComplexEvent.emplace_back(std::string(name), *map);
    else
        storedEvent.emplace_back(name);
}

void FBMgr::Log_Event(std::string_view name, std::string_view param, const kitsvc::EventValue& value) {
    if (!param.empty() && !value.IsNone()) {
        kitsvc::EventFields map{{std::string(param), value}};
        TrackEvent(name, &map);
        return;
    }
    TrackEvent(name, nullptr);
}

void FBMgr::Log_Event(std::string_view name, const kitsvc::EventFields& map) { TrackEvent(name, &map); }

void FBMgr::Log_Purchase(float amount, std::string_view currency, const kitsvc::EventFields* map) {
    auto& social = kitsvc::KitServices::Social();
    if (social.IsInitialized()) social.LogPurchase(amount, currency, map);
}

}  // namespace Quorrel::Bundles::Internal::Analytics
