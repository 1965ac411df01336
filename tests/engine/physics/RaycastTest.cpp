// Ray casts: the nearest hit, layer masks, triggers, distance limits, moved colliders and rays from a camera.
#include "PhysicsFixture.h"

#include "engine/core/Camera.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/physics/Physics.h"

namespace physics_test {
namespace {
using eng::Vec3;

// Casts rays at a short row of colliders on the z axis, placed so that the object and distance of
// a hit can be worked out by hand. SetUp builds the row and runs a frame before each fixture test;
// the tests then cast along it with different masks, lengths and origins, or change the row first.
// The shapes reach 0.5 to either side of their centre, so from the origin the trigger begins at 1,
// the box at 2.5 and the sphere at 5.5. The last test does without the fixture and expects empty
// answers.
class RaycastTest : public PhysicsFixture {
protected:
    // Along +z from the origin: a box at z 3 (Default), a sphere at z 6 ("ClickTrigger"), a trigger at z 1.5.
    void SetUp() override {
        near = Body("Near", Vec3(0.f, 0.f, 3.f), Shape::Box);
        far = Body("Far", Vec3(0.f, 0.f, 6.f), Shape::Sphere);
        far->SetLayer(eng::Layers::NameToLayer("ClickTrigger"));
        zone = Body("Zone", Vec3(0.f, 0.f, 1.5f), Shape::Box, true);
        Run();
    }
    eng::GameObject *near = nullptr, *far = nullptr, *zone = nullptr;
};

TEST_F(RaycastTest, HitsTheNearestColliderOnTheMaskedLayers) {
    struct RayCase {
        const char* name;
        Vec3 origin, direction;
        float maxDistance;
        std::uint32_t mask;
        bool triggers;
        const char* expected;  // nullptr: no hit
        // Read only when a hit is expected, so the misses carry 0. It counts world units, not
        // multiples of the direction: with a direction of length 7 the box is still 2.5 away.
        float distance;
    };
    const std::uint32_t click = eng::Layers::Mask("ClickTrigger");
    const std::vector<RayCase> cases{
        {"nearest of two", Vec3(0.f), Vec3(0.f, 0.f, 1.f), 100.f, eng::Layers::ALL, false, "Near", 2.5f},
        {"direction need not be unit", Vec3(0.f), Vec3(0.f, 0.f, 7.f), 100.f, eng::Layers::ALL, false, "Near", 2.5f},
        {"mask skips the nearer one", Vec3(0.f), Vec3(0.f, 0.f, 1.f), 100.f, click, false, "Far", 5.5f},
        {"mask with nothing on it", Vec3(0.f), Vec3(0.f, 0.f, 1.f), 100.f, eng::Layers::Mask("Water"), false, nullptr, 0.f},
        {"triggers when asked", Vec3(0.f), Vec3(0.f, 0.f, 1.f), 100.f, eng::Layers::ALL, true, "Zone", 1.f},
        {"too short", Vec3(0.f), Vec3(0.f, 0.f, 1.f), 2.f, eng::Layers::ALL, false, nullptr, 0.f},
        {"just long enough", Vec3(0.f), Vec3(0.f, 0.f, 1.f), 2.6f, eng::Layers::ALL, false, "Near", 2.5f},
        {"pointing away", Vec3(0.f), Vec3(0.f, 0.f, -1.f), 100.f, eng::Layers::ALL, true, nullptr, 0.f},
        {"from behind", Vec3(0.f, 0.f, 10.f), Vec3(0.f, 0.f, -1.f), 100.f, eng::Layers::ALL, false, "Far", 3.5f},
        {"from above", Vec3(0.f, 5.f, 3.f), Vec3(0.f, -1.f, 0.f), 100.f, eng::Layers::ALL, false, "Near", 4.5f},
        {"zero direction", Vec3(0.f), Vec3(0.f), 100.f, eng::Layers::ALL, false, nullptr, 0.f},
    };
    for (const RayCase& c : cases) {
        eng::RaycastHit hit;
        const bool got = eng::Physics::Raycast(eng::Ray{c.origin, c.direction}, c.maxDistance, c.mask, hit, c.triggers);
        ASSERT_EQ(got, c.expected != nullptr) << c.name;
        if (!got) continue;
        EXPECT_EQ(hit.gameObject()->name(), c.expected) << c.name;
        EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
        // The zero direction expects a miss and has left the loop body by now; normalising it
        // would divide by zero.
        const Vec3 dir = glm::normalize(c.direction);
        EXPECT_NEAR(glm::distance(hit.point, c.origin + dir * c.distance), 0.f, 1e-3f) << c.name;
        // Exactly -1 because these rays meet their surfaces head on; a slanted ray would give a
        // larger value.
        EXPECT_NEAR(glm::dot(hit.normal, dir), -1.f, 1e-3f) << c.name << ": the surface faces the ray";
    }
}

// The hits lie at 1, 2.5 and 5.5. The objects were created as Near, Far, Zone, so a list in
// creation order would fail here.
TEST_F(RaycastTest, RaycastAllListsNearestFirst) {
    auto hits = eng::Physics::RaycastAll(eng::Ray{Vec3(0.f), Vec3(0.f, 0.f, 1.f)}, 100.f, eng::Layers::ALL, true);
    std::vector<std::string> names;
    for (const auto& h : hits) names.push_back(h.gameObject()->name());
    EXPECT_EQ(names, (std::vector<std::string>{"Zone", "Near", "Far"}));
}

// No frame runs inside this test, so each cast has to take in the change made just before it.
TEST_F(RaycastTest, SeesCollidersMovedOrSwitchedOffSinceTheLastStep) {
    const eng::Ray ray{Vec3(0.f), Vec3(0.f, 0.f, 1.f)};
    eng::RaycastHit hit;
    near->transform().SetPosition(Vec3(5.f, 0.f, 3.f));  // out of the way, no frame run yet
    // This short form is given no trigger flag and passes the zone at z 1.5 to reach Far, so
    // triggers are left out by default.
    ASSERT_TRUE(eng::Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.gameObject(), far);
    // Far stays off from here on. Near is then the only solid collider left, and each later miss
    // depends on its state alone.
    far->SetActive(false);
    EXPECT_FALSE(eng::Physics::Raycast(ray, hit));
    near->transform().SetPosition(Vec3(0.f, 0.f, 3.f));
    near->GetComponent<eng::Collider>()->SetEnabled(false);
    EXPECT_FALSE(eng::Physics::Raycast(ray, hit));
    // The default mask leaves out "Ignore Raycast".
    near->GetComponent<eng::Collider>()->SetEnabled(true);
    near->SetLayer(eng::Layers::NameToLayer("Ignore Raycast"));
    EXPECT_FALSE(eng::Physics::Raycast(ray, hit));
}

// Scale, size and centre change with no frame before the cast. The ray starts at z 10, beyond the
// fixture's row, which ends at 6.5, so only the wall lies ahead.
TEST_F(RaycastTest, ScaledAndOffsetCollidersKeepTheirWorldSize) {
    eng::GameObject* wall = Body("Wall", Vec3(0.f, 0.f, 20.f), Shape::Box);
    wall->transform().SetLocalScale(Vec3(2.f));
    auto* box = wall->GetComponent<eng::BoxCollider>();
    box->size = Vec3(1.f, 1.f, 2.f);
    box->center = Vec3(0.f, 0.f, -1.f);  // front face at 20 + 2 * (-1 - 1) = 16
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast(eng::Ray{Vec3(0.f, 0.f, 10.f), Vec3(0.f, 0.f, 1.f)}, hit));
    EXPECT_EQ(hit.gameObject(), wall);
    EXPECT_NEAR(hit.point.z, 16.f, 1e-3f);
}

// On a 540 by 960 screen the middle is (270, 480). From z -2 the ray through it runs down the z
// axis, along the fixture's row.
TEST_F(RaycastTest, ScreenRayThroughTheCamera) {
    eng::Input::SetScreenSize(540, 960);
    eng::GameObject* camGo = engine.scene().CreateGameObject("Main Camera");
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<eng::Camera>();
    camGo->transform().SetPosition(Vec3(0.f, 0.f, -2.f));
    Run();
    const eng::Vec2 centre(270.f, 480.f);
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::RaycastFromScreen(*cam, centre, 200.f, eng::Layers::ALL, hit));
    EXPECT_EQ(hit.gameObject(), near);
    ASSERT_TRUE(eng::Physics::RaycastFromScreen(*cam, centre, 200.f, eng::Layers::Mask("ClickTrigger"), hit));
    EXPECT_EQ(hit.gameObject(), far);
    // The screen point of an object's centre leads back to it.
    const Vec3 sp = cam->WorldToScreenPoint(Vec3(0.f, 0.f, 6.f));
    ASSERT_TRUE(eng::Physics::RaycastFromScreen(*cam, eng::Vec2(sp.x, sp.y), 200.f, eng::Layers::Mask("ClickTrigger"), hit));
    EXPECT_EQ(hit.gameObject(), far);
    // A point off to the side misses everything.
    EXPECT_FALSE(eng::Physics::RaycastFromScreen(*cam, eng::Vec2(10.f, 10.f), 200.f, eng::Layers::ALL, hit));
}

// A plain TEST, so neither the fixture nor its SetUp runs before these casts.
TEST(RaycastWithoutWorld, AnswersNothing) {
    eng::RaycastHit hit;
    EXPECT_FALSE(eng::Physics::Raycast(eng::Ray{Vec3(0.f), Vec3(0.f, 0.f, 1.f)}, hit));
    EXPECT_TRUE(eng::Physics::RaycastAll(eng::Ray{Vec3(0.f), Vec3(0.f, 0.f, 1.f)}).empty());
}

}  // namespace
}  // namespace physics_test
