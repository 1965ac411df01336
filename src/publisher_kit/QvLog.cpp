/*
 * Prefixes messages and passes them to the engine log when logLevel admits them; errors skip that
 * test. Silencing is separate from the level: it acts on the engine's whole log, and disabledByKit
 * records whether the kit caused it.
 */
#include "publisher_kit/QvLog.h"

#include "engine/core/Log.h"

namespace Quorrel::Bundles::Internal {

std::string QvLog::Format(std::string_view tag, std::string_view message) {
    std::string out = " QvSDKBundle/";
    out.append(tag);
    out.append(": ");
    out.append(message);
    return out;
}

void QvLog::Log(std::string_view tag, std::string_view message) {
    if (static_cast<int>(logLevel) > 1) eng::Log::Info(Format(tag, message));
}

void QvLog::LogW(std::string_view tag, std::string_view message) {
    if (static_cast<int>(logLevel) > 0) eng::Log::Warning(Format(tag, message));
}

void QvLog::LogE(std::string_view tag, std::string_view message) { eng::Log::Error(Format(tag, message)); }

void QvLog::Initialize(QvLogLevel level) {
    logLevel = level;
    EnableLogs();
}

void QvLog::EnableLogs() {
    if (!disabledByKit) return;
    disabledByKit = false;
    eng::Log::SetSilenced(false);
}

void QvLog::DisableLogs() {
    // An already silent log is left unclaimed, so a later EnableLogs will not reopen it.
    if (eng::Log::Silenced()) return;
    disabledByKit = true;
    eng::Log::SetSilenced(true);
}

bool QvLog::IsLogsEnabled() { return !eng::Log::Silenced(); }

}  // namespace Quorrel::Bundles::Internal
