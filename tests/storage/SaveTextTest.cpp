// The stored-text grammars: doubles, date-times and enumeration members.
#include "data/save/DateTimeText.h"
#include "frame/EnumNames.h"
#include "data/save/NumberText.h"
#include "TestEnums.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using storage_test::Tiny;
using storage_test::UnlockState;

// Checks the conversions between values and stored text from tables of pairs. Formatting must give
// the exact text and parsing must give the value back, while parsers answer nullopt for text they
// refuse. Writing is strict and reading of numbers and dates more lenient, so each of those has a
// table for written forms and another for accepted and refused ones. The checks on enumeration
// tables at the end run at compile time, so a mismatch stops the build.
TEST(NumberTextTest, WritesTheShortestTextThatReadsBackExactly) {
    // 0.1 + 0.2 is not the double nearest to 0.3, so it needs all 17 digits to read back exactly.
    // The sign of -0.0 is held by the text comparison alone, since -0.0 == 0.0.
    const std::pair<double, const char*> cases[] = {
        {12.5, "12.5"}, {0.0, "0"}, {-0.0, "-0"}, {0.1, "0.1"}, {1e21, "1e+21"}, {-3.0, "-3"},
        {1.0 / 3.0, "0.3333333333333333"}, {0.1 + 0.2, "0.30000000000000004"}, {1234567.0, "1234567"},
    };
    for (auto [value, text] : cases) {
        EXPECT_EQ(FormatDouble(value), text);
        EXPECT_EQ(ParseDouble(text), value) << text;
    }
    for (double value : {std::numeric_limits<double>::max(), std::numeric_limits<double>::lowest(),
                         std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity()}) {
        EXPECT_EQ(ParseDouble(FormatDouble(value)), value) << FormatDouble(value);
    }
    // NaN is not equal to itself, so it can't join the loop above; the optional is checked for a
    // value first, then its content with isnan.
    auto nan = ParseDouble(FormatDouble(std::numeric_limits<double>::quiet_NaN()));
    ASSERT_TRUE(nan);
    EXPECT_TRUE(std::isnan(*nan));
}

TEST(NumberTextTest, ReadsTextsOfEarlierBuildsAndRejectsTheRest) {
    // Spaces around a number are dropped, but inside it they are refused, as are commas. 1e999 is
    // too large for a double and is refused rather than read as infinity, which has to be spelled
    // out.
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"0", 0.0},        {"12.5", 12.5},    {"1E+21", 1e21},   {"  7 ", 7.0},  {"+2.5", 2.5},
        {".5", 0.5},       {"Infinity", HUGE_VAL}, {"-Infinity", -HUGE_VAL},
        {"", std::nullopt},      {"   ", std::nullopt},   {"abc", std::nullopt},  {"12,5", std::nullopt},
        {"1.2.3", std::nullopt}, {"0x10", std::nullopt},  {"12.5 coins", std::nullopt},
        {"1e999", std::nullopt}, {"+-1", std::nullopt},   {"--1", std::nullopt},  {"+", std::nullopt},
        {"1 000", std::nullopt}, {"1,000", std::nullopt},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(ParseDouble(text), want) << '"' << text << '"';
}

