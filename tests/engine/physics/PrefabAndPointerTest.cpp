// Physics components out of prefab data, and taps on scene colliders.
#include "PhysicsFixture.h"

#include "engine/core/Camera.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/Prefab.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/ScenePointer.h"

namespace physics_test {
namespace {
using eng::Json;
using eng::Vec3;

// Builds physics components from prefab data and compares their fields, then sends pointer events
// through a camera at a crate and counts the hooks it hears. Component types must be registered
// before a prefab naming them is instantiated. Pointer events are queued and take effect when a
// frame runs. The pointer tests share static input and blocking state, which is set up and cleared
// around each of them.
class PhysicsPrefabTest : public PhysicsFixture {
protected:
    void SetUp() override { eng::RegisterPhysicsComponents(); }
};

TEST_F(PhysicsPrefabTest, CollidersAndBodiesComeFromPrefabFields) {
    Json node = Json::parse(R"({
        "name": "Box_Small", "tag": "Box", "layer": "ClickTrigger",
        "components": [
            {"type": "BoxCollider", "center": [0, 0.5, 0], "size": [1, 1, 2], "isTrigger": true},
            {"type": "SphereCollider", "center": [0, 0, 1], "radius": 0.25},
            {"type": "CapsuleCollider", "radius": 0.3, "height": 1.8, "direction": 2, "enabled": false},
            {"type": "Rigidbody", "mass": 3, "useGravity": false, "isKinematic": true, "drag": 0.5}
        ]
    })");
    eng::GameObject* go = eng::Prefab::InstantiateNode(engine.scene(), node, nullptr);
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->tag(), "Box");
    EXPECT_EQ(go->layer(), eng::Layers::NameToLayer("ClickTrigger"));
    auto* box = go->GetComponent<eng::BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->center, Vec3(0.f, 0.5f, 0.f));
    EXPECT_EQ(box->size, Vec3(1.f, 1.f, 2.f));
    EXPECT_TRUE(box->isTrigger);
    auto* sphere = go->GetComponent<eng::SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    EXPECT_FLOAT_EQ(sphere->radius, 0.25f);
    // The prefab leaves this field out, so the component's default stands.
    EXPECT_FALSE(sphere->isTrigger);
    auto* capsule = go->GetComponent<eng::CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    // The number 2 in the data selects the z axis.
    EXPECT_EQ(capsule->direction, eng::CapsuleCollider::Z_AXIS);
    EXPECT_FALSE(capsule->enabled());
    auto* rb = go->GetComponent<eng::Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_FLOAT_EQ(rb->mass, 3.f);
    EXPECT_FALSE(rb->useGravity);
    EXPECT_TRUE(rb->isKinematic);
    Run();
    EXPECT_EQ(world.ColliderCount(), 2);  // the disabled capsule stays out

    // The box's size and centre are what a ray meets: top face at 0.5 + 0.5.
    eng::RaycastHit hit;
    // At z = -0.9 the ray meets the box only because its depth of 2 reaches from -1 to 1; a depth
    // of 1 would end at -0.5. The box is a trigger, so the last argument has to let triggers
    // count.
    ASSERT_TRUE(eng::Physics::Raycast(eng::Ray{Vec3(0.f, 5.f, -0.9f), Vec3(0.f, -1.f, 0.f)}, 10.f,
                                      eng::Layers::Mask("ClickTrigger"), hit, true));
    EXPECT_NEAR(hit.point.y, 1.f, 1e-3f);
}

// Counts the pointer hooks of its object.
struct Tappable : eng::Component {
    int downs = 0, ups = 0, clicks = 0;
    void OnPointerDown(const eng::PointerEventData&) override { ++downs; }
    void OnPointerUp(const eng::PointerEventData&) override { ++ups; }
    void OnPointerClick(const eng::PointerEventData&) override { ++clicks; }
};

