// The game camera with the shipped camera object: its battle field of view by screen shape, jumps and
// 0.5 s glides between the points with their follow-ups, control on and off, the tap on a building
// with its 100-pixel drag limit, and the floor-visibility message only on a change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BusRecorder.h"
#include "CameraFixture.h"
#include "JournalWindows.h"
#include "camera/CameraComponents.h"
#include "camera/CameraMgr.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "frame/boot/BattleMgr.h"
#include "frame/boot/Launch.h"
#include "frame/bus/Send.h"

namespace {

using eng::Vec2;
using eng::Vec3;

const Vec2 CENTRE(cameratest::SCREEN_W / 2, cameratest::SCREEN_H / 2);

class CameraMgrTest : public cameratest::CameraFixture {
protected:
    CameraMgrTest() {
        eng::RegisterCoreComponents();
        RegisterCameraComponents();
        eng::Resources::SetRoot(QK_RESOURCES_DIR);
        Send::ResetForTests();
        BattleMgr::Instance().state = BattleState::Main;
        mainPoint = Point("MainPoint", Vec3(0, 10, 0), Vec3(90, 0, 0));
        castlePoint = Point("CastlePoint", Vec3(1, 36, -40), Vec3(40, 20, 0));
        battlePoint = Point("BattlePoint", Vec3(0, 9, -5.5f), Vec3(42, 0, 0));
        floor = Point("Floor", Vec3(0, 0, 0), Vec3(0));
        CameraHooks::Get() = {};
        // The point hooks read the fixture's members when called, not when installed, so a test
        // can change a flag or move a point after setup and the camera sees the new value.
        CameraHooks::Get().mainPoint.Swap([this] { return mainPoint; });
        CameraHooks::Get().castlePoint.Swap([this] { return castlePoint; });
        CameraHooks::Get().battlePoint.Swap([this] { return battlePoint; });
        CameraHooks::Get().nextUnlockFloorPoint.Swap([this] { return floor; });
        CameraHooks::Get().isNormalGuide.Swap([this] { return normalGuide; });
        CameraHooks::Get().buildGuideWaitsForCamera.Swap([this] { return buildGuideWaits; });
        CameraHooks::Get().nextBuildGuide.Swap([this] { journal.push_back("NextGuide BuildGuide"); });
        CameraHooks::Get().openWindowsWithoutGuide.Swap([this] { return openWindows; });
        // Only these two message types are recorded, so the exact list comparisons below are not
        // disturbed by the messages the tests send themselves.
        bus.Listen({SendType::CheckUnlockBuild, SendType::CameraClosetChange});
    }
    ~CameraMgrTest() override {
        // The hooks capture the fixture, and the message table, battle state and boot table are
        // shared between tests, so all of them are put back here.
        CameraHooks::Get() = {};
        Send::ResetForTests();
        BattleMgr::Instance().state = BattleState::Main;
        Launch::Boot() = BootTable{};
    }

    eng::Transform* Point(const char* name, Vec3 at, Vec3 euler) {
        eng::GameObject* go = engine.scene().CreateGameObject(name);
        go->transform().SetPosition(at);
        go->transform().SetEulerAngles(euler);
        return &go->transform();
    }
    CameraMgr& Boot() {
        CameraMgr& mgr = CameraMgr::Install();
        mgr.Init();
        Step();
        return mgr;
    }
    // Handing out the list also empties it, so the next check sees only what happened since this
    // call.
    Journal Take() { return std::exchange(journal, {}); }
    std::vector<Heard> TakeHeard() { return std::exchange(bus.heard, {}); }
    static void ExpectAt(const CameraMgr& mgr, const eng::Transform& point, float fieldOfView) {
        EXPECT_NEAR(glm::distance(mgr.trans->position(), point.position()), 0.f, 1e-4f);
        // A quaternion and its negative are the same rotation, so the absolute value of the dot
        // product is compared with 1.
        EXPECT_NEAR(glm::abs(glm::dot(mgr.trans->rotation(), point.rotation())), 1.f, 1e-5f);
        EXPECT_NEAR(mgr.m_camera->fieldOfView, fieldOfView, 1e-4f);
    }
    // A clickable trigger over the ground under the main point.
    eng::GameObject* Building(const char* tag, const char* layer) {
        eng::GameObject* go = engine.scene().CreateGameObject("Building");
        go->SetTag(tag);
        go->SetLayer(eng::Layers::NameToLayer(layer));
        // The box covers 4 by 4 units around the origin, right below the main point, so a tap at
        // the screen centre hits it.
        go->transform().SetLocalScale(Vec3(4, 1, 4));
        go->AddComponent<eng::BoxCollider>()->isTrigger = true;
        return go;
    }

