// The guide window over the real prefab: the hand hides, shows over the crate and the unlock control
// through the camera, goes to the back button, and the window closes with the build guide's end.
#include <gtest/gtest.h>

#include <memory>

#include "city/guide/GuideMgr.h"
#include "city/CityHooks.h"
#include "city/guide/GuideWindow.h"
#include "engine/core/Camera.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "frame/bus/Send.h"
#include "frame/WindowOpener.h"
#include "game/BootWiring.h"
#include "ui/UiWindowComponents.h"
#include "ui/WindowMgr.h"

namespace {

// The expected values follow a reference width of 750 units: x is the viewport fraction times 750,
// and y is the fraction times the screen height scaled by 750 / width. On 1080x1920 the top is
// 1920 * 750 / 1080 = 1333.333, and on 1170x2532 a tenth of the height is 253.2 * 750 / 1170 =
// 162.308. Height therefore varies with the aspect ratio while width does not.
TEST(GuideWindowMappingTest, AViewportPointBecomesReferenceUnitsAtAnyScreen) {
    struct Case {
        float vx, vy, w, h, ax, ay;
    };
    const Case cases[] = {
        {0.5f, 0.5f, 750.f, 1334.f, 375.f, 667.f},
        {1.f, 1.f, 1080.f, 1920.f, 750.f, 1333.333f},
        {0.25f, 0.1f, 1170.f, 2532.f, 187.5f, 162.308f},
        {0.f, 0.f, 720.f, 1280.f, 0.f, 0.f},
    };
    for (const Case& c : cases) {
        const eng::Vec2 a = GuideWindow::ViewportToAnchored(eng::Vec2(c.vx, c.vy), c.w, c.h);
        EXPECT_NEAR(a.x, c.ax, 1e-2f) << c.w << "x" << c.h;
        EXPECT_NEAR(a.y, c.ay, 1e-2f) << c.w << "x" << c.h;
    }
}

// Runs the guide in a real engine with a tagged camera and steps it by bus messages, the way play
// would. The managers and hooks are process-wide, so what SetUp connects TearDown has to undo.
class GuideWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::Log::SetSilenced(true);
        eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
        eng::Resources::SetRoot(QK_RESOURCES_DIR);
        eng::Resources::ClearCache();
        eng::RegisterCoreComponents();
        RegisterUiWindowComponents();
        GuideWindow::Register();
        eng::Input::Reset();
        // At 750 pixels wide one pixel equals one reference unit, which lets the tests below
        // compare screen positions with anchored positions directly.
        eng::Input::SetScreenSize(750, 1334);
        engine = std::make_unique<eng::Engine>();
        ConnectUiToFrame();
        eng::GameObject* camGo = engine->scene().CreateGameObject("Main Camera");
        camGo->SetTag("MainCamera");
        camGo->AddComponent<eng::Camera>();
        GuideMgr::Instance().Init();
    }
    // The guide, hooks and windows are cleared while the engine and its objects still exist, and
    // only then is the engine destroyed. Emptying the hooks keeps the test's lambdas from
    // answering in a later test.
    void TearDown() override {
        GuideMgr::Instance().Clear();
        CityHooks::Get() = {};
        WindowMgr::Instance().Clear();
        DisconnectUiFromFrame();
        engine.reset();
        eng::TweenManager::Current().KillAll(false);
        eng::Input::Reset();
        eng::Log::SetSilenced(false);
    }
    // The default of 30 frames at 1/60 s is half a second of game time.
    void Step(int frames = 30) {
        for (int i = 0; i < frames; ++i) engine->Frame(1.f / 60.f);
    }
    static void Next(GuideType t, int times = 1) {
        for (int i = 0; i < times; ++i) Send::SendMsg(SendType::NextGuide, {MsgValue(t)});
    }
    // Looked up afresh on each call, and null while no window exists, so a window that failed to
    // open can be caught by an assertion before the hand is used.
    eng::Transform* Hand() {
        GuideWindow* w = GuideWindow::Instance();
        return w ? w->hand : nullptr;
    }

    std::unique_ptr<eng::Engine> engine;
};

TEST_F(GuideWindowTest, TheHandFollowsTheGuidesFromTheCrateToTheUnlockAndTheBackButton) {
    // Straight ahead of the camera: the middle of the screen.
    CityHooks::Get().mostColorBox.Swap([] { return std::optional<eng::Vec3>(eng::Vec3(0.f, 0.f, 10.f)); });
    // Two units below the camera's axis at the same depth as the crate, so it must land under the
    // middle of the screen.
    CityHooks::Get().unlockControl.Swap([] { return std::optional<eng::Vec3>(eng::Vec3(0.f, -2.f, 10.f)); });
    // Unlike the two world points above, this one is already a screen position and has to reach
    // the hand without passing through the camera.
    CityHooks::Get().backButton.Swap([] { return std::optional<eng::Vec3>(eng::Vec3(40.f, 1200.f, 0.f)); });

    Send::SendMsg(SendType::EnterGame, {});
    Step();
    ASSERT_TRUE(WindowMgr::Instance().IsOpen("GuideWindow"));
    ASSERT_NE(Hand(), nullptr);
    EXPECT_FALSE(Hand()->gameObject()->activeSelf()) << "the build guide's first step hides the hand";

    Next(GuideType::NormalGuide);
    ASSERT_TRUE(Hand()->gameObject()->activeSelf());
    // The crate lies on the camera's axis, which is viewport (0.5, 0.5): 0.5 * 750 = 375 and 0.5 *
    // 1334 = 667.
    const eng::Vec2 at = Hand()->rect()->anchoredPosition;
    EXPECT_NEAR(at.x, 375.f, 0.5f);
    EXPECT_NEAR(at.y, 667.f, 0.5f);

    Next(GuideType::NormalGuide);  // the tap
    EXPECT_FALSE(Hand()->gameObject()->activeSelf());

    Next(GuideType::NormalGuide);  // the win window: the build guide takes over, hand hidden
    Next(GuideType::BuildGuide);   // on the way to the city
    EXPECT_FALSE(Hand()->gameObject()->activeSelf());
    Next(GuideType::BuildGuide);   // in the city: the unlock control, a quarter up the screen
    ASSERT_TRUE(Hand()->gameObject()->activeSelf());
    EXPECT_NEAR(Hand()->rect()->anchoredPosition.x, 375.f, 0.5f);
    // Only the direction is checked, with a margin of one unit, so the test does not depend on the
    // camera's exact field of view.
    EXPECT_LT(Hand()->rect()->anchoredPosition.y, 667.f - 1.f);
    Next(GuideType::BuildGuide);   // bought: the back button (the screen is 750 units wide already)
    ASSERT_TRUE(Hand()->gameObject()->activeSelf());
    const eng::Vec2 p = Hand()->rect()->anchoredPosition;
    EXPECT_NEAR(p.x, 40.f, 1e-2f);
    EXPECT_NEAR(p.y, 1200.f, 1e-2f);

    Next(GuideType::BuildGuide);
    Step();
    EXPECT_FALSE(WindowMgr::Instance().IsOpen("GuideWindow"));
}

}  // namespace
