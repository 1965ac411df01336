// Fans the kit's and the game's reports out to the analytics, attribution and social-network services.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "publisher_kit/SDKBundleSettings.h"
#include "publisher_kit/services/EventServices.h"
#include "publisher_kit/services/EventValue.h"

namespace Quorrel::Bundles::Internal::Analytics {

class AnalyticsManager {
public:
    static constexpr const char* TAG = "QuorrelAnalytics";

    static void Initialize(const SDKBundleSettings& settings, bool consent);
    // Only for store installations or developer mode.
    static void InstantiateGameAnalytics();
    static void OnApplicationResume();
    static void InitFBAdvertiserTracking(bool isATTCallback);

    // Store installations only.
    static void TrackGameStarted(std::string_view level, std::string_view progression02,
                                 std::string_view progression03, const kitsvc::EventFields& customFields,
                                 bool mergeFields);
    static void TrackGameFinished(bool levelComplete, std::string_view level, std::string_view progression02,
                                  std::string_view progression03, const kitsvc::EventFields& customFields,
                                  bool mergeFields);
    // One design event: the name, then ":" and the text of every value that is not none.
    static void TrackCustomEvent(std::string_view name, const std::vector<kitsvc::EventValue>& values);
    // Store installations only: one design event "name:key:value" per entry; the bare name with no map.
    static void TrackCustomEvent(std::string_view name, const kitsvc::EventFields* map);
    static void TrackPurchaseEvent(std::string_view currency, int amount, std::string_view itemType,
                                   std::string_view itemId, std::string_view cartType);
    static void TrackFaceBookCustomEvent(std::string_view name, const kitsvc::EventFields& map);
    static void TrackFaceBookCustomEvent(std::string_view name, std::string_view param,
                                         const kitsvc::EventValue& value);
    static void TrackFaceBookPurchaseEvent(float amount, std::string_view currency, const kitsvc::EventFields& map);
    // Accepted and dropped: this channel has no service behind it.
    static void TrackFireBaseCustomEvent(std::string_view name, std::string_view param,
                                         const kitsvc::EventValue& value) {}
    static void TrackSingularCustomEvent(std::string_view name, const kitsvc::EventFields* map);

    // The analytics service's own ad events and revenue tracking, used by the ad loader.
    static void TrackAdEvent(kitsvc::AdAction action, kitsvc::AdEventType type, std::string_view network,
                             std::string_view placement);
    static void TrackAdRevenue(std::string_view format, std::string_view unitId);

    static const std::optional<SDKBundleSettings>& Settings() { return settings; }
    static void Reset();

    static inline bool waitSetFBTrack = false;

private:
    static inline std::optional<SDKBundleSettings> settings;
    static inline bool consentGiven = false;
};

}  // namespace Quorrel::Bundles::Internal::Analytics
