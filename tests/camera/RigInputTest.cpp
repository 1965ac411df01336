// The rig under fingers and the wheel: drags held inside the allowed area with and without easing,
// pinches and the wheel stopping at the size bounds, a pinch handing over to a drag, focus glides
// onto raised goals, and placing the camera.
#include <gtest/gtest.h>

#include "CameraFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Transform.h"

namespace {

using eng::Vec2;
using eng::Vec3;
using Quorrel::QvCamera::CameraController;

const Vec2 CENTRE(cameratest::SCREEN_W / 2, cameratest::SCREEN_H / 2);

class RigInputTest : public cameratest::CameraFixture {
protected:
    // A top-down rig whose inner area is the square of half-size 2 around the origin, band 1 wide.
    CameraController* AreaRig() {
        CameraController* rig = MakeRig();
        rig->AreaMaxSize = MakeArea("Area", Vec2(0.f), 2.f, 1.f);
        rig->EnableViewBlockRange = true;
        Step();
        return rig;
    }
    static Vec3 Pos(const CameraController* rig) { return rig->transform().position(); }
};

TEST_F(RigInputTest, DragKeepsTheGrabbedGroundUnderTheFinger) {
    CameraController* rig = MakeRig();
    Step();
    const Vec2 from = CENTRE + Vec2(60, -40), to = CENTRE + Vec2(-30, 90);
    const Vec3 grabbed = rig->GetMousePointInPlane(0.f, from);
    DragHeld(from, to);
    EXPECT_NEAR(glm::distance(rig->GetMousePointInPlane(0.f, to), grabbed), 0.f, 1e-3f);
    EXPECT_FLOAT_EQ(Pos(rig).y, 20.f) << "a drag never changes the height";
    Lift(0, to);
    Step();
    EXPECT_FALSE(rig->InDrag());
}

TEST_F(RigInputTest, DragOutOfTheAreaStopsOnItsOutlineOrSpringsBackFromTheBand) {
    const float outer = 2.f + std::sqrt(0.5f);  // corners pushed 1 along the diagonal
    struct Case {
        bool easing;
        float heldX, liftedX, tolerance;
    } cases[] = {
        {false, 2.f, 2.f, 1e-4f},  // no easing: the camera sits on the target, on the inner outline
        {true, outer, 2.f, 0.1f},  // easing stops within 0.1 of where it heads
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.easing);
        CameraController* rig = AreaRig();
        rig->OpenEasing = c.easing;
        // 400 pixels to the left carry the camera about 4.5 units to the right, past both outlines.
        DragHeld(CENTRE + Vec2(200, 0), CENTRE - Vec2(200, 0));
        Step(90);
        EXPECT_NEAR(Pos(rig).x, c.heldX, c.tolerance);
        EXPECT_NEAR(Pos(rig).z, 0.f, c.tolerance);
        Lift(0, CENTRE - Vec2(200, 0));
        Step(90);
        EXPECT_NEAR(Pos(rig).x, c.liftedX, c.tolerance);
        rig->gameObject()->SetActive(false);
    }
}

TEST_F(RigInputTest, PinchAndWheelZoomStopAtTheSizeBounds) {
    // Finger distance changes by `spread` pixels; 40 sensitivity over a 540-pixel screen.
    struct Pinch {
        float spread, size;
    } pinches[] = {{27.f, 28.f}, {270.f, 15.f}, {-180.f, 40.f}};
    for (const Pinch& c : pinches) {
        SCOPED_TRACE(c.spread);
        CameraController* rig = MakeRig();
        Step();
        Press(0, CENTRE - Vec2(100, 0));
        Step();
        Press(1, CENTRE + Vec2(100, 0));
        Step();
        EXPECT_TRUE(rig->IsZooming());
        Move(1, CENTRE + Vec2(100 + c.spread, 0));
        Step();
        EXPECT_NEAR(rig->OrSize(), c.size, 1e-3f);
        Step(60);
        EXPECT_NEAR(rig->GetCamera()->fieldOfView, c.size, 0.1f);
        Lift(0, CENTRE);
        Lift(1, CENTRE);
        Step(2);
        rig->gameObject()->SetActive(false);
    }
    // Notches: one steps the view 4 degrees, a long spin stops at the bounds.
    struct Wheel {
        float delta, size;
    } wheels[] = {{1.f, 26.f}, {-1.f, 34.f}, {0.5f, 28.f}, {10.f, 15.f}, {-10.f, 40.f}, {0.f, 30.f}};
    for (const Wheel& c : wheels) {
        SCOPED_TRACE(c.delta);
        CameraController* rig = MakeRig();
        Step();
        eng::Input::QueueWheel(c.delta);
        Step();
        EXPECT_FLOAT_EQ(rig->OrSize(), c.size);
        rig->gameObject()->SetActive(false);
    }
}