class ScenePointerTest : public PhysicsFixture {
protected:
    void SetUp() override {
        eng::Input::Reset();
        eng::Input::SetScreenSize(540, 960);
        eng::ScenePointer::Install(engine, true);
        eng::GameObject* cam = engine.scene().CreateGameObject("Main Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<eng::Camera>();
        // The camera stands back on -z and faces +z, so the crate at the origin appears at the
        // middle of the 540 x 960 screen, pixel (270, 480).
        cam->transform().SetPosition(Vec3(0.f, 0.f, -10.f));
        crate = Body("Crate", Vec3(0.f));
        tap = crate->AddComponent<Tappable>();
        Run();
    }
    void TearDown() override {
        // The blocking function is static and would otherwise carry over into the next test.
        eng::ScenePointer::SetBlockedByUI(nullptr);
        eng::Input::Reset();
    }
    // Screen pixels from the top-left, like the input scripts.
    void Press(float x, float y) {
        // Queuing alone does nothing yet; the frame that follows delivers the event, so press and
        // release arrive in separate frames.
        eng::Input::QueuePointer(0, x, y, eng::TouchPhase::Began);
        Run();
    }
    void Release(float x, float y) {
        eng::Input::QueuePointer(0, x, y, eng::TouchPhase::Ended);
        Run();
    }
    eng::GameObject* crate = nullptr;
    Tappable* tap = nullptr;
};

TEST_F(ScenePointerTest, ClickIsAPressAndAReleaseOnTheSameCollider) {
    struct TapCase {
        const char* name;
        eng::Vec2 press, release;
        bool blockedByUI;
        int downs, ups, clicks;
    };
    // The release goes to the object that was pressed: let go elsewhere, the crate still hears an
    // up but no click, and when the press missed it, a release over it brings nothing. The blocked
    // case swallows the press itself, so no hook is called.
    const std::vector<TapCase> cases{
        {"tap on the crate", {270.f, 480.f}, {270.f, 480.f}, false, 1, 1, 1},
        {"released off the crate", {270.f, 480.f}, {20.f, 20.f}, false, 1, 1, 0},
        {"pressed beside it", {20.f, 20.f}, {270.f, 480.f}, false, 0, 0, 0},
        {"over the interface", {270.f, 480.f}, {270.f, 480.f}, true, 0, 0, 0},
    };
    for (const TapCase& c : cases) {
        // One crate serves each case in turn, so its counters start again from zero.
        tap->downs = tap->ups = tap->clicks = 0;
        // The lambda is wrapped explicitly because it and nullptr have no common type for the
        // conditional.
        eng::ScenePointer::SetBlockedByUI(c.blockedByUI ? std::function<bool(eng::Vec2)>([](eng::Vec2) { return true; }) : nullptr);
        Press(c.press.x, c.press.y);
        Release(c.release.x, c.release.y);
        EXPECT_EQ(tap->downs, c.downs) << c.name;
        EXPECT_EQ(tap->ups, c.ups) << c.name;
        EXPECT_EQ(tap->clicks, c.clicks) << c.name;
    }
}

TEST_F(ScenePointerTest, TriggersAndOtherLayersAreNotTapped) {
    crate->GetComponent<eng::Collider>()->isTrigger = true;
    Press(270.f, 480.f);
    Release(270.f, 480.f);
    EXPECT_EQ(tap->clicks, 0);
    crate->GetComponent<eng::Collider>()->isTrigger = false;
    // The crate is solid again but not yet on the one layer the pointer now looks at.
    eng::ScenePointer::Current()->eventMask = eng::Layers::Mask("ClickTrigger");
    Press(270.f, 480.f);
    Release(270.f, 480.f);
    EXPECT_EQ(tap->clicks, 0);
    // With the layer matching the mask the same tap gets through, which shows that the mask was
    // what stopped the one before. The counter is not reset in this test, so 1 also confirms that
    // the earlier taps added nothing.
    crate->SetLayer(eng::Layers::NameToLayer("ClickTrigger"));
    Press(270.f, 480.f);
    Release(270.f, 480.f);
    EXPECT_EQ(tap->clicks, 1);
}

}  // namespace
}  // namespace physics_test
