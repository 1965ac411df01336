// Doubles as stored texts: shortest round-trip digits, period as decimal separator, any locale.
#pragma once

#include <optional>
#include <string>
#include <string_view>

// The shortest text that parses back to exactly `value` ("12.5", "0", "1e+21", "-0", "inf").
std::string FormatDouble(double value);

// Reads what FormatDouble writes and what earlier builds wrote ("0", "12.5", "1E+21",
// "Infinity", "NaN"); surrounding blanks and a leading '+' are tolerated. None for
// anything else, including out-of-range magnitudes and a comma as decimal separator.
std::optional<double> ParseDouble(std::string_view text);
