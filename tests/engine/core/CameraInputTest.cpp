// Cameras' world/screen conversions and main-camera choice; touches, pointer and wheel per frame; layers.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "Probe.h"
#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"

using namespace enginetest;
using eng::Camera;
using eng::Input;
using eng::TouchPhase;
using eng::Vec2;
using eng::Vec3;

namespace {

// Input is static state, so it is reset before and after each camera test to keep screen size and
// touches from leaking into others. The 540 by 960 screen is what the expected pixel values are
// derived from.
class CameraTest : public ::testing::Test, public EngineFixture {
protected:
    CameraTest() {
        Input::Reset();
        Input::SetScreenSize(540, 960);
    }
    ~CameraTest() override { Input::Reset(); }
    // The tag and depth decide which camera Camera::main picks, so both are set for every camera
    // made here.
    Camera* MakeCamera(const char* name, const char* tag, float depth) {
        eng::GameObject* go = Make(name);
        go->SetTag(tag);
        Camera* c = go->AddComponent<Camera>();
        c->depth = depth;
        return c;
    }
};

TEST_F(CameraTest, MainIsTheTaggedCameraWithTheLowestDepth) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* ui = MakeCamera("UI", "Untagged", -5.f);
    EXPECT_EQ(Camera::main(), ui);  // nothing tagged: any enabled camera
    Camera* far = MakeCamera("Far", "MainCamera", 3.f);
    Camera* near = MakeCamera("Near", "MainCamera", 1.f);
    // The tag counts before depth: UI has the lowest depth of the three, -5, but is passed over
    // for the tagged camera at depth 1.
    EXPECT_EQ(Camera::main(), near);
    // Disabling the component and deactivating its object must both take a camera out of the
    // choice. With both tagged cameras gone, the search falls back to the untagged one.
    near->SetEnabled(false);
    EXPECT_EQ(Camera::main(), far);
    far->gameObject()->SetActive(false);
    EXPECT_EQ(Camera::main(), ui);
}

TEST_F(CameraTest, WorldAndScreenPointsConvertBothWays) {
    for (bool ortho : {false, true}) {
        SCOPED_TRACE(ortho);
        Camera* cam = MakeCamera(ortho ? "O" : "P", "MainCamera", 0.f);
        cam->orthographic = ortho;
        cam->transform().SetPosition(Vec3(0, 10, -10));
        cam->transform().LookAt(Vec3(0, 0, 0));
        // The point looked at is the screen centre, at its distance along the view axis.
        Vec3 centre = cam->WorldToScreenPoint(Vec3(0, 0, 0));
        // Half of the 540 by 960 screen set in the fixture is (270, 480).
        EXPECT_NEAR(centre.x, 270.f, 1e-2f);
        EXPECT_NEAR(centre.y, 480.f, 1e-2f);
        // The offset from (0, 10, -10) to the origin has length sqrt(100 + 100), about 14.14. So z
        // carries a distance in world units and not a normalised depth.
        EXPECT_NEAR(centre.z, std::sqrt(200.f), 1e-3f);
        // +x in the world is to the right on screen (left-handed, +z forward).
        EXPECT_GT(cam->WorldToScreenPoint(Vec3(1, 0, 0)).x, 270.f);
        for (Vec3 p : {Vec3(1, 2, 3), Vec3(-2, 0.5f, 1)}) {
            Vec3 s = cam->WorldToScreenPoint(p);
            // The z of the screen point has to be passed back unchanged, since x and y alone
            // describe a whole line of world points.
            Vec3 back = cam->ScreenToWorldPoint(s);
            EXPECT_NEAR(glm::distance(back, p), 0.f, 1e-3f);
            // Dropping z leaves just the pixel, and the ray through it must still pass through p.
            eng::Ray ray = cam->ScreenPointToRay(Vec2(s));
            Vec3 toP = glm::normalize(p - ray.origin);
            // The dot product of two unit vectors is 1 when they point the same way, so this holds
            // wherever along the line the ray starts. It also relies on ray.direction having unit
            // length.
            EXPECT_NEAR(glm::dot(toP, ray.direction), 1.f, 1e-4f);
        }
        // Takes this camera out before the next pass makes another with the same tag.
        cam->gameObject()->SetActive(false);
    }
}

