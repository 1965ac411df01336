// The rig's test panel: focusing its goals (or saying which is missing), the easing toggle, and the
// frame rate it applies at start, cycles through and holds when asked to.
#include <gtest/gtest.h>

#include <vector>

#include "CameraFixture.h"
#include "camera/demo/CameraDemo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {

using Quorrel::QvCamera::Demo::CameraDemo;

class CameraDemoTest : public cameratest::CameraFixture {
protected:
    CameraDemoTest() {
        // The hook is static and this lambda captures the fixture, so the destructor has to clear
        // it before the rates vector is gone.
        CameraDemo::applyTargetFrameRate = [this](int rate) { rates.push_back(rate); };
    }
    ~CameraDemoTest() override { CameraDemo::applyTargetFrameRate = nullptr; }
    CameraDemo* MakeDemo() {
        auto* demo = engine.scene().CreateGameObject("Demo")->AddComponent<CameraDemo>();
        // One frame runs before the demo is handed out, because the tests expect its start-up
        // work, such as applying the first rate, to be done by then.
        Step();
        return demo;
    }
    std::vector<int> rates;
};

TEST_F(CameraDemoTest, FrameRateStartsAtSixtyCyclesAndCanBeHeld) {
    CameraDemo* demo = MakeDemo();
    EXPECT_EQ(rates, std::vector<int>{60});
    for (int i = 0; i < 3; ++i) demo->PressFrameRate();
    // The first 60 comes from start, and the three presses then give 30, 15 and 60, so the cycle
    // wraps after its third rate.
    EXPECT_EQ(rates, (std::vector<int>{60, 30, 15, 60}));
    EXPECT_TRUE(log.Contains("当前帧率: 30"));
    EXPECT_TRUE(log.Contains("当前帧率: 15"));
    rates.clear();
    demo->EnableFrameRate = true;
    demo->FrameRate = 24;
    Step(2);
    // While the hold is on, the rate is applied again each frame, so two frames record 24 twice.
    EXPECT_EQ(rates, (std::vector<int>{24, 24}));
}

TEST_F(CameraDemoTest, ButtonsDriveTheRigFoundInTheScene) {
    auto* rig = MakeRig();
    CameraDemo* demo = MakeDemo();
    demo->PressFocus();
    demo->PressFocusRaised();
    EXPECT_TRUE(log.Contains("FocusGoal == null"));
    EXPECT_TRUE(log.Contains("FocusGoal2_YWithoutGroundY == null"));
    // With no goal set, a press only logs the missing field and must not start a glide.
    EXPECT_FALSE(rig->InnerBlockDrag());

    eng::GameObject* goal = engine.scene().CreateGameObject("Goal");
    goal->transform().SetPosition(eng::Vec3(5, 2, 5));
    demo->FocusGoal2_YWithoutGroundY = goal;
    demo->PressFocusRaised();
    EXPECT_TRUE(rig->InnerBlockDrag());
    demo->PressStopFocus();
    EXPECT_FALSE(rig->InnerBlockDrag());

    const bool easing = rig->OpenEasing;
    demo->PressEasing();
    EXPECT_NE(rig->OpenEasing, easing);
    demo->PressEasing();
    EXPECT_EQ(rig->OpenEasing, easing);
}

}  // namespace
