// Rigid bodies: falling under gravity, impulses, the kinematic switch of a thrown body, resting on the ground.
#include "PhysicsFixture.h"

#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace physics_test {
namespace {
using eng::Vec3;

class RigidbodyTest : public PhysicsFixture {
protected:
    eng::Rigidbody* Dynamic(const char* name, Vec3 at, Shape shape = Shape::Sphere) {
        eng::GameObject* go = Body(name, at, shape);
        return go->AddComponent<eng::Rigidbody>();
    }
};

TEST_F(RigidbodyTest, FallsUnderGravityWhenDynamic) {
    struct FallCase {
        const char* name;
        bool useGravity, kinematic;
        float mass;
        Vec3 gravity;
        float expectDrop;  // after one second
    };
    const std::vector<FallCase> cases{
        {"free fall", true, false, 1.f, Vec3(0.f, -9.81f, 0.f), 0.5f * 9.81f},
        {"mass does not matter", true, false, 40.f, Vec3(0.f, -9.81f, 0.f), 0.5f * 9.81f},
        {"stronger gravity", true, false, 1.f, Vec3(0.f, -20.f, 0.f), 10.f},
        {"gravity off", false, false, 1.f, Vec3(0.f, -9.81f, 0.f), 0.f},
        {"kinematic", true, true, 1.f, Vec3(0.f, -9.81f, 0.f), 0.f},
    };
    for (const FallCase& c : cases) {
        eng::Physics::SetGravity(c.gravity);
        auto* rb = Dynamic("Soldier", Vec3(0.f, 100.f, 0.f));
        rb->useGravity = c.useGravity;
        rb->isKinematic = c.kinematic;
        rb->mass = c.mass;
        rb->angularDrag = 0.f;
        Run(60);
        const float drop = 100.f - rb->transform().position().y;
        // A stepped integration lands within a few percent of the closed form.
        EXPECT_NEAR(drop, c.expectDrop, 0.03f * c.expectDrop + 1e-4f) << c.name;
        EXPECT_NEAR(rb->velocity().y, c.expectDrop > 0.f ? c.gravity.y : 0.f, 0.05f) << c.name;
        eng::Destroy(rb->gameObject());
        Run();
    }
    eng::Physics::SetGravity(Vec3(0.f, -9.81f, 0.f));
}

TEST_F(RigidbodyTest, ImpulsesAndVelocityChangesActAtOnce) {
    struct ForceCase {
        eng::ForceMode mode;
        Vec3 force;
        float mass;
        Vec3 expectVelocity;
    };
    const std::vector<ForceCase> cases{
        {eng::ForceMode::Impulse, Vec3(0.f, 0.f, 6.f), 2.f, Vec3(0.f, 0.f, 3.f)},
        {eng::ForceMode::VelocityChange, Vec3(0.f, 0.f, 6.f), 2.f, Vec3(0.f, 0.f, 6.f)},
        {eng::ForceMode::Force, Vec3(0.f, 0.f, 120.f), 2.f, Vec3(0.f, 0.f, 1.f)},         // 60 N/kg for 1/60 s
        {eng::ForceMode::Acceleration, Vec3(0.f, 0.f, 60.f), 2.f, Vec3(0.f, 0.f, 1.f)},
    };
    for (const ForceCase& c : cases) {
        auto* rb = Dynamic("Debris", Vec3(0.f, 50.f, 0.f));
        rb->useGravity = false;
        rb->mass = c.mass;
        Run();
        rb->AddForce(c.force, c.mode);
        Run();
        EXPECT_NEAR(glm::distance(rb->velocity(), c.expectVelocity), 0.f, 1e-3f) << static_cast<int>(c.mode);
        const float z0 = rb->transform().position().z;
        Run(30);
        EXPECT_NEAR(rb->transform().position().z - z0, c.expectVelocity.z * 0.5f, 0.02f) << "keeps flying";
        eng::Destroy(rb->gameObject());
        Run();
    }
}

TEST_F(RigidbodyTest, AKinematicBodyLetGoIsThrownAndLandsOnTheGround) {
    // The ground: a static box whose top is at y = 0.
    eng::GameObject* ground = Body("Ground", Vec3(0.f, -0.5f, 0.f), Shape::Box);
    ground->transform().SetLocalScale(Vec3(100.f, 1.f, 100.f));
    auto* rb = Dynamic("DeadSoldier", Vec3(0.f, 2.f, 0.f), Shape::Box);
    rb->isKinematic = true;
    Run(30);
    EXPECT_FLOAT_EQ(rb->transform().position().y, 2.f);  // a kinematic body follows its transform only
    rb->transform().SetPosition(Vec3(0.f, 3.f, 0.f));
    Run();
    EXPECT_FLOAT_EQ(rb->transform().position().y, 3.f);

    // Death: the body goes dynamic and gets a kick up and back.
    rb->isKinematic = false;
    rb->AddForce(Vec3(0.f, 4.f, -2.f), eng::ForceMode::VelocityChange);
    Run();
    EXPECT_GT(rb->transform().position().y, 3.f);
    EXPECT_LT(rb->transform().position().z, 0.f);
    Run(240);
    // It came down and rests on the ground, not through it.
    const Vec3 p = rb->transform().position();
    EXPECT_NEAR(p.y, 0.5f, 0.1f);
    EXPECT_LT(p.z, -0.5f);
    EXPECT_LT(glm::length(rb->velocity()), 0.2f);

    // Switched back to kinematic (a pooled soldier), it stays where code puts it.
    rb->isKinematic = true;
    rb->transform().SetPosition(Vec3(0.f, 5.f, 0.f));
    Run(30);
    EXPECT_FLOAT_EQ(rb->transform().position().y, 5.f);
}

TEST_F(RigidbodyTest, AFigureWalkingWithItsCollidersOffFallsAndBlocksFromWhereItStands) {
    // A standing soldier: a kinematic body whose collider is off while it walks.
    eng::GameObject* ground = Body("Ground", Vec3(0.f, -0.5f, 0.f), Shape::Box);
    ground->transform().SetLocalScale(Vec3(100.f, 1.f, 100.f));
    auto* walker = Dynamic("Walker", Vec3(0.f, 1.f, 0.f), Shape::Box);
    auto* thrown = Dynamic("Thrown", Vec3(10.f, 1.f, 0.f), Shape::Box);
    for (auto* rb : {walker, thrown}) {
        rb->isKinematic = true;
        rb->gameObject()->GetComponent<eng::Collider>()->SetEnabled(false);
    }
    for (int i = 1; i <= 30; ++i) {
        walker->transform().SetPosition(Vec3(0.f, 1.f, 0.2f * static_cast<float>(i)));
        thrown->transform().SetPosition(Vec3(10.f, 1.f, 0.2f * static_cast<float>(i)));
        Run();
    }
    // The walker's collider comes back where it now stands, still kinematic; a crate dropped there lands on it.
    walker->gameObject()->GetComponent<eng::Collider>()->SetEnabled(true);
    auto* crate = Dynamic("Crate", Vec3(0.f, 4.f, 6.f), Shape::Box);
    // The other dies there: it falls from where it stood, not from where it started.
    thrown->gameObject()->GetComponent<eng::Collider>()->SetEnabled(true);
    thrown->isKinematic = false;
    Run();
    EXPECT_NEAR(thrown->transform().position().z, 6.f, 0.01f);
    EXPECT_LT(glm::length(thrown->velocity()), 0.5f) << "no kick from the walk it missed";
    Run(180);
    EXPECT_NEAR(thrown->transform().position().y, 0.5f, 0.1f);
    EXPECT_NEAR(thrown->transform().position().z, 6.f, 0.05f);
    EXPECT_NEAR(crate->transform().position().y, 2.f, 0.1f) << "rests on the walker";
    EXPECT_FLOAT_EQ(walker->transform().position().y, 1.f);
}

TEST_F(RigidbodyTest, NestedRagdollBodiesEachFallOnce) {
    // A soldier's ragdoll: the spine's body sits under the hip's body; both switch on together.
    eng::GameObject* soldier = engine.scene().CreateGameObject("Soldier");
    soldier->transform().SetPosition(Vec3(0.f, 50.f, 0.f));
    eng::GameObject* hips = engine.scene().CreateGameObject("Hips", &soldier->transform());
    eng::GameObject* spine = engine.scene().CreateGameObject("Spine", &hips->transform());
    spine->transform().SetLocalPosition(Vec3(0.f, 1.f, 0.f));
    // The spine's body registers first, so the order of registration is not the hierarchy's.
    auto* spineBody = spine->AddComponent<eng::Rigidbody>();
    auto* hipBody = hips->AddComponent<eng::Rigidbody>();
    AddCollider(spine, Shape::Sphere, false);
    AddCollider(hips, Shape::Box, false);
    for (auto* rb : {spineBody, hipBody}) {
        rb->isKinematic = true;
        rb->angularDrag = 0.f;
    }
    Run(5);
    EXPECT_FLOAT_EQ(spine->transform().position().y, 51.f);
    for (auto* rb : {spineBody, hipBody}) {
        rb->SetVelocity(Vec3(0.f));
        rb->isKinematic = false;
    }
    spineBody->SetVelocity(Vec3(0.f, 0.f, 20.f));  // thrown away from the castle
    Run(30);
    const float drop = 0.5f * 9.81f * 0.25f;
    EXPECT_NEAR(50.f - hips->transform().position().y, drop, 0.05f * drop);
    EXPECT_NEAR(51.f - spine->transform().position().y, drop, 0.05f * drop);
    EXPECT_NEAR(spine->transform().position().z, 10.f, 0.2f);
    EXPECT_NEAR(hips->transform().position().z, 0.f, 1e-3f);
}

TEST_F(RigidbodyTest, MovingADynamicBodyFromCodeTeleportsIt) {
    auto* rb = Dynamic("Debris", Vec3(0.f, 10.f, 0.f));
    Run(10);
    rb->transform().SetPosition(Vec3(4.f, 20.f, 0.f));
    rb->SetVelocity(Vec3(0.f));
    Run();
    EXPECT_NEAR(rb->transform().position().x, 4.f, 1e-4f);
    EXPECT_NEAR(rb->transform().position().y, 20.f, 0.01f);
}

TEST_F(RigidbodyTest, ADisabledBodyStopsAndItsCollidersStayStatic) {
    auto* rb = Dynamic("Debris", Vec3(0.f, 10.f, 0.f));
    Run(10);
    EXPECT_EQ(world.BodyCount(), 1);
    rb->SetEnabled(false);
    const float y = rb->transform().position().y;
    Run(10);
    EXPECT_EQ(world.BodyCount(), 0);
    EXPECT_FLOAT_EQ(rb->transform().position().y, y);
    eng::RaycastHit hit;
    ASSERT_TRUE(eng::Physics::Raycast(eng::Ray{Vec3(0.f, 50.f, 0.f), Vec3(0.f, -1.f, 0.f)}, hit));
    EXPECT_EQ(hit.gameObject(), rb->gameObject());
}

}  // namespace
}  // namespace physics_test
