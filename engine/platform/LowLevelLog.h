// Where the platform and render layers report problems; the game routes it into its own log at boot.
#pragma once

#include <fmt/format.h>

#include <functional>
#include <string_view>
#include <utility>

namespace eng {

enum class LowLevelLogLevel { Info, Warning, Error };

// These layers sit below the engine core, so they cannot call its log directly.
class LowLevelLog {
public:
    using Sink = std::function<void(LowLevelLogLevel, std::string_view)>;

    // An empty sink restores the default, which writes to stderr.
    static void SetSink(Sink sink);
    static void Write(LowLevelLogLevel level, std::string_view text);

    template <class... A>
    static void Info(fmt::format_string<A...> f, A&&... a) {
        Write(LowLevelLogLevel::Info, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warning(fmt::format_string<A...> f, A&&... a) {
        Write(LowLevelLogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Error(fmt::format_string<A...> f, A&&... a) {
        Write(LowLevelLogLevel::Error, fmt::format(f, std::forward<A>(a)...));
    }
};

}  // namespace eng
