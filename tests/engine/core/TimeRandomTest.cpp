// Frame time under a time scale, and the seeded generator's ranges.
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "Probe.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

using namespace enginetest;
using eng::Random;
using eng::Time;

namespace {

// Steps a headless engine and reads the static clock after known numbers of frames, then draws
// from the static random generator after known seeds. Both keep global state: a new engine resets
// the clock, while the generator goes on from its last Seed call, so each random test seeds before
// it draws.
class TimeTest : public ::testing::Test, public EngineFixture {};

TEST_F(TimeTest, ScaledTimeFollowsTheScaleAndUnscaledTimeDoesNot) {
    struct Phase {
        float scale;
        int frames;
        double time, unscaled;  // totals after the phase
    };
    // Totals run on from phase to phase: 60 frames at half scale add 0.5 s scaled but 1 s
    // unscaled, giving 1.5 and 2.0.
    const Phase phases[] = {{1.f, 60, 1.0, 1.0}, {0.5f, 60, 1.5, 2.0}, {0.f, 30, 1.5, 2.5}, {2.f, 15, 2.0, 2.75}};
    for (const Phase& p : phases) {
        SCOPED_TRACE(p.scale);
        Time::SetTimeScale(p.scale);
        Step(p.frames);
        EXPECT_NEAR(Time::time(), p.time, 1e-4);
        EXPECT_NEAR(Time::unscaledTime(), p.unscaled, 1e-4);
        EXPECT_FLOAT_EQ(Time::deltaTime(), p.scale / 60.f);
        EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.f / 60.f);
    }
    EXPECT_EQ(Time::frameCount(), 165);
    // A negative scale is clamped to zero, so time cannot run backwards.
    Time::SetTimeScale(-1.f);
    EXPECT_EQ(Time::timeScale(), 0.f);
}

TEST_F(TimeTest, BadFrameTimesCountAsNoTime) {
    Step(1);
    for (float bad : {-1.f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        Step(1, bad);
        EXPECT_EQ(Time::deltaTime(), 0.f);
    }
    EXPECT_NEAR(Time::time(), 1.0 / 60.0, 1e-6);
    // A bad frame adds no time but is still counted: one good frame and three bad ones make 4.
    EXPECT_EQ(Time::frameCount(), 4);
}

TEST_F(TimeTest, ANewEngineStartsTheClockAgain) {
    Time::SetTimeScale(0.25f);
    Step(3);
    // The fixture's engine is still alive here; building a second one resets the shared clock,
    // scale included.
    eng::Engine other;
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::time(), 0.0);
    EXPECT_EQ(Time::timeScale(), 1.f);
}

TEST(RandomTest, TheSameSeedGivesTheSameDraws) {
    auto draw = [](std::uint64_t seed) {
        Random::Seed(seed);
        std::vector<double> out;
        for (int i = 0; i < 20; ++i) {
            out.push_back(Random::Range(0, 1000));
            out.push_back(Random::Range(-1.f, 1.f));
        }
        return out;
    };
    const auto first = draw(42);
    EXPECT_EQ(draw(42), first);
    EXPECT_NE(draw(43), first);
    // The last call to draw used 43, so this check depends on the order above.
    EXPECT_EQ(Random::CurrentSeed(), 43u);
    // Pinned against the published generator: a change here changes every seeded run.
    Random::Seed(1);
    EXPECT_EQ(Random::NextU64(), 0xb3f2af6d0fc710c5ull);
    EXPECT_EQ(Random::NextU64(), 0x853b559647364ceaull);
}

TEST(RandomTest, IntegerRangesExcludeTheTopAndFloatRangesIncludeBothEnds) {
    Random::Seed(7);
    struct IntCase {
        int min, max;
    };
    for (IntCase c : {IntCase{0, 3}, IntCase{-2, 2}, IntCase{5, 6}, IntCase{-2147483647, 2147483647}}) {
        std::set<int> seen;
        for (int i = 0; i < 2000; ++i) {
            int v = Random::Range(c.min, c.max);
            ASSERT_GE(v, c.min);
            ASSERT_LT(v, c.max);
            seen.insert(v);
        }
        // Widened first, because 2147483647 - (-2147483647) is 4294967294 and overflows an int.
        const std::int64_t span = std::int64_t(c.max) - c.min;
        // Only for these small spans are 2000 draws enough to expect each value to turn up.
        if (span <= 4) {
            EXPECT_EQ(static_cast<std::int64_t>(seen.size()), span);
        }
    }
    EXPECT_EQ(Random::Range(4, 4), 4);  // an empty range gives its start
    EXPECT_EQ(Random::Range(9, 2), 9);
    float lo = 1.f, hi = 0.f;
    for (int i = 0; i < 200000; ++i) {
        float v = Random::Range(0.f, 1.f);
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    // About 20 of the 200000 draws should fall within 1e-4 of either end.
    EXPECT_LT(lo, 1e-4f);
    EXPECT_GT(hi, 1.f - 1e-4f);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

}  // namespace
