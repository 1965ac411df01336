// Particle simulation: bursts and rate, the stop report, simulation spaces, over-life values, seeded runs.
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Random.h"

namespace {
using eng::Json;
using eng::Vec3;

struct StopCounter : eng::Component {
    int stops = 0;
    void OnParticleSystemStopped() override { ++stops; }
};

class ParticleTest : public ::testing::Test {
protected:
    eng::ParticleSystem* Make(const char* fields, eng::GameObject** out = nullptr) {
        auto* go = engine.scene().CreateGameObject("Effect");
        // Held inactive while it is filled: activation starts the effect, so its data and the stop
        // counter have to be in place first.
        go->SetActive(false);
        auto* ps = go->AddComponent<eng::ParticleSystem>();
        ps->SetData(eng::ParticleSystemData::FromJson(Json::parse(fields)));
        counter = go->AddComponent<StopCounter>();
        go->SetActive(true);  // plays on awake, like a pooled effect shown
        if (out) *out = go;
        return ps;
    }
    void Run(int frames, float dt = 0.125f) {
        for (int i = 0; i < frames; ++i) engine.Frame(dt);
    }
    eng::Engine engine;
    // Replaced by every Make: a test that builds several effects reads the stops of the newest
    // one.
    StopCounter* counter = nullptr;
};

// A lifetime of 10 s outlasts the 49 frames (6.125 s) run here, so no particle dies and the counts
// show emission alone.
TEST_F(ParticleTest, EmitsBurstsAndRateOverTime) {
    auto* ps = Make(R"({"duration": 1, "looping": true, "startLifetime": 10, "maxParticles": 100,
                        "emission": {"rateOverTime": 4, "bursts": [{"time": 0, "count": 20}, {"time": 0.5, "count": [3, 5]}]}})");
    Run(1);
    EXPECT_EQ(ps->particleCount(), 20);  // the burst at 0, and half a particle owed by the rate
    // The rate owes 4 * 0.125 = 0.5 a frame, so four frames give 2 whole particles on top of the
    // 20. The burst at 0.5 falls in the frame that starts there, not in the one that ends there.
    Run(3);
    EXPECT_EQ(ps->particleCount(), 22);  // half a second of rate
    Run(1);
    const int afterSecondBurst = ps->particleCount();
    EXPECT_GE(afterSecondBurst, 22 + 3);
    // The rate stands at 2.5 by now, so 25 to 27 are expected; the bound leaves room for one more.
    EXPECT_LE(afterSecondBurst, 23 + 5);
    Run(3);  // up to the end of the first cycle
    EXPECT_LE(ps->particleCount(), afterSecondBurst + 2);
    Run(1);  // the second cycle starts: its burst at 0 comes again
    EXPECT_GE(ps->particleCount(), afterSecondBurst + 20 + 1);
    // A cycle adds at least 20 + 3 + 4 = 27, so the cap is met in the fourth cycle, well within
    // these 40 frames.
    for (int i = 0; i < 40; ++i) {
        Run(1);
        ASSERT_LE(ps->particleCount(), 100);  // never above the cap, whatever the bursts owe
    }
    EXPECT_EQ(ps->particleCount(), 100);
}

TEST_F(ParticleTest, ReportsItsStopExactlyOnce) {
    struct StopCase {
        const char* name;
        const char* fields;
        bool callStop;
        bool clear;
    };
    const std::vector<StopCase> cases{
        {"duration over", R"({"duration": 0.5, "looping": false, "startLifetime": 0.3, "rateOverTime": 0,
                             "bursts": [{"time": 0, "count": 5}], "stopAction": "callback"})", false, false},
        {"stopped while looping", R"({"duration": 1, "looping": true, "startLifetime": 0.6, "rateOverTime": 20,
                                     "stopAction": "callback"})", true, false},
        {"stopped and cleared", R"({"duration": 1, "looping": true, "startLifetime": 5, "rateOverTime": 20,
                                   "stopAction": "callback"})", true, true},
    };
    for (const StopCase& c : cases) {
        auto* ps = Make(c.fields);
        int reported = 0;
        ps->onStopped = [&reported](eng::ParticleSystem&) { ++reported; };
        Run(2);
        EXPECT_TRUE(ps->isPlaying()) << c.name;
        EXPECT_GT(ps->particleCount(), 0) << c.name;
        if (c.callStop) ps->Stop(c.clear);
        // This frame ends at 0.375 s and tells the cases apart. After a plain Stop, particles with
        // 0.6 s to live are still in the air, so the report waits; a clearing Stop has nothing to
        // wait for. In the first case the burst died at 0.3 s, but the duration of 0.5 s is not
        // yet over.
        Run(1);
        EXPECT_EQ(counter->stops, c.clear ? 1 : 0) << c.name;
        Run(40);
        EXPECT_EQ(counter->stops, 1) << c.name;
        EXPECT_FALSE(ps->isPlaying()) << c.name;
        EXPECT_EQ(ps->particleCount(), 0) << c.name;

        // Played again, it reports again.
        ps->Play();
        // Stopped before a frame has run since Play, the effect still owes its second report.
        if (c.callStop) ps->Stop();
        Run(40);
        EXPECT_EQ(counter->stops, 2) << c.name;
        EXPECT_EQ(reported, 2) << c.name;
    }

    // No callback is asked for: the components are not told, the code callback still is.
    auto* quiet = Make(R"({"duration": 0.2, "looping": false, "startLifetime": 0.1, "bursts": [{"time": 0, "count": 1}]})");
    int reported = 0;
    quiet->onStopped = [&reported](eng::ParticleSystem&) { ++reported; };
    Run(10);
    EXPECT_EQ(counter->stops, 0);
    EXPECT_EQ(reported, 1);

    // "disable" hides the effect once it is over.
    eng::GameObject* go = nullptr;
    Make(R"({"duration": 0.2, "looping": false, "startLifetime": 0.1, "stopAction": "disable"})", &go);
    Run(10);
    EXPECT_FALSE(go->activeSelf());
}

