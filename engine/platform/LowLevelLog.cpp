// Default stderr output for the low-level log and the swappable sink.
#include "engine/platform/LowLevelLog.h"

#include <cstdio>
#include <mutex>

namespace eng {
namespace {

// A function-local static is built on first use, so logging works even during static
// initialization of other files.
std::mutex& SinkMutex() {
    static std::mutex mutex;
    return mutex;
}

LowLevelLog::Sink& CurrentSink() {
    static LowLevelLog::Sink sink;
    return sink;
}

}  // namespace

void LowLevelLog::SetSink(Sink sink) {
    std::lock_guard lock(SinkMutex());
    CurrentSink() = std::move(sink);
}

void LowLevelLog::Write(LowLevelLogLevel level, std::string_view text) {
    // Held while the sink runs, so calls never overlap. A sink must not call Write or SetSink
    // itself, because std::mutex is not recursive.
    std::lock_guard lock(SinkMutex());
    if (CurrentSink()) {
        CurrentSink()(level, text);
        return;
    }
    const char* prefix = level == LowLevelLogLevel::Error     ? "error"
                         : level == LowLevelLogLevel::Warning ? "warning"
                                                              : "info";
    // A string_view need not end in a null, so the length is passed as the precision.
    std::fprintf(stderr, "[%s] %.*s\n", prefix, static_cast<int>(text.size()), text.data());
}

}  // namespace eng
