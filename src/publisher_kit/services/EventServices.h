// What the kit needs of the analytics, attribution and social-network app-event services.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "publisher_kit/services/EventValue.h"

namespace Quorrel::Bundles::Internal::kitsvc {

enum class ProgressionStatus { Start, Complete, Fail };
enum class AdAction { Show, Clicked, FailedShow, RewardReceived };
enum class AdEventType { Interstitial, RewardedVideo, Banner };

class IAnalyticsService {
public:
    virtual ~IAnalyticsService() = default;
    virtual std::string_view Name() const = 0;
    // The scene object the service expects to find (empty: it needs none).
    virtual std::string_view SceneObjectName() const = 0;
    virtual void Initialize(const std::string& gameKey, const std::string& secretKey) = 0;
    virtual bool IsInitialized() const = 0;
    virtual void NewDesignEvent(std::string_view eventName) = 0;
    virtual void NewProgressionEvent(ProgressionStatus status, std::string_view progression01,
                                     std::string_view progression02, std::string_view progression03,
                                     const EventFields& customFields, bool mergeFields) = 0;
    virtual void NewBusinessEvent(std::string_view currency, int amount, std::string_view itemType,
                                  std::string_view itemId, std::string_view cartType) = 0;
    virtual void NewAdEvent(AdAction action, AdEventType type, std::string_view network,
                            std::string_view placement) = 0;
    // Lets the service follow the revenue of a loaded advertisement.
    virtual void TrackAdRevenue(std::string_view format, std::string_view unitId) = 0;
};

class IAttributionService {
public:
    virtual ~IAttributionService() = default;
    virtual std::string_view Name() const = 0;
    virtual void Initialize(const std::string& apiKey, const std::string& secret) = 0;
    virtual bool IsInitialized() const = 0;
    // No properties when `properties` is null.
    virtual void Event(std::string_view name, const EventFields* properties) = 0;
};

class ISocialService {
public:
    virtual ~ISocialService() = default;
    virtual std::string_view Name() const = 0;
    virtual bool IsInitialized() const = 0;
    // `onHideGame(shown)` runs when the service's own screens cover or uncover the game.
    virtual void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) = 0;
    virtual void SetAutoLogAppEventsEnabled(bool enabled) = 0;
    virtual void ActivateApp() = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
    virtual void LogAppEvent(std::string_view name, std::optional<float> valueToSum, const EventFields* parameters) = 0;
    virtual void LogPurchase(float amount, std::string_view currency, const EventFields* parameters) = 0;
};

}  // namespace Quorrel::Bundles::Internal::kitsvc