TEST_F(ParticleTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    for (const char* space : {"world", "local"}) {
        eng::GameObject* go = nullptr;
        Json fields = Json::parse(R"({"duration": 1, "startLifetime": 5, "startSpeed": 0, "rateOverTime": 0,
                                      "bursts": [{"time": 0, "count": 1}], "shape": {"type": "sphere", "radius": 0}})");
        fields["simulationSpace"] = space;
        auto* ps = Make(fields.dump().c_str(), &go);
        // Moved after activation but before the first frame: the burst comes out inside Frame, so
        // the particle is born at x = 1. Radius 0 and speed 0 keep it exactly there.
        go->transform().SetPosition(Vec3(1.f, 0.f, 0.f));
        Run(1);
        ASSERT_EQ(ps->particleCount(), 1);
        go->transform().SetPosition(Vec3(5.f, 0.f, 0.f));
        Run(1);
        // A local particle is stored at 0 and carried along by the emitter to 5; a world particle
        // keeps its 1.
        const Vec3 p = ps->WorldPosition(ps->particles()[0]);
        EXPECT_NEAR(p.x, std::string(space) == "world" ? 1.f : 5.f, 1e-5f) << space;
    }
}

TEST_F(ParticleTest, GravitySizeAndColourOverLife) {
    auto* ps = Make(R"({"duration": 5, "startLifetime": 1, "startSpeed": 0, "startSize": 2, "startColor": [1, 0.5, 0, 1],
                        "gravityModifier": 1, "rateOverTime": 0, "bursts": [{"time": 0, "count": 1}],
                        "sizeOverLifetime": [[0, 1], [1, 0]], "colorOverLifetime": [[0, [1, 1, 1, 1]], [1, [1, 1, 1, 0]]]})");
    // The particle is born in this frame and ends it at age 0, so its life is counted from the
    // next one.
    Run(1);
    Run(4);  // half a second of life
    ASSERT_EQ(ps->particleCount(), 1);
    const eng::ParticleSystem::Particle& p = ps->particles()[0];
    EXPECT_NEAR(p.age, 0.5f, 1e-5f);
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-3f);
    // The curves scale the start values: at half of life the size is 2 * 0.5 = 1, alpha 1 * 0.5
    // and green 0.5 * 1.
    EXPECT_NEAR(p.size, 1.f, 1e-5f);
    EXPECT_NEAR(p.color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(p.color.g, 0.5f, 1e-5f);
}

std::vector<Vec3> RunSeeded(std::uint64_t seed) {
    // The random source is shared, so it is seeded before the engine and the effect exist and
    // could draw from it.
    eng::Random::Seed(seed);
    eng::Engine engine;
    auto* go = engine.scene().CreateGameObject("Blood");
    go->SetActive(false);
    auto* ps = go->AddComponent<eng::ParticleSystem>();
    ps->SetData(eng::ParticleSystemData::FromJson(Json::parse(R"({"duration": 1, "startLifetime": [1, 2], "startSpeed": [2, 4],
        "rateOverTime": 30, "bursts": [{"time": 0, "count": [5, 10]}], "shape": {"type": "cone", "radius": 0.3, "angle": 30},
        "gravityModifier": 0.5})")));
    go->SetActive(true);
    // Half a second is less than the shortest life of 1 s, so no particle has died before the
    // positions are compared.
    for (int i = 0; i < 30; ++i) engine.Frame(1.f / 60);
    std::vector<Vec3> out;
    for (const eng::ParticleSystem::Particle& p : ps->particles()) out.push_back(p.position);
    return out;
}

TEST(ParticleSeed, SameSeedSameParticles) {
    const auto first = RunSeeded(7);
    // Two empty runs would compare equal and prove nothing.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, RunSeeded(7));
    EXPECT_NE(first, RunSeeded(8));
}

}  // namespace
