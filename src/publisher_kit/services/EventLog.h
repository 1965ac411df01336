// Every event the local services receive, one JSON line each in "events.jsonl" (with the game time,
// the wall-clock time in UTC and the run's session id), the latest also kept in memory. The file
// rotates at MAX_BYTES into "events.jsonl.1" and ".2", so it can never fill the disk.
#pragma once

#include <cstddef>
#include <cstdint>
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
    static constexpr std::uintmax_t MAX_BYTES = 8u << 20;
    static constexpr int OLD_FILES = 2;

    explicit EventLog(std::filesystem::path dataDir, std::uintmax_t maxBytes = MAX_BYTES);

    void Append(std::string_view service, std::string_view kind, std::string_view name, eng::OrderedJson fields);
    std::filesystem::path File() const { return dataDir_ / FILE_NAME; }
    const std::deque<RecordedEvent>& Recent() const { return recent_; }
    // The recent events of one service (and kind, when given), oldest first.
    std::vector<RecordedEvent> Of(std::string_view service, std::string_view kind = {}) const;
    // The names of those events, for short test assertions.
    std::vector<std::string> Names(std::string_view service, std::string_view kind = {}) const;
    void ClearRecent() { recent_.clear(); }
    // Random per run, so the lines of one run can be told from the next one's in the same file.
    const std::string& SessionId() const { return sessionId_; }
    // "2026-12-30T06:15:02.123Z"
    static std::string WallClockNow();

private:
    void Open();
    void Rotate();

    std::filesystem::path dataDir_;
    std::uintmax_t maxBytes_;
    std::uintmax_t bytes_ = 0;
    std::string sessionId_;
    std::ofstream out_;
    std::deque<RecordedEvent> recent_;
    bool warned_ = false;
};

}  // namespace Quorrel::Bundles::Internal::kitsvc
