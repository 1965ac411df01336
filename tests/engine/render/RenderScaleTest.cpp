// The scene scale's choice from frame times: down when the budget is missed, up only with room to
// spare and after a calm while, nothing for single spikes; and the setting's text.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/RenderScale.h"
#include "NamedCase.h"

namespace eng {
namespace {

using testing_names::PrintTo;

constexpr double BUDGET = 1000.0 / 60.0;
constexpr int W = RenderScaleController::WINDOW;

struct Phase {
    int frames;
    double busyMs;
    int spikesEvery = 0;  // every n-th frame takes twice the budget instead
};

struct ScaleCase {
    const char* name;
    float start;
    std::vector<Phase> phases;
    float expected;
};

class RenderScaleFollows : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(RenderScaleFollows, TheFrameBudget) {
    const ScaleCase& c = GetParam();
    RenderScaleController controller(c.start);
    for (const Phase& p : c.phases) {
        for (int i = 0; i < p.frames; ++i) {
            const bool spike = p.spikesEvery > 0 && i % p.spikesEvery == 0;
            controller.Update(spike ? 2.0 * BUDGET : p.busyMs, BUDGET);
        }
    }
    EXPECT_FLOAT_EQ(controller.Scale(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenderScaleFollows,
    ::testing::Values(
        ScaleCase{"FitsAtFullScale", 1.0f, {{10 * W, 9.0}}, 1.0f},
        ScaleCase{"MissingStepsDownOncePerWindow", 1.0f, {{2 * W, 20.0}}, 0.75f},
        ScaleCase{"NotBeforeAWindowIsFull", 1.0f, {{W - 1, 40.0}}, 1.0f},
        ScaleCase{"StopsAtHalf", 1.0f, {{20 * W, 40.0}}, 0.5f},
        // A quarter of a window over the budget is a miss even when the median fits.
        ScaleCase{"RepeatedSpikesStepDown", 1.0f, {{W, 8.0, 4}}, 0.875f},
        ScaleCase{"RareSpikesDoNot", 1.0f, {{4 * W, 8.0, 10}}, 1.0f},
        // 12 ms at 0.75 would be about 16.3 ms at 0.875: no room, and not a miss either.
        ScaleCase{"HoldsInTheBand", 0.75f, {{20 * W, 12.0}}, 0.75f},
        ScaleCase{"RisesOnlyAfterCalmWindows", 0.75f, {{RenderScaleController::CALM_WINDOWS * W - 1, 5.0}}, 0.75f},
        ScaleCase{"ThenRisesOneStep", 0.75f, {{RenderScaleController::CALM_WINDOWS * W, 5.0}}, 0.875f},
        ScaleCase{"AllTheWayBackWithRoom", 0.5f, {{40 * W, 4.0}}, 1.0f},
        // A miss between calm windows starts the count again.
        ScaleCase{"AMissRestartsTheCalm", 0.75f, {{2 * W, 5.0}, {W, 20.0}, {2 * W, 5.0}}, 0.625f},
        ScaleCase{"StartsAtTheStepAtOrBelow", 0.8f, {}, 0.75f}),
    testing_names::CaseName{});

TEST(RenderScale, IgnoresFramesWithoutABudget) {
    RenderScaleController controller(1.0f);
    for (int i = 0; i < 4 * W; ++i) controller.Update(50.0, 0.0);
    for (int i = 0; i < 4 * W; ++i) controller.Update(-1.0, BUDGET);
    EXPECT_FLOAT_EQ(controller.Scale(), 1.0f);
}

TEST(RenderScale, SoftwareStartAimsAtTheDevelopmentWindowsPixels) {
    const struct {
        long long pixels;
        float scale;
    } cases[] = {
        {540LL * 960, 1.0f},   {720LL * 1280, 0.75f}, {1080LL * 1920, 0.5f},
        {1440LL * 2560, 0.5f}, {0, 1.0f},
    };
    for (const auto& c : cases) EXPECT_FLOAT_EQ(RenderScaleController::SoftwareStart(c.pixels), c.scale) << c.pixels;
}

TEST(RenderScale, SettingTextReadsAutoOrAScale) {
    const struct {
        const char* text;
        std::optional<float> value;
    } cases[] = {
        {"auto", 0.0f}, {"1", 1.0f},       {"0.75", 0.75f},     {"0.3", 0.5f},  // raised to the floor
        {"0", {}},      {"1.5", {}},       {"-0.5", {}},        {"", {}},
        {"0.75x", {}},  {"AUTO", {}},      {"nan", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseRenderScale(c.text), c.value) << "'" << c.text << "'";
}

}  // namespace
}  // namespace eng
