// The local social-network app-events service: initialises after a delay, then logs app events and purchases.
#pragma once

#include <memory>

#include "publisher_kit/services/EventLog.h"
#include "publisher_kit/services/EventServices.h"

namespace Quorrel::Bundles::Internal::kitsvc {

class LocalSocialService final : public ISocialService {
public:
    LocalSocialService(EventLog& log, float initSeconds) : log_(log), initSeconds_(initSeconds) {}

    std::string_view Name() const override { return "LocalSocial"; }
    bool IsInitialized() const override { return initialized_; }
    void Init(std::function<void()> onInitComplete, std::function<void(bool)> onHideGame) override;
    void SetAutoLogAppEventsEnabled(bool enabled) override { autoLog_ = enabled; }
    void ActivateApp() override;
    void SetAdvertiserTrackingEnabled(bool enabled) override { advertiserTracking_ = enabled; }
    void LogAppEvent(std::string_view name, std::optional<float> valueToSum, const EventFields* parameters) override;
    void LogPurchase(float amount, std::string_view currency, const EventFields* parameters) override;

    // The service's own screen covering the game (login, share); raises the hide-game callback.
    void SetGameShown(bool shown);
    // Makes the next initialisation complete without the service becoming ready.
    void FailNextInit() { failNextInit_ = true; }
    bool AutoLogEnabled() const { return autoLog_; }
    bool AdvertiserTracking() const { return advertiserTracking_; }
    int Activations() const { return activations_; }

private:
    EventLog& log_;
    float initSeconds_;
    bool initialized_ = false;
    bool initPending_ = false;
    bool failNextInit_ = false;
    bool autoLog_ = true;
    bool advertiserTracking_ = false;
    int activations_ = 0;
    std::function<void(bool)> onHideGame_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Quorrel::Bundles::Internal::kitsvc
