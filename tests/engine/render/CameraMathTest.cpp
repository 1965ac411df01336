// Camera conversions: round trips through screen and viewport space, agreement with the matrices
// the GPU uses, and the left-handed, +z-forward conventions the scene data is written in.
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

#include "engine/core/CameraMath.h"
#include "engine/render/scene/Ray.h"
#include "NamedCase.h"

namespace eng {
namespace {

using testing_names::PrintTo;

// Pixel size shared by every screen conversion here. Its ratio, 540 / 960 = 0.5625, is written out
// again in Tall and in the expected half extents further down, so changing it means changing those
// too.
constexpr glm::vec2 SCREEN{540.0f, 960.0f};

struct NamedCamera {
    std::string name;
    CameraParams camera;
};

// The field of view is in degrees and spans the picture's height: at 60, a point 10 ahead and 10 *
// tan(30) up lands on the top edge. The aspect comes from SCREEN, so rays and projections made
// with that size agree.
CameraParams Perspective(glm::vec3 position, glm::quat rotation, float fov = 60.0f) {
    CameraParams c;
    c.position = position;
    c.rotation = rotation;
    c.fieldOfView = fov;
    c.aspect = SCREEN.x / SCREEN.y;
    return c;
}

// Builds on Perspective to get the same aspect; the field of view it leaves behind plays no part
// in the expected values. The size is half the visible height in world units.
CameraParams Orthographic(glm::vec3 position, glm::quat rotation, float size) {
    CameraParams c = Perspective(position, rotation);
    c.orthographic = true;
    c.orthographicSize = size;
    return c;
}

// A tall phone (390x844) framed for 9:16: it sees the same width, and more above and below.
CameraParams Tall(CameraParams c) {
    // 390 / 844 is about 0.462, narrower than the framed 0.5625, which is what makes the kept
    // width take effect.
    c.aspect = 390.0f / 844.0f;
    c.keepWidthOfAspect = 540.0f / 960.0f;
    return c;
}

// Angles are in degrees. A quaternion product applies its rightmost factor first, so the written
// order y * x * z turns about z first; reordering the factors would change the cameras that
// combine several angles.
glm::quat Euler(float x, float y, float z) {
    // Same order the scene uses for Euler angles: z, then x, then y.
    return glm::angleAxis(glm::radians(y), glm::vec3(0, 1, 0)) * glm::angleAxis(glm::radians(x), glm::vec3(1, 0, 0)) *
           glm::angleAxis(glm::radians(z), glm::vec3(0, 0, 1));
}

// Each name becomes part of a gtest name, so it must be unique in this list and use only letters
// and digits.
std::vector<NamedCamera> Cameras() {
    return {
        {"identity", Perspective({0, 0, 0}, Euler(0, 0, 0))},
        {"battle", Perspective({0, 6, -7.5f}, Euler(36, 0, 0), 50)},
        {"yawed", Perspective({3, 2, 1}, Euler(20, 90, 0))},
        {"rolled", Perspective({-2, 4, -3}, Euler(45, -30, 15), 35)},
        {"ortho", Orthographic({0, 10, -10}, Euler(45, 0, 0), 6)},
        {"orthoYawed", Orthographic({5, 3, 0}, Euler(10, -70, 0), 3)},
        {"battleOnATallPhone", Tall(Perspective({0, 6, -7.5f}, Euler(36, 0, 0), 50))},
        {"orthoOnATallPhone", Tall(Orthographic({0, 10, -10}, Euler(45, 0, 0), 6))},
    };
}

// Points in front of every camera above.
std::vector<glm::vec3> PointsAhead(const CameraParams& c) {
    std::vector<glm::vec3> points;
    const glm::vec3 f = CameraForward(c), r = CameraRight(c), u = CameraUp(c);
    for (float depth : {1.0f, 7.5f, 40.0f}) {
        for (glm::vec2 offset : {glm::vec2(0, 0), glm::vec2(0.3f, -0.2f), glm::vec2(-0.4f, 0.35f)}) {
            // The sideways offset grows with depth, so a perspective camera sees each offset at
            // one fixed spot whatever the depth. Points may fall outside the picture: with
            // orthographic size 6, depth 40 and offset -0.4 the point is 8 to the left, while the
            // half width is 3.375. The conversions must hold there as well.
            points.push_back(c.position + f * depth + (r * offset.x + u * offset.y) * depth * 0.5f);
        }
    }
    return points;
}

// Removes the part of the offset that runs along the ray and measures what is left. This needs a
// unit direction, and it measures to the whole line, so a point behind the origin can still give
// zero.
float DistanceToRay(const Ray& ray, glm::vec3 p) {
    const glm::vec3 d = p - ray.origin;
    return glm::length(d - ray.direction * glm::dot(d, ray.direction));
}

class CameraRoundTrip : public ::testing::TestWithParam<NamedCamera> {};

TEST_P(CameraRoundTrip, ScreenRayPassesThroughTheProjectedPoint) {
    const CameraParams& c = GetParam().camera;
    for (const glm::vec3& p : PointsAhead(c)) {
        const glm::vec3 s = WorldToScreen(c, SCREEN, p);
        const Ray ray = ScreenToWorldRay(c, SCREEN, glm::vec2(s));
        EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
        // The tolerance grows with depth because float error does: 0.001 up to depth 1, 0.04 at
        // depth 40.
        EXPECT_LT(DistanceToRay(ray, p), 1e-3f * std::max(1.0f, s.z)) << "point " << p.x << "," << p.y << "," << p.z;
        // The distance check alone would accept a ray pointing backwards along the same line.
        EXPECT_GT(glm::dot(p - ray.origin, ray.direction), 0.0f);

        const Ray fromTopLeft = ScreenTopLeftToWorldRay(c, SCREEN, glm::vec2(WorldToScreenTopLeft(c, SCREEN, p)));
        EXPECT_LT(DistanceToRay(fromTopLeft, p), 1e-3f * std::max(1.0f, s.z));
    }
}

TEST_P(CameraRoundTrip, ViewportAndBackGivesThePoint) {
    const CameraParams& c = GetParam().camera;
    for (const glm::vec3& p : PointsAhead(c)) {
        // The viewport z carries the depth, without which a viewport position would stand for a
        // whole ray and not one point.
        const glm::vec3 back = ViewportToWorld(c, WorldToViewport(c, p));
        EXPECT_LT(glm::distance(back, p), 1e-3f * std::max(1.0f, glm::distance(p, c.position)));
        const glm::vec3 screenBack = ScreenToWorld(c, SCREEN, WorldToScreen(c, SCREEN, p));
        EXPECT_LT(glm::distance(screenBack, p), 1e-3f * std::max(1.0f, glm::distance(p, c.position)));
    }
}

// Taps are resolved on the CPU while pixels come from the matrices; both must agree.
TEST_P(CameraRoundTrip, AnalyticProjectionMatchesTheGpuMatrices) {
    const CameraParams& c = GetParam().camera;
    const glm::mat4 vp = ViewProjectionMatrix(c);
    for (const glm::vec3& p : PointsAhead(c)) {
        const glm::vec4 clip = vp * glm::vec4(p, 1.0f);
        // The divide by w gives the perspective shrink; clip space then runs from -1 to 1, so
        // halving and adding 0.5 maps it to the viewport's 0 to 1.
        const glm::vec3 ndc = glm::vec3(clip) / clip.w;
        const glm::vec3 v = WorldToViewport(c, p);
        EXPECT_NEAR(ndc.x * 0.5f + 0.5f, v.x, 1e-4f);
        EXPECT_NEAR(ndc.y * 0.5f + 0.5f, v.y, 1e-4f);
        // Strictly inside the GL depth range, so none of the sample depths from 1 to 40 is cut by
        // the near or far plane.
        EXPECT_GT(ndc.z, -1.0f);
        EXPECT_LT(ndc.z, 1.0f);
    }
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraRoundTrip, ::testing::ValuesIn(Cameras()),
                         testing_names::CaseName{});

// Viewport positions run from 0 to 1 with y upwards, so {0.5, 0.5} is the centre and {1, 0.5} the
// middle of the right edge.
struct ConventionCase {
    std::string name;
    CameraParams camera;
    glm::vec3 world;
    glm::vec3 expectedViewport;  // z: distance along forward
};

class CameraConvention : public ::testing::TestWithParam<ConventionCase> {};

TEST_P(CameraConvention, WorldPointLandsWhereTheConventionSays) {
    const ConventionCase& t = GetParam();
    const glm::vec3 v = WorldToViewport(t.camera, t.world);
    EXPECT_NEAR(v.x, t.expectedViewport.x, 1e-4f);
    EXPECT_NEAR(v.y, t.expectedViewport.y, 1e-4f);
    EXPECT_NEAR(v.z, t.expectedViewport.z, 1e-4f);
}

// Half the visible width 10 ahead at 60 degrees: 5.77 of half height times 0.5625, about 3.25.
const float HALF_WIDTH_AT_10 = 10.0f * std::tan(glm::radians(30.0f)) * (540.0f / 960.0f);

// The same 3.25 of half width divided by the phone's 0.462 gives about 7.03 of half height,
// against 5.77 on the framed screen.
const float TALL_HALF_HEIGHT_AT_10 = 10.0f * std::tan(glm::radians(30.0f)) * (540.0f / 960.0f) / (390.0f / 844.0f);

INSTANTIATE_TEST_SUITE_P(
    Conventions, CameraConvention,
    ::testing::Values(
        ConventionCase{"forwardIsPlusZ", Perspective({0, 0, 0}, Euler(0, 0, 0)), {0, 0, 10}, {0.5f, 0.5f, 10}},
        ConventionCase{"plusXIsRight", Perspective({0, 0, 0}, Euler(0, 0, 0)), {HALF_WIDTH_AT_10, 0, 10}, {1.0f, 0.5f, 10}},
        ConventionCase{"plusYIsUp", Perspective({0, 0, 0}, Euler(0, 0, 0)), {0, 10 * std::tan(glm::radians(30.0f)), 10},
                       {0.5f, 1.0f, 10}},
        ConventionCase{"behindHasNegativeDepth", Perspective({0, 0, 0}, Euler(0, 0, 0)), {0, 0, -4}, {0.5f, 0.5f, -4}},
        ConventionCase{"yaw90LooksAlongPlusX", Perspective({0, 0, 0}, Euler(0, 90, 0)), {10, 0, 0}, {0.5f, 0.5f, 10}},
        ConventionCase{"positivePitchLooksDown", Perspective({0, 5, 0}, Euler(90, 0, 0)), {0, 0, 0}, {0.5f, 0.5f, 5}},
        ConventionCase{"orthoSizeIsHalfHeight", Orthographic({0, 0, 0}, Euler(0, 0, 0), 4), {0, 4, 3}, {0.5f, 1.0f, 3}},
        ConventionCase{"aTallScreenKeepsTheFramedWidth", Tall(Perspective({0, 0, 0}, Euler(0, 0, 0))),
                       {HALF_WIDTH_AT_10, 0, 10}, {1.0f, 0.5f, 10}},
        ConventionCase{"aTallScreenSeesMoreHeight", Tall(Perspective({0, 0, 0}, Euler(0, 0, 0))),
                       {0, TALL_HALF_HEIGHT_AT_10, 10}, {0.5f, 1.0f, 10}},
        ConventionCase{"aTallOrthoScreenKeepsTheFramedWidth", Tall(Orthographic({0, 0, 0}, Euler(0, 0, 0), 4)),
                       {4 * (540.0f / 960.0f), 0, 3}, {1.0f, 0.5f, 3}},
        ConventionCase{"aWideScreenIsNotNarrowed",
                       [] {
                           CameraParams c = Perspective({0, 0, 0}, Euler(0, 0, 0));
                           // Wider than the framed 0.5625, so the height must stay as it was.
                           // Keeping the width here too would cut the half height to 3.25 and put
                           // the expected point at 1.39 instead of 1.
                           c.aspect = 1.0f;
                           c.keepWidthOfAspect = 540.0f / 960.0f;
                           return c;
                       }(),
                       {0, 10 * std::tan(glm::radians(30.0f)), 10}, {0.5f, 1.0f, 10}}),
    testing_names::CaseName{});

TEST(CameraRays, CentreTapFromAPitchedCameraHitsTheGroundAhead) {
    // 45 degrees down from 5 up: the screen centre looks at the ground 5 ahead.
    const CameraParams c = Perspective({0, 5, 0}, Euler(45, 0, 0));
    // Half the screen is the centre whether y counts from the top or the bottom, so this case
    // doesn't depend on the origin.
    const auto hit = HitPlaneY(ScreenToWorldRay(c, SCREEN, SCREEN * 0.5f), 0.0f);
    // Must stop the test on failure, since the next lines dereference the optional.
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(hit->x, 0.0f, 1e-4f);
    EXPECT_NEAR(hit->z, 5.0f, 1e-4f);
    // Looking up, the ground is behind the ray.
    EXPECT_FALSE(HitPlaneY(ScreenToWorldRay(Perspective({0, 5, 0}, Euler(-20, 0, 0)), SCREEN, SCREEN * 0.5f), 0.0f));
}

TEST(CameraRays, OrthographicRaysAreParallelToForward) {
    const CameraParams c = Orthographic({0, 10, -10}, Euler(45, 0, 0), 6);
    // Two opposite corners and a point between; perspective rays would fan out across these.
    for (glm::vec2 s : {glm::vec2(0, 0), glm::vec2(540, 960), glm::vec2(100, 700)}) {
        const Ray ray = ScreenToWorldRay(c, SCREEN, s);
        EXPECT_LT(glm::distance(ray.direction, CameraForward(c)), 1e-5f);
    }
}

TEST(CameraRays, TopLeftScreenIsTheBottomLeftScreenFlipped) {
    const CameraParams c = Perspective({0, 6, -7.5f}, Euler(36, 0, 0), 50);
    // Lies off the camera's axis, about 1.1 above it at depth 10.9. A point at mid-height would
    // look the same flipped or not.
    const glm::vec3 p{1.0f, 0.5f, 2.0f};
    const glm::vec3 bottomLeft = WorldToScreen(c, SCREEN, p);
    const glm::vec3 topLeft = WorldToScreenTopLeft(c, SCREEN, p);
    EXPECT_FLOAT_EQ(topLeft.x, bottomLeft.x);
    EXPECT_NEAR(topLeft.y, SCREEN.y - bottomLeft.y, 1e-3f);
}

}  // namespace
}  // namespace eng
