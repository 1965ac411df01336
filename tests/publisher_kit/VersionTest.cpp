// Version texts compared piece by piece, betas below their release.
#include <gtest/gtest.h>

#include "publisher_kit/Tracking.h"

namespace {

using Quorrel::Bundles::Internal::Tracking;

// One pair of version texts and the sign that comparing a with b must give; the swapped call must
// give the negated sign, so an expected 0 has to hold in both directions.
struct VersionCase {
    const char* a;
    const char* b;
    int expected;
};

class CompareVersionsTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(CompareVersionsTest, OrdersBothWays) {
    const VersionCase& c = GetParam();
    EXPECT_EQ(Tracking::CompareVersions(c.a, c.b), c.expected) << c.a << " vs " << c.b;
    EXPECT_EQ(Tracking::CompareVersions(c.b, c.a), -c.expected) << c.b << " vs " << c.a;
}

// Missing pieces count as zero, so 1.2 equals 1.2.0. Pieces compare as numbers and not as text,
// which puts 1.10 above 1.9 and beta10 above beta2. The x in 1.x.3 reads as zero too.
INSTANTIATE_TEST_SUITE_P(Cases, CompareVersionsTest,
                         ::testing::Values(VersionCase{"1.2", "1.2", 0}, VersionCase{"1.2", "1.2.0", 0},
                                           VersionCase{"1.10", "1.9", 1}, VersionCase{"2.0-beta1", "2.0", -1},
                                           VersionCase{"2.0-beta2", "2.0-beta10", -1},
                                           VersionCase{"2.0-beta3", "2.0-beta3", 0}, VersionCase{"1.x.3", "1.0.3", 0},
                                           VersionCase{"3", "2.9.9", 1}, VersionCase{"1.0.1", "1.0.0.9", 1}));

TEST(TrackingTest, ThisPlatformHasNoTrackingPrompt) {
    EXPECT_FALSE(Tracking::isTrackingAllow());
    EXPECT_FALSE(Tracking::TryIsAdvertisingTracking());
}

}  // namespace
