// Walking agents: reaching a destination on the ground plane, stopping, turning and keeping apart.
#include <gtest/gtest.h>

#include "engine/anim/NavAgent.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {
using eng::Vec3;

class NavAgentTest : public ::testing::Test {
protected:
    eng::NavAgent* Agent(const char* name, Vec3 at) {
        auto* go = engine.scene().CreateGameObject(name);
        go->transform().SetPosition(at);
        return go->AddComponent<eng::NavAgent>();
    }
    void Run(int frames, float dt = 1.f / 60) {
        for (int i = 0; i < frames; ++i) engine.Frame(dt);
    }
    eng::Engine engine;
};

TEST_F(NavAgentTest, ReachesItsDestinationAndStopsWithinStoppingDistance) {
    struct WalkCase {
        float speed, stoppingDistance;
        Vec3 from, to;
    };
    const std::vector<WalkCase> cases{
        {0.5f, 0.f, {1.f, 0.3f, 9.f}, {1.f, 0.f, 5.25f}},  // a soldier walking to its attack line
        {3.f, 1.f, {0.f, 0.f, 0.f}, {6.f, 0.f, 8.f}},
        {2.f, 20.f, {0.f, 0.f, 0.f}, {6.f, 0.f, 8.f}},  // already close enough: does not move
    };
    for (const WalkCase& c : cases) {
        auto* a = Agent("Walker", c.from);
        a->speed = c.speed;
        a->stoppingDistance = c.stoppingDistance;
        int arrivals = 0;
        a->onArrived = [&arrivals](eng::NavAgent&) { ++arrivals; };
        ASSERT_TRUE(a->SetDestination(c.to));
        const float walk = std::max(0.f, glm::length(Vec3(c.to.x - c.from.x, 0.f, c.to.z - c.from.z)) - c.stoppingDistance);
        const int frames = static_cast<int>(walk / c.speed * 60.f);
        Run(frames > 2 ? frames - 2 : 0);
        // At full speed from the start: not there a moment before the walk's time is up...
        if (frames > 2) {
            EXPECT_GT(a->remainingDistance(), c.stoppingDistance + 1e-4f);
            EXPECT_FALSE(a->arrived());
            EXPECT_EQ(arrivals, 0);
        }
        Run(4);
        // ...there right after, and it stays put.
        EXPECT_LE(a->remainingDistance(), c.stoppingDistance + 1e-4f);
        const Vec3 stop = a->transform().position();
        Run(30);
        EXPECT_EQ(a->transform().position(), stop);
        EXPECT_EQ(a->velocity(), Vec3(0.f));
        EXPECT_FLOAT_EQ(stop.y, c.from.y);  // the ground height it stood at is kept
        EXPECT_TRUE(a->arrived());
        EXPECT_EQ(arrivals, 1);  // told once, not every frame it stands there
        eng::Destroy(a->gameObject());
        Run(1);
    }
}

TEST_F(NavAgentTest, StopResumeWarpAndDisable) {
    auto* a = Agent("Walker", Vec3(0.f));
    a->speed = 1.f;
    a->SetDestination(Vec3(0.f, 0.f, 10.f));
    Run(60);
    const float z = a->transform().position().z;
    EXPECT_NEAR(z, 1.f, 0.02f);
    a->isStopped = true;
    Run(60);
    EXPECT_FLOAT_EQ(a->transform().position().z, z);
    a->isStopped = false;
    Run(60);
    EXPECT_NEAR(a->transform().position().z, z + 1.f, 0.02f);

    a->Warp(Vec3(3.f, 0.f, 3.f));
    EXPECT_FALSE(a->hasPath());
    Run(10);
    EXPECT_EQ(a->transform().position(), Vec3(3.f, 0.f, 3.f));

    eng::LogCapture log;
    a->SetEnabled(false);
    EXPECT_FALSE(a->SetDestination(Vec3(0.f)));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "SetDestination on an inactive agent"));
}

TEST_F(NavAgentTest, TurnsTowardsItsHeadingAtAngularSpeed) {
    auto* a = Agent("Turner", Vec3(0.f));
    a->speed = 0.01f;
    a->angularSpeed = 90.f;
    a->SetDestination(Vec3(10.f, 0.f, 0.f));  // +x: a quarter turn from +z
    Run(30);  // half a second: half the turn
    EXPECT_NEAR(a->transform().eulerAngles().y, 45.f, 1.f);
    Run(60);
    EXPECT_NEAR(a->transform().eulerAngles().y, 90.f, 0.01f);
}

TEST_F(NavAgentTest, SeparatesOverlappingAgentsByPriority) {
    struct SepCase {
        int priorityA, priorityB;
        bool aMoves, bMoves;
    };
    for (const SepCase& c : std::vector<SepCase>{{30, 51, false, true}, {51, 30, true, false}, {50, 50, true, true}}) {
        auto* a = Agent("A", Vec3(0.f, 0.f, 0.f));
        auto* b = Agent("B", Vec3(0.4f, 0.f, 0.f));
        a->avoidancePriority = c.priorityA;
        b->avoidancePriority = c.priorityB;
        Run(30);
        const Vec3 pa = a->transform().position(), pb = b->transform().position();
        EXPECT_GE(glm::distance(pa, pb), a->radius + b->radius - 1e-3f) << c.priorityA << " vs " << c.priorityB;
        EXPECT_EQ(pa != Vec3(0.f), c.aMoves) << c.priorityA << " vs " << c.priorityB;
        EXPECT_EQ(pb != Vec3(0.4f, 0.f, 0.f), c.bMoves) << c.priorityA << " vs " << c.priorityB;
        EXPECT_FLOAT_EQ(pa.y, 0.f);
        eng::Destroy(a->gameObject());
        eng::Destroy(b->gameObject());
        Run(1);
    }

    // Agents on the very same spot still part, and a disabled agent is out of it.
    auto* a = Agent("A", Vec3(0.f));
    auto* b = Agent("B", Vec3(0.f));
    auto* off = Agent("Off", Vec3(0.f));
    off->SetEnabled(false);
    Run(10);
    EXPECT_GE(glm::distance(a->transform().position(), b->transform().position()), 1.f - 1e-3f);
    EXPECT_EQ(off->transform().position(), Vec3(0.f));
}

}  // namespace
