/*
 * Converts between DateTime and the stored "M/d/yyyy h:mm:ss AM" text. ParseDateTime works from
 * left to right on a view of the text: Digits, Take and SkipBlanks each cut what they accept off
 * the front, so the order of the calls is the grammar. Characters left over at the end make the
 * text invalid.
 */
#include "data/save/DateTimeText.h"

#include <fmt/format.h>

#include <cctype>

namespace {
using namespace std::chrono;

constexpr int MIN_YEAR = 1;
constexpr int MAX_YEAR = 9999;

// Reads 1..maxDigits decimal digits.
std::optional<int> Digits(std::string_view& text, std::size_t minDigits, std::size_t maxDigits) {
    // With too few digits the text stays uncut. Digits beyond maxDigits are left in place, so in
    // "123/" the month reads 12 and the following Take meets "3" and fails. Callers ask for four
    // digits at most, so value cannot overflow.
    std::size_t n = 0;
    int value = 0;
    while (n < text.size() && n < maxDigits && std::isdigit(static_cast<unsigned char>(text[n]))) {
        value = value * 10 + (text[n] - '0');
        ++n;
    }
    if (n < minDigits) return std::nullopt;
    text.remove_prefix(n);
    return value;
}

// Cuts the character only on a match, so it also serves to test for an optional part.
bool Take(std::string_view& text, char c) {
    if (text.empty() || text.front() != c) return false;
    text.remove_prefix(1);
    return true;
}

void SkipBlanks(std::string_view& text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
}
}  // namespace

DateTime MakeDateTime(int year, unsigned month, unsigned day, int hour, int minute, int second) {
    // The parts are added as durations, so excess carries over: hour 24 gives midnight of the next
    // day.
    return local_days{std::chrono::year{year} / std::chrono::month{month} / std::chrono::day{day}} + hours{hour} +
           minutes{minute} + seconds{second};
}

std::string FormatDateTime(DateTime value) {
    // floor, not a cast that rounds towards zero: one second before 1970 must fall on 31 December
    // 1969, with 23:59:59 as a positive rest.
    const local_days date = floor<days>(value);
    const year_month_day ymd{date};
    const hh_mm_ss<seconds> time{value - date};
    const int hour24 = static_cast<int>(time.hours().count());
    // Hour 0 shows as 12 AM, 12 as 12 PM and 13 as 1 PM.
    const int hour12 = hour24 % 12 == 0 ? 12 : hour24 % 12;
    return fmt::format("{}/{}/{:04} {}:{:02}:{:02} {}", static_cast<unsigned>(ymd.month()),
                       static_cast<unsigned>(ymd.day()), static_cast<int>(ymd.year()), hour12,
                       time.minutes().count(), time.seconds().count(), hour24 < 12 ? "AM" : "PM");
}

std::optional<DateTime> ParseDateTime(std::string_view text) {
    SkipBlanks(text);
    auto month = Digits(text, 1, 2);
    if (!month || !Take(text, '/')) return std::nullopt;
    auto day = Digits(text, 1, 2);
    if (!day || !Take(text, '/')) return std::nullopt;
    auto year = Digits(text, 4, 4);
    if (!year || *year < MIN_YEAR || *year > MAX_YEAR) return std::nullopt;
    const year_month_day ymd{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                             std::chrono::day{static_cast<unsigned>(*day)}};
    // Digits lets month 13 or day 31 of any month through; this check refuses 13/1/2026 and
    // 2/30/2026, and accepts 2/29 in leap years only.
    if (!ymd.ok()) return std::nullopt;

    int hour = 0, minute = 0, second = 0;
    SkipBlanks(text);
    if (!text.empty()) {
        auto h = Digits(text, 1, 2);
        if (!h || !Take(text, ':')) return std::nullopt;
        auto m = Digits(text, 2, 2);
        if (!m) return std::nullopt;
        std::optional<int> s = 0;
        // Without a second colon s keeps its 0; a colon not followed by two digits refuses the
        // text.
        if (Take(text, ':') && !(s = Digits(text, 2, 2))) return std::nullopt;
        SkipBlanks(text);
        hour = *h;
        minute = *m;
        second = *s;
        if (minute > 59 || second > 59) return std::nullopt;
        // Two or more characters left must begin with AM or PM. A single one goes to the 24-hour
        // branch and is refused by the final empty check.
        if (text.size() >= 2) {
            const char a = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
            const char b = static_cast<char>(std::toupper(static_cast<unsigned char>(text[1])));
            if ((a != 'A' && a != 'P') || b != 'M') return std::nullopt;
            if (hour < 1 || hour > 12) return std::nullopt;
            // 12 AM becomes 0, 12 PM stays 12 and 1 PM becomes 13.
            hour = hour % 12 + (a == 'P' ? 12 : 0);
            text.remove_prefix(2);
        } else if (hour > 23) {
            return std::nullopt;
        }
        SkipBlanks(text);
        if (!text.empty()) return std::nullopt;
    }
    return local_days{ymd} + hours{hour} + minutes{minute} + seconds{second};
}
