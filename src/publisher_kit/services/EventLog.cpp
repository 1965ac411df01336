#include "publisher_kit/services/EventLog.h"

#include <chrono>
#include <ctime>
#include <fstream>
#include <random>
#include <system_error>

#include <unistd.h>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Quorrel::Bundles::Internal::kitsvc {

namespace {
std::string NewSessionId() {
    // Not the game's seeded generator: a fixed --seed must still give each run its own id.
    std::random_device device;
    std::uniform_int_distribution<std::uint64_t> draw;
    return fmt::format("{:016x}", draw(device));
}
}  // namespace

EventLog::EventLog(std::filesystem::path dataDir, std::uintmax_t maxBytes)
    : dataDir_(std::move(dataDir)), maxBytes_(maxBytes), sessionId_(NewSessionId()) {}

std::string EventLog::WallClockNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
    return fmt::format("{}.{:03d}Z", text, static_cast<int>(millis));
}

void EventLog::Open() {
    std::error_code ec;
    std::filesystem::create_directories(dataDir_, ec);
    out_.open(File(), std::ios::binary | std::ios::app);
    bytes_ = std::filesystem::file_size(File(), ec);
    if (ec) bytes_ = 0;
}

// events.jsonl → .1 → .2; the oldest goes.
void EventLog::Rotate() {
    out_.close();
    std::error_code ec;
    auto old = [this](int n) {
        std::filesystem::path p = File();
        p += "." + std::to_string(n);
        return p;
    };
    // Whatever stands in a slot that is not a file of ours (a folder) is left alone; the file that
    // cannot move into it goes instead, so the log never grows past its bound.
    auto isFolder = [&ec](const std::filesystem::path& p) { return std::filesystem::is_directory(std::filesystem::symlink_status(p, ec)); };
    if (!isFolder(old(OLD_FILES))) std::filesystem::remove(old(OLD_FILES), ec);
    for (int n = OLD_FILES - 1; n >= 1; --n) {
        if (isFolder(old(n))) continue;
        std::filesystem::rename(old(n), old(n + 1), ec);
        if (ec && !isFolder(old(n))) std::filesystem::remove(old(n), ec);
    }
    std::filesystem::rename(File(), old(1), ec);
    if (ec && !isFolder(File())) std::filesystem::remove(File(), ec);
    Open();
}

void EventLog::Append(std::string_view service, std::string_view kind, std::string_view name,
                      eng::OrderedJson fields) {
    if (!fields.is_object()) fields = eng::OrderedJson::object();
    RecordedEvent e{std::string(service), std::string(kind), std::string(name), std::move(fields),
                    eng::Time::unscaledTime()};
    eng::OrderedJson line = {{"service", e.service}, {"kind", e.kind},          {"name", e.name},
                             {"fields", e.fields},   {"time", e.time},          {"wallTime", WallClockNow()},
                             {"session", sessionId_}};
    if (!out_.is_open() && !warned_) Open();
    // Invalid UTF-8 in a name must not cost the line: replace it rather than throw.
    const std::string text = line.dump(-1, ' ', false, eng::OrderedJson::error_handler_t::replace) + '\n';
    if (out_.is_open() && bytes_ > 0 && bytes_ + text.size() > maxBytes_) Rotate();
    // Each line is flushed so a crash loses none of what was reported before it.
    if (out_.is_open()) {
        out_ << text << std::flush;
        bytes_ += text.size();
    }
    if ((!out_.is_open() || !out_) && !warned_) {
        warned_ = true;
        // A folder we may not write is the store's warning already (nothing is saved this run).
        const bool readOnlyFolder = std::filesystem::is_directory(dataDir_) && ::access(dataDir_.c_str(), W_OK) != 0;
        if (!readOnlyFolder)
            eng::Log::WarningF("Events cannot be written to {}; they are kept in memory only", File().string());
    }
    recent_.push_back(std::move(e));
    while (recent_.size() > KEEP) recent_.pop_front();
}

std::vector<RecordedEvent> EventLog::Of(std::string_view service, std::string_view kind) const {
    std::vector<RecordedEvent> out;
    for (const auto& e : recent_)
        if (e.service == service && (kind.empty() || e.kind == kind)) out.push_back(e);
    return out;
}

std::vector<std::string> EventLog::Names(std::string_view service, std::string_view kind) const {
    std::vector<std::string> out;
    for (const auto& e : Of(service, kind)) out.push_back(e.name);
    return out;
}

}  // namespace Quorrel::Bundles::Internal::kitsvc