TEST_F(CameraTest, DegenerateSettingsGiveFiniteConversions) {
    // Picking and drawing share these conversions; a NaN would lose every tap and blank the frame.
    struct LensCase {
        // The name labels a failing case. The other values go straight into the camera, and each
        // row breaks one thing: the clip range, the field of view or the orthographic size.
        const char* name;
        bool ortho;
        float fov, nearClip, farClip, size;
    };
    const LensCase cases[] = {
        {"no clip range", false, 60.f, 0.f, 0.f, 5.f},
        {"far equals near", false, 60.f, 2.f, 2.f, 5.f},
        {"closed field of view", false, 0.f, 0.3f, 100.f, 5.f},
        {"ortho far equals near", true, 60.f, 1.f, 1.f, 5.f},
        {"ortho without size", true, 60.f, 0.3f, 100.f, 0.f},
    };
    // For a GLM vector length() is the number of components, not the magnitude, so one lambda
    // serves vectors of different sizes. Infinity is refused as well as NaN.
    auto finite = [](auto v) {
        for (int i = 0; i < v.length(); ++i)
            if (!std::isfinite(v[i])) return false;
        return true;
    };
    for (const LensCase& c : cases) {
        Camera* cam = MakeCamera(c.name, "MainCamera", 0.f);
        cam->orthographic = c.ortho;
        cam->fieldOfView = c.fov;
        cam->nearClipPlane = c.nearClip;
        cam->farClipPlane = c.farClip;
        cam->orthographicSize = c.size;
        cam->transform().SetPosition(Vec3(0, 10, -10));
        cam->transform().LookAt(Vec3(0, 0, 0));
        const eng::Mat4 projection = cam->ProjectionMatrix();
        // GLM matrices are indexed by column, so the four columns cover all sixteen values.
        for (int col = 0; col < 4; ++col) EXPECT_TRUE(finite(projection[col])) << c.name;
        EXPECT_TRUE(finite(cam->WorldToScreenPoint(Vec3(1, 0, 2)))) << c.name;
        EXPECT_TRUE(finite(cam->ScreenToWorldPoint(Vec3(100, 700, 5)))) << c.name;
        const eng::Ray ray = cam->ScreenPointToRay(Vec2(100, 700));
        EXPECT_TRUE(finite(ray.origin)) << c.name;
        // A NaN in the direction fails this comparison too, so the direction needs no separate
        // finite check.
        EXPECT_NEAR(glm::length(ray.direction), 1.f, 1e-4f) << c.name;
        cam->gameObject()->SetActive(false);
    }
}

TEST(InputTest, EventsBecomeOneEdgePerFingerPerFrame) {
    Input::Reset();
    Input::SetScreenSize(540, 960);
    Input::QueuePointer(0, 100, 200, TouchPhase::Began);
    Input::QueuePointer(0, 100, 200, TouchPhase::Ended);  // a tap inside one frame still takes two
    // Wheel steps queued before the same frame add up, here to -1.5, and the next frame starts
    // again from 0.
    Input::QueueWheel(-1.f);
    Input::QueueWheel(-0.5f);
    struct Frame {
        bool down, held, up;
        int touches;
        float zoom;
    };
    // The press comes out in the first frame and the release is held back to the second. The ended
    // touch is still counted in that second frame but no longer held, and it is gone in the third.
    const Frame frames[] = {{true, true, false, 1, -1.5f}, {false, false, true, 1, 0.f}, {false, false, false, 0, 0.f}};
    for (const Frame& f : frames) {
        // Queued events show up in the getters after BeginFrame, so each expected row needs its
        // own call first.
        Input::BeginFrame();
        EXPECT_EQ(Input::GetMouseButtonDown(0), f.down);
        EXPECT_EQ(Input::GetMouseButton(0), f.held);
        EXPECT_EQ(Input::GetMouseButtonUp(0), f.up);
        EXPECT_FALSE(Input::GetMouseButtonDown(1));
        EXPECT_EQ(Input::touchCount(), f.touches);
        EXPECT_EQ(Input::zoomDelta(), f.zoom);
    }
    // Window pixels are top-left; the game reads bottom-left.
    EXPECT_EQ(Input::mousePosition(), Vec2(100, 760));
    // Both events fall into one frame and fold into one touch. It keeps the phase Began but takes
    // the last position, where y = 0 at the top of the window becomes 960 - 0 = 960.
    Input::QueuePointer(1, 10, 10, TouchPhase::Began);
    Input::QueuePointer(1, 30, 0, TouchPhase::Moved);
    Input::BeginFrame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);  // moved in its first frame: still began
    EXPECT_EQ(Input::GetTouch(0).position, Vec2(30, 960));
    // Nothing was queued for this frame, yet the finger stays down until an Ended or Canceled
    // arrives.
    Input::BeginFrame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    EXPECT_TRUE(Input::GetMouseButton(0));  // the only finger down presses as the mouse does
    // Finger 1 is still down here, and the static state would carry it into the next test.
    Input::Reset();
}