    Journal journal;  // windows opened and the tutorial step, in order
    JournalWindows windows{journal};
    BusRecorder bus;
    eng::Transform *mainPoint, *castlePoint, *battlePoint, *floor;
    bool normalGuide = false;
    bool buildGuideWaits = false;
    int openWindows = 0;
};

TEST_F(CameraMgrTest, TheShippedCameraObjectCarriesTheRigAndIsTheMainCamera) {
    CameraMgr& mgr = Boot();
    ASSERT_NE(mgr.m_camera, nullptr);
    ASSERT_NE(mgr.cameraCtrl, nullptr);
    EXPECT_EQ(mgr.trans->gameObject()->name(), "RoomCamera");
    EXPECT_EQ(eng::Camera::main(), mgr.m_camera);
    EXPECT_TRUE(mgr.cameraCtrl->AreaMaxSize && mgr.cameraCtrl->AreaMinSize);
    EXPECT_FALSE(mgr.cameraCtrl->OpenCameraUpdate) << "control starts off";
    EXPECT_EQ(&CameraMgr::Install(), &mgr) << "a second install finds the first";
}

TEST_F(CameraMgrTest, ItsBootSlotBringsTheCameraToTheMainPointBeforeEnterGame) {
    // The boot table is replaced by one holding only the camera slot, so nothing else can have
    // placed the camera.
    Launch::Boot() = BootTable{};
    Launch::Boot()[BootStep::CameraMgr] = [] { CameraMgr::Install().Init(); };
    bool placed = false;
    // The position is checked inside the handler, at the moment the message arrives. Checking
    // after the frames would not prove the order, and the flag also stays false if the message is
    // never sent.
    Send::RegisterMsg(SendType::EnterGame, BroadcastCallBack(this, 1, [this, &placed](const Payload&) {
                          const CameraMgr* mgr = CameraMgr::Existing();
                          placed = mgr && mgr->trans && mgr->trans->position() == mainPoint->position();
                      }));
    engine.scene().CreateGameObject("Launch")->AddComponent<Launch>();
    Step(5);
    EXPECT_TRUE(placed);
    Send::SendMsg(SendType::EnableCameraCtrl, {});
    EXPECT_TRUE(CameraMgr::Instance().cameraCtrl->OpenCameraUpdate) << "its handlers are in";
}

TEST_F(CameraMgrTest, BattleFieldOfViewFollowsTheScreenShape) {
    struct Case {
        // The height to width ratios are about 1.78, 2.22, 1.33, 2 and 1.43. The widest view goes
        // with the tall screens from 2 up, the 1.33 screen gets 36, and the two between them get
        // 32.
        int width, height;
        float fieldOfView;
    } cases[] = {{1080, 1920, 32.f}, {1080, 2400, 38.f}, {1536, 2048, 36.f}, {1000, 2000, 38.f}, {700, 1000, 32.f}};
    CameraMgr& mgr = Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        eng::Input::SetScreenSize(c.width, c.height);
        // Init is run again after each size change, before the jump that shows the field of view.
        mgr.Init();
        Send::SendMsg(SendType::CameraToBattle, {});
        ExpectAt(mgr, *battlePoint, c.fieldOfView);
    }
}

TEST_F(CameraMgrTest, StartJumpsToTheMainPointUnlessTheFirstLevelTutorialRuns) {
    for (bool guide : {false, true}) {
        SCOPED_TRACE(guide);
        normalGuide = guide;
        CameraMgr& mgr = Boot();
        const Vec3 shipped(0, 30, -35);
        // Boot has already run Init once, so the camera is moved to a known other place first. The
        // second Init then shows whether it jumps to the main point or leaves the camera alone.
        mgr.trans->SetPosition(shipped);
        mgr.Init();
        EXPECT_EQ(mgr.trans->position(), guide ? shipped : mainPoint->position());
        mgr.gameObject()->SetActive(false);
        // Install returns a camera that already exists, so this one is destroyed and a frame is
        // run before the next round boots its own.
        eng::Destroy(mgr.gameObject());
        Step();
    }
}

TEST_F(CameraMgrTest, JumpsPlaceTheCameraAtOnceAndGuideStartIsABattleJump) {
    CameraMgr& mgr = Boot();
    ExpectAt(mgr, *mainPoint, mgr.mainSize);
    mgr.SetGuideStart();
    ExpectAt(mgr, *battlePoint, mgr.gameSize);
    // Control is switched on first, so that finding it off after the jump proves the jump turned
    // it off.
    Send::SendMsg(SendType::EnableCameraCtrl, {});
    Send::SendMsg(SendType::CameraToMain, {});
    ExpectAt(mgr, *mainPoint, mgr.mainSize);
    EXPECT_FALSE(mgr.cameraCtrl->OpenCameraUpdate);
    // Control follows the two switches.
    Send::SendMsg(SendType::EnableCameraCtrl, {});
    EXPECT_TRUE(mgr.cameraCtrl->OpenCameraUpdate);
    Send::SendMsg(SendType::StartBattle, {});
    EXPECT_FALSE(mgr.cameraCtrl->OpenCameraUpdate);
}

