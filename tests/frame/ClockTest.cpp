// Clock texts: Unix stamps rounded half to even, and the en-US general date pattern.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "frame/timers/TimeMgr.h"

namespace {

using std::chrono::microseconds;
using std::chrono::system_clock;

struct StampCase {
    std::int64_t micros;
    // Picks the unit of the result: true gives seconds, false gives milliseconds.
    bool seconds;
    std::int64_t expected;
};

class TimeStamp : public ::testing::TestWithParam<StampCase> {};

TEST_P(TimeStamp, RoundsToTheNearestAndHalvesToEven) {
    // The tick length of system_clock depends on the library, so microseconds are cast to it
    // explicitly.
    const system_clock::time_point t{std::chrono::duration_cast<system_clock::duration>(microseconds(GetParam().micros))};
    EXPECT_EQ(TimeMgr::TimeStampOf(t, GetParam().seconds), GetParam().expected);
}

// The last two cases are 0.5 and 1.5 ms past the second. Rounding halves up would give 1 and 2;
// half to even gives 0 and 2.
INSTANTIATE_TEST_SUITE_P(TimeMgr, TimeStamp,
                         ::testing::Values(StampCase{1'700'000'000'400'000, true, 1'700'000'000},
                                           StampCase{1'700'000'000'600'000, true, 1'700'000'001},
                                           StampCase{1'700'000'000'500'000, true, 1'700'000'000},  // even stays
                                           StampCase{1'700'000'001'500'000, true, 1'700'000'002},  // odd goes up
                                           StampCase{1'700'000'000'000'500, false, 1'700'000'000'000},
                                           StampCase{1'700'000'000'001'500, false, 1'700'000'000'002}));

TEST(TimeMgrTest, GeneralPatternIsMonthDayYearTwelveHour) {
    std::tm t{};
    // std::tm counts years from 1900 and months from 0, so month 2 prints as 3.
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 7;
    t.tm_hour = 13;
    t.tm_min = 5;
    t.tm_sec = 9;
    EXPECT_EQ(TimeMgr::FormatGeneral(t), "3/7/2024 1:05:09 PM");
    // Hour 0 prints as 12 AM, just as 13 printed as 1 PM. Minutes and seconds are padded to two
    // digits; month, day and hour are not.
    t.tm_hour = 0;
    EXPECT_EQ(TimeMgr::FormatGeneral(t), "3/7/2024 12:05:09 AM");
}

}  // namespace
