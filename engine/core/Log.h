// The engine's log: three levels to stderr, a silence switch, and sinks tests can capture.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

enum class LogLevel { Info = 0, Warning = 1, Error = 2 };

// The text with its control bytes shown as \n, \r, \t or \xHH, so a line
// of outside text (a flag, a script line, a stored name) stays one line and cannot drive the terminal.
std::string EscapeControl(std::string_view text);

struct LogEntry {
    LogLevel level;
    std::string text;
};

class Log {
public:
    using Sink = std::function<void(const LogEntry&)>;

    static void Write(LogLevel level, std::string_view text);
    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }

    template <class... A>
    static void InfoF(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void WarningF(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void ErrorF(fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }

    // stderr output; sinks still receive every entry while silenced.
    static void SetSilenced(bool silenced);
    static bool Silenced();

    // Returns an id for RemoveSink.
    static int AddSink(Sink sink);
    static void RemoveSink(int id);
};

// Collects every entry while alive; the test-side view of the log.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    // True when some entry at `level` contains `text`.
    bool Contains(std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const;
    int Count(std::string_view text) const;
    int CountLevel(LogLevel level) const;
    void Clear() { entries_.clear(); }

private:
    int id_ = 0;
    std::vector<LogEntry> entries_;
};

}  // namespace eng