TEST_F(CameraMgrTest, GlideToTheCastleThenBuildingModeAndTheTutorialStepFromTheMainScreenOnly) {
    struct Case {
        // The tutorial step needs both conditions: the glide must come from the main screen and
        // the guide must be waiting. The second and third cases each drop one of them and expect
        // only the city window.
        bool fromMain, guideWaits, nextGuide;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    CameraMgr& mgr = Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.fromMain) + std::to_string(c.guideWaits));
        // Each round starts again from the main point, so the glide has its full distance to
        // cover.
        Send::SendMsg(SendType::CameraToMain, {});
        buildGuideWaits = c.guideWaits;
        Take();
        Send::SendMsg(SendType::CameraToIdle, {c.fromMain});
        Step(15);  // a quarter of a second: on the way
        EXPECT_GT(glm::distance(mgr.trans->position(), castlePoint->position()), 0.5f);
        EXPECT_FALSE(mgr.cameraCtrl->OpenCameraUpdate);
        EXPECT_TRUE(journal.empty());
        // With the 15 frames before, this makes 31, one more than the 30 frames that 0.5 s takes.
        Step(16);
        ExpectAt(mgr, *castlePoint, mgr.idleSize);
        EXPECT_TRUE(mgr.cameraCtrl->OpenCameraUpdate);
        EXPECT_FLOAT_EQ(mgr.cameraCtrl->OrSize(), mgr.idleSize);
        Journal expect{"open CityWindow"};
        if (c.nextGuide) expect.push_back("NextGuide BuildGuide");
        EXPECT_EQ(Take(), expect);
    }
    // A castle point outside the allowed area: the glide ends there, then the rig puts the camera on
    // the area's outline (the shipped areas give a half-width of 8.8 at the building-mode zoom).
    castlePoint->SetPosition(Vec3(30, 36, -40));
    Send::SendMsg(SendType::CameraToIdle, {false});
    Step(31);
    EXPECT_NEAR(mgr.trans->position().x, 8.8f, 1e-3f);
    EXPECT_NEAR(mgr.trans->position().z, -40.f, 1e-3f);
}

TEST_F(CameraMgrTest, LeavingTheCastleGlidesToTheMainPointWithoutControlThenOpensTheMainWindow) {
    CameraMgr& mgr = Boot();
    Send::SendMsg(SendType::CameraToIdle, {false});
    Step(40);
    // The window opened on arrival at the castle is dropped here, so the empty journal checked
    // below speaks only for the way back.
    Take();
    Send::SendMsg(SendType::ExitCastle, {});
    EXPECT_FALSE(mgr.cameraCtrl->OpenCameraUpdate);
    // Twenty frames are a third of a second, still inside the glide, so no window may be open yet.
    // Eleven more pass its end.
    Step(20);
    EXPECT_TRUE(journal.empty());
    Step(11);
    ExpectAt(mgr, *mainPoint, mgr.mainSize);
    EXPECT_EQ(Take(), Journal{"open MainWindow"});
}

TEST_F(CameraMgrTest, ATapOnABuildingAsksToUnlockItUnlessItWasADrag) {
    // Each row that expects no message differs from the plain tap in one condition, so a failure
    // names the rule that broke. The pairs 99 and 100 pixels, and two and three windows, sit on
    // either side of their limits.
    struct Case {
        const char* what;
        BattleState state;
        float moved;
        int windows;
        const char* tag;
        const char* layer;
        bool unlock;
    } cases[] = {
        {"tap in building mode", BattleState::Build, 0.f, 0, "UnlockBuild", "ClickTrigger", true},
        {"99 pixels is still a tap", BattleState::Build, 99.f, 0, "UnlockBuild", "ClickTrigger", true},
        {"100 pixels is a drag", BattleState::Build, 100.f, 0, "UnlockBuild", "ClickTrigger", false},
        {"two windows open", BattleState::Build, 0.f, 2, "UnlockBuild", "ClickTrigger", true},
        {"three windows open", BattleState::Build, 0.f, 3, "UnlockBuild", "ClickTrigger", false},
        {"main screen", BattleState::Main, 0.f, 0, "UnlockBuild", "ClickTrigger", false},
        {"battle", BattleState::Battle, 0.f, 0, "UnlockBuild", "ClickTrigger", false},
        {"not a building", BattleState::Build, 0.f, 0, "Untagged", "ClickTrigger", false},
        {"not on the click layer", BattleState::Build, 0.f, 0, "UnlockBuild", "Default", false},
    };
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::GameObject* building = Building(c.tag, c.layer);
        BattleMgr::Instance().state = c.state;
        openWindows = c.windows;
        Step();
        // Whatever was heard up to here is dropped, so the list compared below holds only what the
        // tap caused.
        TakeHeard();
        Press(0, CENTRE);
        // Press, move and lift each get a frame of their own, so the drag distance is seen before
        // the finger goes up.
        Step();
        const Vec2 to = CENTRE + Vec2(c.moved, 0);
        Move(0, to);
        Step();
        Lift(0, to);
        Step();
        const std::vector<Heard> unlock{{SendType::CheckUnlockBuild, {}}};
        // Comparing the whole list also catches a message sent twice for one tap.
        EXPECT_EQ(TakeHeard(), c.unlock ? unlock : std::vector<Heard>{});
        // The building is switched off so the next round's tap cannot hit it instead of its own.
        building->SetActive(false);
    }
}

