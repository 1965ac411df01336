// Every event the local services receive, one JSON line each in "events.jsonl", the latest also kept in memory.
#pragma once

#include <cstddef>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

namespace Quorrel::Bundles::Internal::kitsvc {

struct RecordedEvent {
    std::string service;  // "analytics", "attribution", "social"
    std::string kind;     // "design", "progression", "event", "app_event", ...
    std::string name;
    eng::OrderedJson fields;
    double time = 0.0;  // unscaled seconds of the run
};

class EventLog {
public:
    static constexpr const char* FILE_NAME = "events.jsonl";
    static constexpr std::size_t KEEP = 512;

    explicit EventLog(std::filesystem::path dataDir);

    void Append(std::string_view service, std::string_view kind, std::string_view name, eng::OrderedJson fields);
    std::filesystem::path File() const { return dataDir_ / FILE_NAME; }
    const std::deque<RecordedEvent>& Recent() const { return recent_; }
    // The recent events of one service (and kind, when given), oldest first.
    std::vector<RecordedEvent> Of(std::string_view service, std::string_view kind = {}) const;
    // The names of those events, for short test assertions.
    std::vector<std::string> Names(std::string_view service, std::string_view kind = {}) const;
    void ClearRecent() { recent_.clear(); }

private:
    std::filesystem::path dataDir_;
    std::ofstream out_;
    std::deque<RecordedEvent> recent_;
    bool warned_ = false;
};

}  // namespace Quorrel::Bundles::Internal::kitsvc
