// The advertising-tracking permission of the other mobile platform (never asked here) and version comparison.
#pragma once

#include <functional>
#include <string_view>

#include "publisher_kit/KitEvent.h"

namespace Quorrel::Bundles::Internal {

enum class VersionComparisonResult { Lesser = -1, Equal = 0, Greater = 1 };

class Tracking {
public:
    static inline KitEvent<> callBackEvent;

    // This platform has no tracking prompt: these answer "not available" and call nothing.
    static void RequestAuthorizationAppTrackingTransparency(std::function<void(int)> callback) {}
    static bool isTrackingAllow() { return false; }
    static void TryRequestTracking() {}
    static void ATTCallback() {}
    static bool TryIsAdvertisingTracking() { return false; }
    // Whether the platform may show the tracking prompt at all.
    static constexpr bool CanAskTracking() { return false; }

    // -1, 0 or 1: dotted numbers piece by piece (missing or unreadable pieces count 0);
    // "X-betaN" is below X, and betas of one version order by N.
    static int CompareVersions(std::string_view a, std::string_view b);
};

}  // namespace Quorrel::Bundles::Internal
