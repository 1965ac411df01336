// Date-times as stored texts: "M/d/yyyy h:mm:ss AM", the pattern every stored date uses.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// A calendar date and wall-clock time to the second without a zone: stored texts carry
// none, so the caller decides whether it means local time or UTC.
using DateTime = std::chrono::local_seconds;

// "12/26/2026 12:00:00 AM" for midnight of 26 December 2026; years 1 to 9999.
std::string FormatDateTime(DateTime value);

// Reads FormatDateTime's texts; also leading zeros, a missing time (midnight), a time
// without seconds, a lower-case "am"/"pm" and a 24-hour time without AM/PM. None for
// impossible dates or times.
std::optional<DateTime> ParseDateTime(std::string_view text);

// Builds a DateTime from calendar fields (no range checks; for callers and tests).
DateTime MakeDateTime(int year, unsigned month, unsigned day, int hour = 0, int minute = 0, int second = 0);
