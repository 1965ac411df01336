// The kit's static facade: what the game calls for analytics and progression events and to read the kit's settings.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "publisher_kit/SDKBundleSettings.h"
#include "publisher_kit/services/EventValue.h"

namespace Quorrel::Bundles::Internal {

class SDKBundle {
public:
    static inline std::string token;
    static inline int maxEventCount = 4;
    static constexpr const char* Version = "1.5.8";
    static constexpr float PRICE_MUL = 1.f;

    // Loaded from "SDKBundle/Settings" on first use; null when the record is missing or unreadable.
    static const SDKBundleSettings* SDKSettings();
    // Tests and tools: use this record (or none) instead of the resource, until ReloadSettings().
    static void SetSettings(std::optional<SDKBundleSettings> settings);
    static void ReloadSettings();

    static std::string GetExportName() { return "SDKBundle_Lite_v1.5.8"; }

    // Level progression, as the game reports it: the level number as text, the other parts optional.
    static void OnGameStarted(std::string_view level, std::string_view progression02 = {},
                              std::string_view progression03 = {}, const kitsvc::EventFields& customFields = {},
                              bool mergeFields = false);
    static void GameSuccess(std::string_view level, std::string_view progression02 = {},
                            std::string_view progression03 = {}, const kitsvc::EventFields& customFields = {},
                            bool mergeFields = false);
    static void GameFailed(std::string_view level, std::string_view progression02 = {},
                           std::string_view progression03 = {}, const kitsvc::EventFields& customFields = {},
                           bool mergeFields = false);
    static void LevelTotalEvent();
    static void GameLevelEvent(int worldID, int level);
    static void GameProductionEvent(int worldID, int index);

    // Keyed custom event; null for none.
    static void TrackCustomEvent(std::string_view name, const kitsvc::EventFields* map);
    // Custom event from values; more than maxEventCount values are reported as an error, then sent anyway.
    static void TrackCustomEvent(std::string_view name, const std::vector<kitsvc::EventValue>& values);
    static void TrackFaceBookCustomEvent(std::string_view name, const kitsvc::EventFields& map);
    static void TrackFaceBookCustomEvent(std::string_view name, std::string_view param,
                                         const kitsvc::EventValue& value);
    static void TrackFaceBookFakePurchaseEvent(float amount, std::string_view currency,
                                               const kitsvc::EventFields& map);
    static void TrackFirebaseCustomEvent(std::string_view name, std::string_view param = {},
                                         const kitsvc::EventValue& value = {});
    static void TrackSingularCustomEvent(std::string_view name, const kitsvc::EventFields* map = nullptr);

    // Settings reads; the record's defaults when there is no record.
    static float GetInterIntervalTime();
    static bool IsEnableOpenIntervalTime();
    static float GetFirstOpenInterIntervalTime();
    static float GetOpenInterIntervalTime();
    static bool IsEnableDevMode();
    static bool IsEnableAndroidBannerAd();
    static bool IsEnableIOSBannerAd();
    static std::string GetRewardUnitID();
    static std::string GetInterUnitID();
    static std::string GetBannerUnitID();
    static eng::Vec4 GetBannerBGColor();
    static std::string GetFacebookID();
    static std::string GetSingularAPIKey();
    static std::string GetSingularSecretkey();
    static bool IsEnableAdReview() { return false; }
    static std::optional<std::string> GetSDKKey() { return std::nullopt; }

private:
    static const SDKBundleSettings& Or();
};

}  // namespace Quorrel::Bundles::Internal

namespace Quorrel {
using Bundles::Internal::SDKBundle;
}
