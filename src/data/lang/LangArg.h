// Arguments of localised format texts ({0}, {1}, ...) and the composite formatting they go through.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using LangArg = std::variant<std::int64_t, double, std::string>;
using LangArgs = std::vector<LangArg>;

// `format` with {0}, {1}, ... replaced by `args` ({{ and }} are literal braces). A format the
// arguments do not fit (a missing argument, an unknown specifier) is logged and the text is
// returned unformatted, so a bad translation never takes the screen down.
std::string FormatLangText(std::string_view format, const LangArgs& args);
