/*
 * Turns a format text chosen at run time and its variant arguments into one string through fmt.
 */
#include "data/lang/LangArg.h"

#include <fmt/args.h>
#include <fmt/format.h>

#include "engine/core/Log.h"

std::string FormatLangText(std::string_view format, const LangArgs& args) {
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    // Pushed in order, so args[0] fills {0}; visit passes the held type, so number specifiers fit
    // numbers.
    for (const LangArg& arg : args) std::visit([&store](const auto& v) { store.push_back(v); }, arg);
    try {
        return fmt::vformat(format, store);
    } catch (const fmt::format_error& e) {
        eng::Log::Error(fmt::format("Text format \"{}\" failed: {}", format, e.what()));
        return std::string(format);
    }
}
