// Number abbreviation, the flight arc, list copies, child look-up and the frame timer.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FrameFixture.h"
#include "frame/EMath.h"
#include "frame/FrameHooks.h"
#include "frame/timers/TimerHelper.h"
#include "frame/ToolMgr.h"
#include "frame/Util.h"

namespace {

// An empty component, used only as a type to look for.
class Marker : public eng::Component {};

struct AcNumCase {
    double num;
    const char* text;
};

class AcNum : public ::testing::TestWithParam<AcNumCase> {
protected:
    // The hooks are shared by the process, so a units table left in place would change these
    // results. Null brings back the built-in rows.
    void SetUp() override {
        FrameHooks::Get().unitRows.Swap(nullptr);
        FrameHooks::Get().unitPart.Swap(nullptr);
    }
};

TEST_P(AcNum, AbbreviatesWithTheShippedUnits) {
    // The number is added to the failure text because the shown form can hide it: 999.5 gives 1000
    // and 999999 gives 1000K.
    EXPECT_EQ(ToolMgr::Instance().ACNum(GetParam().num, false, 3), GetParam().text) << GetParam().num;
}

// The number is divided by 1000 until it falls below 1000 and the count of divisions picks the
// suffix. 1234 becomes 1.234 and shows as 1.23K, while 123456 becomes 123.456 and shows as 123.5K,
// with one decimal less. Trailing zeros are dropped, so 20000 is 20K. Rounding comes after the
// suffix is chosen, which is why 999999 does not turn into 1M.
INSTANTIATE_TEST_SUITE_P(
    ToolMgr, AcNum,
    ::testing::Values(AcNumCase{0, "0"}, AcNumCase{950, "950"}, AcNumCase{999, "999"}, AcNumCase{999.5, "1000"},
                      AcNumCase{1000, "1K"}, AcNumCase{1500, "1.5K"}, AcNumCase{1234, "1.23K"},
                      AcNumCase{1235, "1.24K"},  // halves away from zero
                      AcNumCase{20000, "20K"}, AcNumCase{100000, "100K"}, AcNumCase{123456, "123.5K"},
                      AcNumCase{999999, "1000K"},  // stops just below a thousand, shown as 1000
                      AcNumCase{1e6, "1M"}, AcNumCase{2.5e9, "2.5B"}, AcNumCase{7.77e12, "7.77T"},
                      AcNumCase{1e30, "1No"},  // the last suffix shown
                      AcNumCase{2e33, "2"},    // beyond the table: digits only
                      AcNumCase{4.2e36, "4.2"}));

TEST(ToolMgrTest, FloatFormBelowTheThresholdKeepsOneDecimal) {
    // 12.25 lies halfway and is rounded up to 12.3. Unlike the abbreviated form, this one keeps a
    // zero decimal, as in 12.0.
    EXPECT_EQ(ToolMgr::Instance().ACNum(12.25, true, 3), "12.3");
    EXPECT_EQ(ToolMgr::Instance().ACNum(12.0, true, 3), "12.0");
}

TEST(ToolMgrTest, LoadedUnitsTableReplacesTheBuiltInRows) {
    ToolMgr& tool = ToolMgr::Instance();
    const std::vector<std::string> rows = {"k", "m", "never"};
    FrameHooks& hooks = FrameHooks::Get();
    // Both hooks refer to the local rows, so they must be taken out again before this test
    // returns.
    hooks.unitRows.Swap([&] { return static_cast<int>(rows.size()); });
    hooks.unitPart.Swap([&](int key) -> std::optional<std::string> { return rows.at(static_cast<std::size_t>(key)); });
    // Rows are counted from 0, so one division by 1000 shows row 0, k, and two show row 1, m.
    // Three would show row 2, but the last row is held back and only the digits remain. Unit 0
    // stands for no division and has no suffix.
    EXPECT_EQ(tool.ACNum(1500), "1.5k");
    EXPECT_EQ(tool.ACNum(3e6), "3m");
    EXPECT_EQ(tool.ACNum(3e9), "3");  // the last row is never shown
    EXPECT_EQ(tool.GetUnit(0), "");
    hooks.unitRows.Swap(nullptr);
    hooks.unitPart.Swap(nullptr);
    EXPECT_EQ(tool.ACNum(3e9), "3B");
}

TEST(ToolMgrTest, DeepCopyMakesNewInnerListsSharingTheElements) {
    int a = 1, b = 2;
    std::vector<std::vector<int*>> lists = {{&a}, {&b, &a}};
    // Outer and inner lists are new while the pointers in them are the same. Growing copy[0]
    // therefore leaves lists[0] at one element, but a change to a or b would be seen through both.
    auto copy = ToolMgr::DeepCopyList(lists);
    ASSERT_EQ(copy.size(), 2u);
    EXPECT_NE(&copy[1], &lists[1]);
    EXPECT_EQ(copy[1][0], &b);
    copy[0].push_back(&b);
    EXPECT_EQ(lists[0].size(), 1u);
}

TEST(EMathTest, ParabolaPeaksAtHalfwayAndEndsOnTheLine) {
    const eng::Vec3 start(0.f, 1.f, 0.f), end(4.f, 1.f, -2.f);
    // The height added to the straight line is 4 * height * t * (1 - t). At t = 0.5 this is 4 * 3
    // * 0.25 = 3, so y is 1 + 3 = 4; at t = 1 it is 0.
    const eng::Vec3 mid = EMath::Parabola(start, end, 3.f, 0.5f);
    EXPECT_FLOAT_EQ(mid.x, 2.f);
    EXPECT_FLOAT_EQ(mid.y, 4.f);
    EXPECT_FLOAT_EQ(mid.z, -1.f);
    const eng::Vec3 last = EMath::Parabola(start, end, 3.f, 1.f);
    EXPECT_FLOAT_EQ(last.y, 1.f);
    EXPECT_FLOAT_EQ(last.x, 4.f);
    // Past the end the position stays clamped while the arc keeps going down.
    const eng::Vec3 beyond = EMath::Parabola(start, end, 3.f, 1.5f);
    EXPECT_FLOAT_EQ(beyond.x, 4.f);
    // The arc term is 4 * 3 * 1.5 * -0.5 = -9, which puts y at -8 although x has stopped at the
    // end point.
    EXPECT_FLOAT_EQ(beyond.y, 1.f + 4.f * 3.f * 1.5f * -0.5f);
    // The flat overload follows the same rule: x is a quarter of 2, and y is 4 * 1 * 0.25 * 0.75 =
    // 0.75.
    const eng::Vec2 flat = EMath::Parabola(eng::Vec2(0.f, 0.f), eng::Vec2(2.f, 0.f), 1.f, 0.25f);
    EXPECT_FLOAT_EQ(flat.x, 0.5f);
    EXPECT_FLOAT_EQ(flat.y, 0.75f);
}

class UtilTest : public frametest::FrameTest {};

TEST_F(UtilTest, ChildControlByPathOrNoneWithoutALog) {
    eng::GameObject* root = engine.scene().CreateGameObject("Win");
    eng::GameObject* a = engine.scene().CreateGameObject("Root", &root->transform());
    eng::GameObject* b = engine.scene().CreateGameObject("btnStart", &a->transform());
    Marker* probe = b->AddComponent<Marker>();
    EXPECT_EQ(Util::GetChildControl<Marker>(root, "Root/btnStart"), probe);
    EXPECT_EQ(Util::GetChildControl<Marker>(root, "Root/Missing"), nullptr);
    // Here the child exists but has no Marker. That gives null just like a wrong path, so a caller
    // cannot tell the two apart.
    EXPECT_EQ(Util::GetChildControl<Marker>(root, "Root"), nullptr);
    EXPECT_EQ(log.Entries().size(), 0u);
}

// One timer set-up and the ticks, counted from 1, on which it should fire.
struct TickCase {
    const char* name;
    bool loop;
    bool pause;
    std::vector<int> firedOn;
};

class TimerTicks : public ::testing::TestWithParam<TickCase> {};

// Each tick adds 0.6 s to a duration of 1 s, so the sum reaches 1.2 on tick 2 and the timer fires.
// The looping timer starts again from 0, giving 2, 4, 6; carrying the extra 0.2 over would bring
// the third firing forward to about tick 5.
TEST_P(TimerTicks, FiresWhenTheDurationIsReachedAndDropsTheExcess) {
    const TickCase& c = GetParam();
    std::vector<int> fired;
    int tick = 0;
    // The callback captures tick by reference and the loop below counts with that same variable,
    // so the tick being run is what gets recorded.
    TimerHelper timer([&] { fired.push_back(tick); }, [] { return 1.f; }, c.loop);
    timer.OnEnter();
    timer.SetPause(c.pause);
    for (tick = 1; tick <= 6; ++tick) timer.OnLogic(0.6f);
    EXPECT_EQ(fired, c.firedOn);
    // Only the one-shot timer that was allowed to run ends up finished; a looping one never does.
    EXPECT_EQ(timer.isFinish(), !c.loop && !c.pause);
}

// The case names become part of the test names, where GoogleTest accepts only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(TimerHelper, TimerTicks,
                         ::testing::Values(TickCase{"Looping", true, false, {2, 4, 6}},
                                           TickCase{"OneShot", false, false, {2}},
                                           TickCase{"Paused", true, true, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TimerHelperTest, OneShotFiresAgainOnlyAfterAReset) {
    int fired = 0;
    float duration = 1.f;
    TimerHelper timer([&] { ++fired; }, [&] { return duration; }, false);
    // Reaching the duration exactly is enough to fire. The second call finds the timer finished
    // and does nothing.
    timer.OnLogic(1.f);
    timer.OnLogic(1.f);
    EXPECT_EQ(fired, 1);
    // Leaving clears both the finished mark and the elapsed time, so the timer can run again
    // without OnEnter.
    timer.OnExit();
    EXPECT_FALSE(timer.isFinish());
    duration = 0.5f;  // asked afresh on every tick
    timer.OnLogic(0.25f);
    // 0.25 s of the new 0.5 s is half. With the old duration it would be a quarter.
    EXPECT_FLOAT_EQ(timer.GetProgress(), 0.5f);
    timer.OnLogic(0.25f);
    EXPECT_EQ(fired, 2);
}

}  // namespace
