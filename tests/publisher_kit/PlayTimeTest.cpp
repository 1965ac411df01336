// The kit's play-time clock: minutes across runs, the first day, and the milestones it reports.
#include "KitFixture.h"

#include "engine/core/GameObject.h"
#include "publisher_kit/QvSDKTime.h"

namespace kit_test {
namespace {

using kit::QvSDKTime;
using std::chrono::days;
using std::chrono::sys_days;

// Drives the play-time clock with a date chosen by the test and minutes made of engine frames.
// Each case seeds the stored counters as an earlier run would have left them, plays for a while,
// and compares the events sent with the counters kept in memory and in LocalSave. This date is the
// stored first start, from which a case counts its day.
const sys_days FIRST_DAY = std::chrono::year{2026} / 3 / 14;

struct Stored {
    int minutes = -1;  // -1: never started
    int tenMinutes = -1;
    int dayKey = 0;
};

struct PlayTimeCase {
    const char* name;
    Stored stored;
    int today;             // days after the first start
    double playSeconds;    // after the start
    std::vector<std::string> design;
    std::vector<std::string> attribution;
    int minutesAfter;
    int tenMinutesAfter;
    int dayKeyAfter;
};

class PlayTimeTest : public KitFixture, public ::testing::WithParamInterface<PlayTimeCase> {
protected:
    // No kit is installed in this suite, so the two services that receive the milestones are
    // started by hand.
    void SetUp() override {
        KitFixture::SetUp();
        svc::KitServices::Analytics().Initialize("", "");
        svc::KitServices::Attribution().Initialize("", "");
    }
};

TEST_P(PlayTimeTest, MinuteMilestones) {
    const PlayTimeCase& c = GetParam();
    // A negative count writes no keys at all, which gives the component the empty store of a first
    // start.
    if (c.stored.minutes >= 0) {
        LocalSave::SetInt(QvSDKTime::COUNT_MINUTE_KEY, c.stored.minutes);
        LocalSave::SetInt(QvSDKTime::COUNT_TEN_MINUTE_KEY, c.stored.tenMinutes);
        LocalSave::SetInt(QvSDKTime::COUNT_DAY_KEY, c.stored.dayKey);
        LocalSave::SetString(QvSDKTime::FIRST_TIME_KEY, "3/14/2026 12:00:00 AM");
    }
    // Set before the component exists, so that its first reading already uses the case's day.
    QvSDKTime::SetClock([&] { return FIRST_DAY + days(c.today); });
    auto* time = engine->scene().CreateGameObject("QvSDKBundle")->AddComponent<QvSDKTime>();
    // The extra step forces a frame even for zero seconds and carries a full minute over its mark:
    // 60 s becomes 241 frames, or 60.25 s, while 59 s ends at 59.25 s.
    RunFor(c.playSeconds + STEP, 0.25f);

    EXPECT_EQ(Events().Names("analytics", "design"), c.design);
    EXPECT_EQ(Events().Names("attribution"), c.attribution);
    EXPECT_EQ(time->CountMinutes(), c.minutesAfter);
    EXPECT_EQ(LocalSave::GetInt(QvSDKTime::COUNT_MINUTE_KEY, -5), c.minutesAfter);
    // The fallback -5 is no real count, so a case that expects it says the key was never written.
    EXPECT_EQ(LocalSave::GetInt(QvSDKTime::COUNT_TEN_MINUTE_KEY, -5), c.tenMinutesAfter);
    EXPECT_EQ(time->CountDayKey(), c.dayKeyAfter);
    EXPECT_EQ(LocalSave::GetString(QvSDKTime::FIRST_TIME_KEY), "3/14/2026 12:00:00 AM");
}

// In FirstDayEndsAtFifty, minutes 50 and 51 send only the minutes_thousand series, and minute 50
// raises the ten-minute counter from 3 to 4. From 299, minutes 300 and 301 send no design event,
// yet minute 300 still sends minutes_10.
INSTANTIATE_TEST_SUITE_P(
    Runs, PlayTimeTest,
    ::testing::Values(
        PlayTimeCase{"FirstStartEver", {}, 0, 0.0, {"minutes_thousand:0", "minutes:0"}, {}, 0, -5, 0},
        PlayTimeCase{"FirstMinute", {}, 0, 60.0,
                     {"minutes_thousand:0", "minutes:0", "minutes_thousand:1", "minutes:1"}, {}, 1, -5, 0},
        PlayTimeCase{"MinuteTen", {9, -1, 0}, 0, 60.0, {"minutes_thousand:10", "minutes:10"}, {"minutes_10"}, 10, 0, 0},
        PlayTimeCase{"FirstDayEndsAtFifty", {49, 3, 0}, 0, 120.0, {"minutes_thousand:50", "minutes_thousand:51"},
                     {"minutes_10"}, 51, 4, 0},
        PlayTimeCase{"NothingPastThreeHundred", {299, 28, 2}, 5, 120.0, {}, {"minutes_10"}, 301, 29, 2},
        PlayTimeCase{"NextDayStopsTheFirstDaySeries", {5, -1, 0}, 1, 60.0, {"minutes_thousand:6"}, {}, 6, -1, 1},
        PlayTimeCase{"APartialMinuteCountsNothing", {5, -1, 0}, 0, 59.0, {}, {}, 5, -1, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KitFixture, PausedGameTimeDoesNotCount) {
    LocalSave::SetInt(QvSDKTime::COUNT_MINUTE_KEY, 3);
    auto* time = engine->scene().CreateGameObject("Clock")->AddComponent<QvSDKTime>();
    eng::Time::SetTimeScale(0.f);
    // RunFor measures unscaled time, so it ends although the game clock stands still.
    RunFor(120.0, 0.5f);
    EXPECT_EQ(time->CountMinutes(), 3);
    // The scale is static state, so it is put back for the tests that follow.
    eng::Time::SetTimeScale(1.f);
}

}  // namespace
}  // namespace kit_test