// On a touch screen the finger that goes down while nothing presses is the one that taps; the
// others (a pinch's second finger) and a finger under a held mouse press nothing.
TEST(InputTest, TheFirstFingerDownPressesAsTheMouse) {
    struct Event {
        int id;
        TouchPhase phase;
    };
    struct Case {
        const char* name;
        std::vector<std::vector<Event>> frames;  // events queued before each frame
        std::string edges;                       // per frame: D down, U up, H held, . nothing
    };
    // In the second case finger 1 gives D, H and U. Finger 2 stays down but does not inherit the
    // press, so its own release leaves a dot. In the third case a cancel counts as a release,
    // after which finger 4 may press again.
    const Case cases[] = {
        {"one finger taps", {{{1, TouchPhase::Began}}, {{1, TouchPhase::Ended}}, {}}, "DU."},
        {"a second finger does not take over",
         {{{1, TouchPhase::Began}}, {{2, TouchPhase::Began}}, {{1, TouchPhase::Ended}}, {{2, TouchPhase::Ended}}, {}},
         "DHU.."},
        {"a cancelled finger lets go", {{{3, TouchPhase::Began}}, {{3, TouchPhase::Canceled}}, {{4, TouchPhase::Began}}},
         "DUD"},
        {"a finger under the held mouse", {{{0, TouchPhase::Began}}, {{1, TouchPhase::Began}}, {{1, TouchPhase::Ended}}},
         "DHH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Input::Reset();
        std::string edges;
        for (const auto& frame : c.frames) {
            // The x position comes from the id, which keeps the fingers apart; the edges are
            // expected to depend on id and phase alone.
            for (const Event& e : frame) Input::QueuePointer(e.id, 10.f * e.id, 20.f, e.phase);
            Input::BeginFrame();
            // The order of the tests matters: in the frame of the press both down and held are
            // true, so D has to be asked for before H.
            edges += Input::GetMouseButtonDown(0) ? 'D' : Input::GetMouseButtonUp(0) ? 'U' : Input::GetMouseButton(0) ? 'H' : '.';
        }
        EXPECT_EQ(edges, c.edges);
    }
    Input::Reset();
}

TEST(LayersTest, NamesGetNumbersOnFirstUse) {
    EXPECT_EQ(eng::Layers::NameToLayer("Default"), 0);
    EXPECT_EQ(eng::Layers::NameToLayer("UI"), eng::Layers::UI);
    int click = eng::Layers::NameToLayer("ClickTrigger");
    // The number is handed out at run time and may depend on names used earlier in the program, so
    // the test asks for 8 or above and not for an exact value.
    EXPECT_GE(click, 8);
    EXPECT_EQ(eng::Layers::NameToLayer("ClickTrigger"), click);
    EXPECT_EQ(eng::Layers::LayerToName(click), "ClickTrigger");
    // The mask has the single bit of the layer's number set: layer 8, for example, gives 256.
    EXPECT_EQ(eng::Layers::Mask("ClickTrigger"), 1u << click);
    EXPECT_EQ(eng::Layers::NameToLayer(""), eng::Layers::DEFAULT);
    EXPECT_EQ(eng::Layers::LayerToName(40), "");
}

}  // namespace
