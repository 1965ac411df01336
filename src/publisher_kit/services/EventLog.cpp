#include "publisher_kit/services/EventLog.h"

#include <fstream>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Quorrel::Bundles::Internal::kitsvc {

EventLog::EventLog(std::filesystem::path dataDir) : dataDir_(std::move(dataDir)) {}

void EventLog::Append(std::string_view service, std::string_view kind, std::string_view name,
                      eng::OrderedJson fields) {
    if (!fields.is_object()) fields = eng::OrderedJson::object();
    RecordedEvent e{std::string(service), std::string(kind), std::string(name), std::move(fields),
                    eng::Time::unscaledTime()};
    eng::OrderedJson line = {{"service", e.service}, {"kind", e.kind}, {"name", e.name}, {"fields", e.fields},
                             {"time", e.time}};
    if (!out_.is_open() && !warned_) {
        std::error_code ec;
        std::filesystem::create_directories(dataDir_, ec);
        out_.open(File(), std::ios::binary | std::ios::app);
    }
    // Invalid UTF-8 in a name must not cost the line: replace it rather than throw.
    // Each line is flushed so a crash loses none of what was reported before it.
    if (out_.is_open()) out_ << line.dump(-1, ' ', false, eng::OrderedJson::error_handler_t::replace) << '\n' << std::flush;
    if ((!out_.is_open() || !out_) && !warned_) {
        warned_ = true;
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
