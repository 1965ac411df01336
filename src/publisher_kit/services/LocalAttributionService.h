// The local attribution service: named events with optional properties appended to the event log.
#pragma once

#include "publisher_kit/services/EventLog.h"
#include "publisher_kit/services/EventServices.h"

namespace Quorrel::Bundles::Internal::kitsvc {

class LocalAttributionService final : public IAttributionService {
public:
    explicit LocalAttributionService(EventLog& log) : log_(log) {}

    std::string_view Name() const override { return "LocalAttribution"; }
    void Initialize(const std::string& apiKey, const std::string& secret) override { initialized_ = true; }
    bool IsInitialized() const override { return initialized_; }
    void Event(std::string_view name, const EventFields* properties) override;
    int Dropped() const { return dropped_; }

private:
    EventLog& log_;
    bool initialized_ = false;
    int dropped_ = 0;
};

}  // namespace Quorrel::Bundles::Internal::kitsvc
