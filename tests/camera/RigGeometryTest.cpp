// The rig's ground geometry: quads with and without area, outlines and their nearest points, and the
// corners of an allowed area as the zoom moves between the two areas.
#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "camera/rig/CameraTool.h"

namespace {

using eng::Vec2;
using Quorrel::QvCamera::CameraController;
using Quorrel::QvCamera::CameraTool;
using Quorrel::QvCamera::Four_Angle;

struct Quad {
    Vec2 p1, p2, p3, p4;
};
const Quad SQUARE{{2, -2}, {-2, -2}, {-2, 2}, {2, 2}};
// A quad squashed onto the x axis, and one whose corners are all one point.
const Quad LINE{{2, 0}, {-2, 0}, {-1, 0}, {1, 0}};
const Quad POINT{{1, 1}, {1, 1}, {1, 1}, {1, 1}};
// Two corners in one place: a triangle, still with area.
const Quad TRIANGLE{{2, -2}, {-2, -2}, {-2, 2}, {-2, 2}};

TEST(CameraToolTest, PointInsideQuadHandlesFlatAndDegenerateQuads) {
    struct Case {
        const char* what;
        Quad quad;
        Vec2 point;
        bool inside;
    } cases[] = {
        {"square centre", SQUARE, {0, 0}, true},
        {"square edge counts", SQUARE, {2, 0.5f}, true},
        {"square corner counts", SQUARE, {-2, 2}, true},
        {"just outside the square", SQUARE, {2.01f, 0}, false},
        {"on the flat quad's line", LINE, {0.5f, 0}, true},
        {"within 0.01 of the line", LINE, {0.5f, 0.009f}, true},
        {"beyond 0.01 of the line", LINE, {0.5f, 0.02f}, false},
        {"past the line's end", LINE, {2.5f, 0}, false},
        {"on the one-point quad", POINT, {1.005f, 1}, true},
        {"off the one-point quad", POINT, {1.1f, 1}, false},
        {"inside the triangle", TRIANGLE, {-1, 0}, true},
        {"outside the triangle's slant", TRIANGLE, {1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CameraTool::IsPointInsideQuad(c.point, c.quad.p1, c.quad.p2, c.quad.p3, c.quad.p4), c.inside);
    }
    // A triangle without area contains nothing, not even its corners.
    EXPECT_FALSE(CameraTool::IsPointInsideTriangle(Vec2(0, 0), Vec2(0, 0), Vec2(1, 0), Vec2(2, 0)));
}

TEST(CameraToolTest, SameSideQuadTestAcceptsEitherWinding) {
    const Quad ccw{{-2, -2}, {2, -2}, {2, 2}, {-2, 2}};
    for (const Quad& q : {SQUARE, ccw}) {
        EXPECT_TRUE(CameraTool::IsPointInQuad(q.p1, q.p2, q.p3, q.p4, Vec2(1, 1)));
        EXPECT_FALSE(CameraTool::IsPointInQuad(q.p1, q.p2, q.p3, q.p4, Vec2(3, 1)));
    }
}

TEST(CameraToolTest, ClosestPointOfTheOutline) {
    struct Case {
        const char* what;
        Quad quad;
        Vec2 point, closest;
    } cases[] = {
        {"outside an edge: straight across", SQUARE, {5, 1}, {2, 1}},
        {"outside a corner: the corner", SQUARE, {5, 6}, {2, 2}},
        {"inside: the nearest edge", SQUARE, {0, 1.5f}, {0, 2}},
        {"equally near every edge: the first edge wins", SQUARE, {0, 0}, {0, -2}},
        {"on the outline: itself", SQUARE, {-2, 0.5f}, {-2, 0.5f}},
        {"flat quad: onto the line", LINE, {0.5f, 3}, {0.5f, 0}},
        {"one-point quad: the point", POINT, {4, -3}, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vec2 got = CameraTool::FindClosestPoint(c.point, c.quad.p1, c.quad.p2, c.quad.p3, c.quad.p4);
        EXPECT_NEAR(got.x, c.closest.x, 1e-5f);
        EXPECT_NEAR(got.y, c.closest.y, 1e-5f);
    }
}

TEST(CameraToolTest, SegmentsClampTheirProjection) {
    EXPECT_EQ(CameraTool::GetClosestPointOnLineSegment(Vec2(-3, 1), Vec2(0, 0), Vec2(4, 0)), Vec2(0, 0));
    EXPECT_EQ(CameraTool::GetClosestPointOnLineSegment(Vec2(9, 1), Vec2(0, 0), Vec2(4, 0)), Vec2(4, 0));
    // The direction form runs as far as the direction is long.
    EXPECT_EQ(CameraTool::GetClosestPointOnLineSegment_Dir(Vec2(9, 1), Vec2(0, 0), Vec2(4, 0)), Vec2(4, 0));
    EXPECT_EQ(CameraTool::GetClosestPointOnLineSegment_Dir(Vec2(2, 1), Vec2(0, 0), Vec2(4, 0)), Vec2(2, 0));
    // A segment too short to have a direction measures from its start.
    EXPECT_FLOAT_EQ(CameraTool::PointLineDistance(Vec2(3, 4), Vec2(0, 0), Vec2(0.00001f, 0)), 5.f);
}

using AreaTest = cameratest::CameraFixture;

TEST_F(AreaTest, OuterCornersArePushedAwayFromTheOppositeCorner) {
    auto* area = MakeArea("Area", Vec2(10, 20), 3.f, std::sqrt(2.f));
    const auto& inner = area->GetInnerPoints();
    const auto& outer = area->GetOuterPoints();
    // Square corners move one unit out along both axes, in corner order.
    const Vec2 expectInner[] = {{13, 17}, {7, 17}, {7, 23}, {13, 23}};
    const Vec2 expectOuter[] = {{14, 16}, {6, 16}, {6, 24}, {14, 24}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(glm::distance(inner[i], expectInner[i]), 0.f, 1e-4f);
        EXPECT_NEAR(glm::distance(outer[i], expectOuter[i]), 0.f, 1e-4f);
    }
    // Corners are cached until asked to refresh.
    area->transform().SetPosition(eng::Vec3(0.f));
    EXPECT_EQ(area->GetInnerPoints()[0], Vec2(13, 17));
    EXPECT_EQ(area->GetInnerPoints(true)[0], Vec2(3, -3));

    // Opposite offsets in one place give no direction to push along.
    area->innerLeftTop = area->innerRightBot;
    area->RefreshAreaPoints();
    EXPECT_EQ(area->GetOuterPoints()[0], area->GetInnerPoints()[0]);
}

TEST_F(AreaTest, AllowedAreaFollowsTheZoomBetweenTheTwoAreas) {
    CameraController* rig = MakeRig();
    // Without a zoomed-out area every corner is the origin.
    EXPECT_EQ(rig->GetInnerPos(Four_Angle::leftTop), Vec2(0.f));
    rig->AreaMinSize = MakeArea("Min", Vec2(0, 0), 10.f, 2.f);
    rig->AreaMaxSize = MakeArea("Max", Vec2(0, 0), 2.f, 2.f);
    rig->minGraphicSize = 20.f;
    rig->maxGraphicSize = 40.f;
    struct Case {
        float fieldOfView;
        float innerHalf;
    } cases[] = {{20.f, 10.f}, {30.f, 6.f}, {40.f, 2.f}, {10.f, 10.f}, {60.f, 2.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fieldOfView);
        rig->GetCamera()->fieldOfView = c.fieldOfView;
        EXPECT_NEAR(rig->GetInnerPos(Four_Angle::rightTop).x, c.innerHalf, 1e-4f);
        EXPECT_NEAR(rig->GetInnerPos(Four_Angle::leftBot).y, -c.innerHalf, 1e-4f);
        // The outer band keeps its width on the diagonal.
        const Vec2 band = rig->GetOutPos(Four_Angle::rightTop) - rig->GetInnerPos(Four_Angle::rightTop);
        EXPECT_NEAR(glm::length(band), 2.f, 1e-4f);
    }
    // Equal bounds: the zoom level is that bound, which the area clamps to fully zoomed out.
    rig->minGraphicSize = rig->maxGraphicSize = 30.f;
    EXPECT_FLOAT_EQ(rig->HeightRate(), 30.f);
    EXPECT_NEAR(rig->GetInnerPos(Four_Angle::rightTop).x, 2.f, 1e-4f);
}

}  // namespace