TEST_F(CameraMgrTest, FloorVisibilityIsSentOnlyWhenItChangesAndOnlyUnderControl) {
    CameraMgr& mgr = Boot();
    const std::vector<Heard> once{{SendType::CameraClosetChange, {}}};
    Step(5);
    EXPECT_TRUE(TakeHeard().empty()) << "no tracking while control is off";
    Send::SendMsg(SendType::EnableCameraCtrl, {});
    Step(10);
    // Ten frames with the floor in view give one message, sent when the flag turned from false to
    // true.
    EXPECT_EQ(TakeHeard(), once);
    EXPECT_TRUE(mgr.IsClosest);
    // The camera is only 10 units up, so a floor 100 units to the side is far out of view.
    floor->SetPosition(Vec3(100, 0, 0));
    Step(10);
    EXPECT_EQ(TakeHeard(), once);
    EXPECT_FALSE(mgr.IsClosest);
    // No floor left to unlock reads as not visible: no change from false.
    CameraHooks::Get().nextUnlockFloorPoint.Swap([] { return static_cast<eng::Transform*>(nullptr); });
    Step(3);
    EXPECT_TRUE(TakeHeard().empty());
    EXPECT_TRUE(mgr.CheckInCamera(Vec3(0, 0, 0)));
    EXPECT_FALSE(mgr.CheckInCamera(Vec3(100, 0, 0)));
}

TEST_F(CameraMgrTest, FocusOnTheNextFloorBringsItToTheScreenCentre) {
    CameraMgr& mgr = Boot();
    Send::SendMsg(SendType::EnableCameraCtrl, {});
    floor->SetPosition(Vec3(4, 0, 3));
    Send::SendMsg(SendType::CameraToLastLockFloor, {});
    EXPECT_FLOAT_EQ(mgr.cameraCtrl->OrSize(), mgr.idleSize);
    // Two seconds leave the eased glide ample time to arrive.
    Step(120);
    // The glide ends within 0.1 of its target.
    EXPECT_FALSE(mgr.cameraCtrl->InnerBlockDrag());
    EXPECT_NEAR(glm::distance(mgr.cameraCtrl->GetMousePointInPlane(0.f, CENTRE), floor->position()), 0.f, 0.1f);
}

}  // namespace

namespace {

TEST_F(CameraMgrTest, ACastleHitShakesTheCameraAFewPixelsThenPutsItBackExactly) {
    CameraMgr& mgr = Boot();
    // From the battle point, 9 up at z -5.5 and pitched 42 degrees, the view axis meets the ground
    // about 10 units ahead, at z 4.5. The point measured below is therefore near the screen
    // centre.
    mgr.SetGuideStart();
    const Vec3 ground(0.f, 0.f, 4.5f);  // a point in the battle camera's view
    const Vec3 before = mgr.m_camera->WorldToScreenPoint(ground);
    Send::SendMsg(SendType::MinusHP, {MsgValue(3)});
    Step();
    // The conversion to Vec2 drops the depth, leaving the shift in pixels.
    const float moved = glm::length(Vec2(mgr.m_camera->WorldToScreenPoint(ground) - before));
    EXPECT_GT(moved, 1.f);
    EXPECT_LE(moved, ScreenShake::MAX_PIXELS * 1.5f);  // pixels on screen, near the ground it is measured on
    // With the frame above this makes 19 frames, about 0.32 s.
    Step(18);  // 0.3 s of game time: the shake is over
    ExpectAt(mgr, *battlePoint, mgr.gameSize);

    // A jump in the middle of a shake lands exactly where it was sent.
    Send::SendMsg(SendType::MinusHP, {MsgValue(3)});
    Step(2);
    Send::SendMsg(SendType::CameraToMain, {});
    // These frames outlast what is left of the shake, so if it put back the position from before
    // the jump, the check below would fail.
    Step(20);
    ExpectAt(mgr, *mainPoint, mgr.mainSize);
}

}  // namespace
