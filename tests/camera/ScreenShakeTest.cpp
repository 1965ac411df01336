// The castle-hit shake: its size stays within its shrinking envelope on game time, blows add up to a
// cap, and the reduced-effects switch keeps it still.
#include <gtest/gtest.h>

#include <cmath>

#include "camera/ScreenShake.h"
#include "frame/Effects.h"

namespace {

class ScreenShakeTest : public ::testing::Test {
protected:
    ~ScreenShakeTest() override { Effects::Choose(false); }
    ScreenShake shake;
};

TEST_F(ScreenShakeTest, DecaysToStillWithinItsTime) {
    shake.Kick(8.f, 0.2f);
    EXPECT_FLOAT_EQ(shake.Envelope(), 8.f);
    EXPECT_GT(glm::length(shake.Offset()), 0.f);
    struct Case {
        float at;  // game seconds since the blow
        float envelope;
    };
    // Quadratic fall-off: most of the motion is in the first half.
    const Case cases[] = {{0.05f, 8.f * 0.5625f}, {0.1f, 2.f}, {0.15f, 0.5f}, {0.2f, 0.f}, {0.5f, 0.f}};
    float t = 0.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        const eng::Vec2 offset = shake.Tick(c.at - t);
        t = c.at;
        EXPECT_NEAR(shake.Envelope(), c.envelope, 1e-4f);
        EXPECT_LE(std::abs(offset.x), c.envelope + 1e-4f);
        EXPECT_LE(std::abs(offset.y), c.envelope + 1e-4f);
    }
    EXPECT_FALSE(shake.Active());
    EXPECT_EQ(shake.Offset(), eng::Vec2(0.f));
}

TEST_F(ScreenShakeTest, MovesWhileItLastsAndStandsStillWithoutTime) {
    shake.Kick(8.f, 0.2f);
    const eng::Vec2 a = shake.Tick(1.f / 60.f);
    EXPECT_EQ(shake.Tick(0.f), a);  // frozen time (a hit-stop) holds the picture
    EXPECT_NE(shake.Tick(1.f / 60.f), a);
}

TEST_F(ScreenShakeTest, QuickBlowsAddUpToTheCapAndNothingIsNoBlow) {
    for (int i = 0; i < 5; ++i) shake.Kick(ScreenShake::CASTLE_HIT_PIXELS, ScreenShake::CASTLE_HIT_SECONDS);
    EXPECT_FLOAT_EQ(shake.Envelope(), ScreenShake::MAX_PIXELS);
    ScreenShake still;
    still.Kick(0.f, 0.2f);
    still.Kick(8.f, 0.f);
    still.Kick(-3.f, 0.2f);
    EXPECT_FALSE(still.Active());
}

TEST_F(ScreenShakeTest, ReducedEffectsKeepThePictureStill) {
    shake.Kick(8.f, 0.2f);
    Effects::Choose(true);
    EXPECT_EQ(shake.Tick(0.01f), eng::Vec2(0.f));  // switched off mid-shake: stops at once
    shake.Kick(8.f, 0.2f);
    EXPECT_FALSE(shake.Active());
    Effects::Choose(false);
    shake.Kick(8.f, 0.2f);
    EXPECT_TRUE(shake.Active());
}

}  // namespace
