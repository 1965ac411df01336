// The kit's leveled log: every kit class writes through it, with the kit's prefix and tag.
#pragma once

#include <string>
#include <string_view>

namespace Quorrel::Bundles::Internal {

enum class QvLogLevel { ERROR = 0, WARNING = 1, DEBUG = 2 };

class QvLog {
public:
    static void Log(std::string_view tag, std::string_view message);   // only at DEBUG
    static void LogW(std::string_view tag, std::string_view message);  // WARNING and up
    static void LogE(std::string_view tag, std::string_view message);  // always
    // " QvSDKBundle/" + tag + ": " + message
    static std::string Format(std::string_view tag, std::string_view message);

    static void Initialize(QvLogLevel level);
    // The engine's whole log output. Enabling only undoes the kit's own disabling: a log the program
    // was told to keep quiet stays quiet.
    static void EnableLogs();
    static void DisableLogs();
    static bool IsLogsEnabled();

    static QvLogLevel Level() { return logLevel; }

private:
    static inline QvLogLevel logLevel = QvLogLevel::DEBUG;
    static inline bool disabledByKit = false;
};

}  // namespace Quorrel::Bundles::Internal
