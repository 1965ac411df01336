// The local analytics service: design, progression, business and ad events appended to the event log.
#pragma once

#include "publisher_kit/services/EventLog.h"
#include "publisher_kit/services/EventServices.h"

namespace Quorrel::Bundles::Internal::kitsvc {

// Writes through a borrowed event log, which must outlive this object. A new instance refuses
// events until Initialize is called, and nothing turns it back afterwards, so replacing the
// service means initializing it again.
class LocalAnalyticsService final : public IAnalyticsService {
public:
    explicit LocalAnalyticsService(EventLog& log) : log_(log) {}

    std::string_view Name() const override { return "LocalAnalytics"; }
    std::string_view SceneObjectName() const override { return "LocalAnalytics"; }
    void Initialize(const std::string& gameKey, const std::string& secretKey) override;
    bool IsInitialized() const override { return initialized_; }
    void NewDesignEvent(std::string_view eventName) override;
    void NewProgressionEvent(ProgressionStatus status, std::string_view progression01, std::string_view progression02,
                             std::string_view progression03, const EventFields& customFields,
                             bool mergeFields) override;
    void NewBusinessEvent(std::string_view currency, int amount, std::string_view itemType, std::string_view itemId,
                          std::string_view cartType) override;
    void NewAdEvent(AdAction action, AdEventType type, std::string_view network, std::string_view placement) override;
    void TrackAdRevenue(std::string_view format, std::string_view unitId) override;

    // Events that arrived before Initialize; like the real service, they are dropped.
    int Dropped() const { return dropped_; }

private:
    // Tells whether an event may be logged and counts it as dropped if not.
    bool Accept();
    // Not owned. As a reference it cannot be pointed at another log, so a new log needs a new
    // service.
    EventLog& log_;
    bool initialized_ = false;
    // Counts refused calls only; their contents are not kept, so Initialize cannot replay them.
    int dropped_ = 0;
};

}  // namespace Quorrel::Bundles::Internal::kitsvc