TEST_F(RigInputTest, ZoomingOutPullsTheTargetBackIntoTheSmallerArea) {
    CameraController* rig = MakeRig();
    rig->AreaMinSize = MakeArea("Near", Vec2(0.f), 6.f, 1.f);
    rig->AreaMaxSize = MakeArea("Far", Vec2(0.f), 2.f, 1.f);
    rig->EnableViewBlockRange = true;
    rig->GetCamera()->fieldOfView = 15.f;
    Step();
    rig->SetCameraPos(Vec3(5.f, 20.f, 0.f), false);
    EXPECT_FLOAT_EQ(Pos(rig).x, 5.f) << "inside the zoomed-in area";
    eng::Input::QueueWheel(-10.f);  // a long spin, out to the far bound
    Step();
    EXPECT_NEAR(rig->TargetPos().x, 2.f, 1e-4f);
    EXPECT_GT(Pos(rig).x, 2.1f) << "it eases there rather than jumping";
    Step(90);
    EXPECT_NEAR(Pos(rig).x, 2.f, 0.1f);
}

TEST_F(RigInputTest, WhenOneFingerOfAPinchLiftsTheOtherDragsOnWithoutAJump) {
    CameraController* rig = MakeRig();
    Step();
    const Vec2 rest = CENTRE - Vec2(100, 50);
    Press(0, rest);
    Step();
    Press(1, CENTRE + Vec2(100, 0));
    Step();
    Move(1, CENTRE + Vec2(160, 0));
    Step(60);  // the zoom settles, so the ground under a finger only moves with the camera
    const Vec3 before = Pos(rig);
    Lift(1, CENTRE + Vec2(160, 0));
    Step(3);
    EXPECT_FALSE(rig->IsZooming());
    EXPECT_NEAR(glm::distance(Pos(rig), before), 0.f, 1e-4f);
    const Vec3 grabbed = rig->GetMousePointInPlane(0.f, rest);
    Move(0, rest + Vec2(80, 120));
    Step();
    EXPECT_GT(glm::distance(Pos(rig), before), 0.5f);
    EXPECT_NEAR(glm::distance(rig->GetMousePointInPlane(0.f, rest + Vec2(80, 120)), grabbed), 0.f, 1e-3f);
}

TEST_F(RigInputTest, FocusBringsTheGoalItselfUnderTheScreenPoint) {
    struct Case {
        const char* what;
        Vec3 goal;
        Vec2 rate;
    } cases[] = {
        {"ground goal at the centre", {3, 0, 5}, {0.5f, 0.5f}},
        {"raised goal at the centre", {3, 4, 5}, {0.5f, 0.5f}},
        {"raised goal off centre", {-2, 6, 1}, {0.25f, 0.75f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CameraController* rig = MakeRig();
        rig->transform().SetPosition(Vec3(0, 20, -15));
        rig->transform().SetEulerAngles(Vec3(60, 0, 0));
        rig->moveSmoothSpeed = 60.f;  // one frame's easing covers the whole way
        Step();
        rig->FocusMove(c.goal, c.rate);
        EXPECT_TRUE(rig->InnerBlockDrag());
        Step(3);
        EXPECT_FALSE(rig->InnerBlockDrag());
        const Vec3 s = rig->GetCamera()->WorldToScreenPoint(c.goal);
        EXPECT_NEAR(s.x, c.rate.x * cameratest::SCREEN_W, 0.5f);
        EXPECT_NEAR(s.y, c.rate.y * cameratest::SCREEN_H, 0.5f);
        EXPECT_FLOAT_EQ(Pos(rig).y, 20.f);
        rig->gameObject()->SetActive(false);
    }
}

TEST_F(RigInputTest, AFocusGlideBlocksDraggingUntilItArrivesAndStopsWhereAsked) {
    CameraController* rig = AreaRig();
    const Vec3 goal(6, 0, 6);  // the area does not bind a focus target
    rig->FocusMove(goal);
    Step();
    DragHeld(CENTRE, CENTRE + Vec2(150, 150));
    Lift(0, CENTRE + Vec2(150, 150));
    Step(120);
    EXPECT_FALSE(rig->InnerBlockDrag());
    EXPECT_NEAR(glm::distance(Vec2(Pos(rig).x, Pos(rig).z), Vec2(goal.x, goal.z)), 0.f, 0.1f);

    rig->FocusMove(Vec3(-6, 0, -6));
    Step(3);
    const Vec3 stoppedAt = Pos(rig);
    rig->StopFocus();
    Step(30);
    EXPECT_FALSE(rig->InnerBlockDrag());
    EXPECT_EQ(Pos(rig), stoppedAt);
}

TEST_F(RigInputTest, PlacingOutsideTheAreaLandsOnItsOutlineUnlessOuterIsAllowed) {
    CameraController* rig = AreaRig();
    rig->SetCameraPos(Vec3(5, 20, 1), false);
    EXPECT_EQ(Pos(rig), Vec3(2, 20, 1));
    rig->SetCameraPos(Vec3(5, 20, 1), true);
    EXPECT_EQ(Pos(rig), Vec3(5, 20, 1));
    rig->EnableViewBlockRange = false;
    rig->SetCameraPos(Vec3(-7, 20, 3), false);
    EXPECT_EQ(Pos(rig), Vec3(-7, 20, 3));
}

TEST_F(RigInputTest, ARigWithoutACameraSwitchesItselfOff) {
    eng::GameObject* go = engine.scene().CreateGameObject("NoCamera");
    CameraController* rig = go->AddComponent<CameraController>();
    Step();
    EXPECT_FALSE(rig->enabled());
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "挂载错误，身上没有摄像机"));
}

}  // namespace