TEST(DateTimeTextTest, WritesMonthDayYearWithTwelveHourClock) {
    // Hour 0 is written as 12 AM, 12 as 12 PM and 13 as 1 PM. Month, day and hour have no leading
    // zero, while minutes and seconds take two digits and the year four, so 987 becomes 0987.
    const std::pair<DateTime, const char*> cases[] = {
        {MakeDateTime(2026, 12, 26), "12/26/2026 12:00:00 AM"},
        {MakeDateTime(2026, 12, 26, 12, 0, 0), "12/26/2026 12:00:00 PM"},
        {MakeDateTime(2026, 1, 2, 9, 5, 3), "1/2/2026 9:05:03 AM"},
        {MakeDateTime(2026, 7, 4, 13, 45, 59), "7/4/2026 1:45:59 PM"},
        {MakeDateTime(2028, 2, 29, 23, 59, 59), "2/29/2028 11:59:59 PM"},
        {MakeDateTime(987, 3, 1, 0, 30, 0), "3/1/0987 12:30:00 AM"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(FormatDateTime(value), text);
        EXPECT_EQ(ParseDateTime(text), value) << text;
    }
}

TEST(DateTimeTextTest, ReadsLenientFormsAndRejectsImpossibleOnes) {
    // With AM or PM the hour must be 1 to 12, without it 0 to 23: "9:05 PM" and "21:05:00" give
    // the same time, and "0:00:00" is midnight while "0:00:00 AM" is refused. Dates must exist, so
    // 2/29/2027 fails because 2027 is not a leap year.
    const std::pair<const char*, std::optional<DateTime>> cases[] = {
        {"01/02/2026 09:05:03 AM", MakeDateTime(2026, 1, 2, 9, 5, 3)},
        {"1/2/2026 9:05:03 pm", MakeDateTime(2026, 1, 2, 21, 5, 3)},
        {"1/2/2026", MakeDateTime(2026, 1, 2)},
        {"1/2/2026 9:05 PM", MakeDateTime(2026, 1, 2, 21, 5, 0)},
        {"1/2/2026 21:05:00", MakeDateTime(2026, 1, 2, 21, 5, 0)},
        {" 1/2/2026 0:00:00 ", MakeDateTime(2026, 1, 2)},
        {"", std::nullopt},
        {"garbage", std::nullopt},
        {"13/1/2026 1:00:00 AM", std::nullopt},
        {"2/29/2027 1:00:00 AM", std::nullopt},
        {"1/0/2026", std::nullopt},
        {"1/1/26", std::nullopt},
        {"1/1/0000", std::nullopt},
        {"1/1/2026 13:00:00 PM", std::nullopt},
        {"1/1/2026 0:00:00 AM", std::nullopt},
        {"1/1/2026 24:00:00", std::nullopt},
        {"1/1/2026 1:60:00 AM", std::nullopt},
        {"1/1/2026 1:00:60 AM", std::nullopt},
        {"1/1/2026 1:00:00 XM", std::nullopt},
        {"1/1/2026 1:00:00 AM later", std::nullopt},
        {"2026-01-01", std::nullopt},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(ParseDateTime(text), want) << '"' << text << '"';
}

TEST(EnumNamesTest, NamesAndNumbersBothWays) {
    EXPECT_EQ(EnumToString(UnlockState::WaitUnlock), "WaitUnlock");
    // A value without a member is written as its number, which EnumParse reads back in the same
    // way.
    EXPECT_EQ(EnumToString(static_cast<UnlockState>(7)), "7");
    EXPECT_EQ(EnumToString(static_cast<UnlockState>(-2)), "-2");
    EXPECT_EQ(EnumToString(Tiny::Max), "Max");
    // Must come out as the digit 9; a one-byte value handled as a character would give a tab.
    EXPECT_EQ(EnumToString(static_cast<Tiny>(9)), "9");

    // Names must match exactly, in case and without spaces around them. Numbers may have a minus
    // sign but no plus, fraction or hex prefix, and need not belong to a member.
    const std::pair<const char*, std::optional<UnlockState>> cases[] = {
        {"Unlock", UnlockState::Unlock},   {"Lock", UnlockState::Lock},   {"1", UnlockState::WaitUnlock},
        {"7", static_cast<UnlockState>(7)}, {"-1", static_cast<UnlockState>(-1)},
        {"unlock", std::nullopt}, {" Unlock", std::nullopt}, {"Unlock ", std::nullopt}, {"", std::nullopt},
        {"-", std::nullopt},      {"1.0", std::nullopt},     {"+1", std::nullopt},      {"0x1", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(EnumParse<UnlockState>(text), want) << '"' << text << '"';

    // The range is the underlying type's, not int's.
    EXPECT_EQ(EnumParse<Tiny>("255"), Tiny::Max);
    // Narrowed without a range check, 256 would wrap to 0 and -1 to 255, which is Max.
    EXPECT_EQ(EnumParse<Tiny>("256"), std::nullopt);
    EXPECT_EQ(EnumParse<Tiny>("-1"), std::nullopt);
}

// A table may stand for an array index only when it lists 0 to its last member with no gap.
static_assert(EnumCount<storage_test::TaskType>() == 5);
static_assert(EnumListsZeroTo(UnlockState::Unlock));
// WaitUnlock is 1, so the table would have to list 0 and 1 and nothing more.
static_assert(!EnumListsZeroTo(UnlockState::WaitUnlock), "a table longer than the range");
static_assert(!EnumListsZeroTo(static_cast<UnlockState>(3)), "a member missing from the table");
static_assert(!EnumListsZeroTo(storage_test::TaskType::ReliveTimes), "starts at 1");
static_assert(!EnumListsZeroTo(Tiny::Max), "a gap");

}  // namespace
