/*
 * Prints log entries to stderr, one line each, and hands them to the registered sinks. A single
 * mutex guards the sink list and the silenced flag; Write copies the sinks under it and calls them
 * after releasing it. LogCapture registers itself as a sink for its lifetime and collects entries
 * that can then be searched.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace eng {
namespace {

struct LogState {
    std::mutex mutex;
    bool silenced = false;
    int nextId = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

LogState& State() {
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return "[info] ";
        case LogLevel::Warning: return "[warn] ";
        case LogLevel::Error: return "[error] ";
    }
    return "";
}

bool Plain(std::string_view text) {
    return std::none_of(text.begin(), text.end(), [](char c) {
        // Without the cast, bytes from 0x80 up would compare as negative where char is signed, and
        // UTF-8 text would not count as plain.
        const auto u = static_cast<unsigned char>(c);
        return u < 0x20 || u == 0x7f;
    });
}

}  // namespace

std::string EscapeControl(std::string_view text) {
    static constexpr char HEX[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                // Two hex digits, high nibble first: byte 0x1b comes out as 1b after the \x.
                if (c < 0x20 || c == 0x7f) out += std::string("\\x") + HEX[c >> 4] + HEX[c & 15];
                else out += ch;
        }
    }
    return out;
}

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    std::vector<Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        // Silencing stops only the stderr line; sinks still get the entry.
        if (!s.silenced) {
            // One entry, one line: what the game logs may hold outside text.
            const std::string escaped = Plain(text) ? std::string() : EscapeControl(text);
            const std::string_view shown = escaped.empty() ? text : std::string_view(escaped);
            // The explicit length is needed because a string_view need not end in a null.
            std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(shown.size()), shown.data());
        }
        sinks.reserve(s.sinks.size());
        for (auto& [id, sink] : s.sinks) sinks.push_back(sink);
    }
    // Sinks receive the original text, with control characters unescaped.
    LogEntry entry{level, std::string(text)};
    // With the mutex released, a sink can call back into Log without deadlocking. A sink removed
    // meanwhile may still get this entry from the copy.
    for (auto& sink : sinks) sink(entry);
}

void Log::SetSilenced(bool silenced) {
    std::lock_guard lock(State().mutex);
    State().silenced = silenced;
}

bool Log::Silenced() {
    std::lock_guard lock(State().mutex);
    return State().silenced;
}

int Log::AddSink(Sink sink) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    int id = s.nextId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& p) { return p.first == id; });
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the destructor has to remove it.
    id_ = Log::AddSink([this](const LogEntry& e) { entries_.push_back(e); });
}

LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.level == level && e.text.find(text) != std::string::npos;
    });
}

// Counts entries, not occurrences: an entry "a a" counts once for "a".
int LogCapture::Count(std::string_view text) const {
    return static_cast<int>(std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) {
        return e.text.find(text) != std::string::npos;
    }));
}

int LogCapture::CountLevel(LogLevel level) const {
    return static_cast<int>(
        std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

}  // namespace eng
