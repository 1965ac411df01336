// Trails keep a timed history; every animation component comes out of prefab data with its fields.
#include <gtest/gtest.h>

#include "engine/anim/AnimComponents.h"
#include "engine/anim/Animator.h"
#include "engine/anim/NavAgent.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Trail.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"

namespace {
using eng::Json;
using eng::Vec3;

// The second try at wake-up passes the animator its own stored path; one too long for the short-string
// buffer was read after the assignment freed it.
TEST(AnimatorPrefab, AMissingControllerWithALongPathIsNamedOnEveryTry) {
    // Prefab nodes name their components by type string, so the types have to be registered before
    // a node is instantiated.
    eng::RegisterAnimComponents();
    eng::Engine engine;
    eng::LogCapture log;
    // The path has 28 characters, more than the 15 to 22 that common standard libraries keep
    // inside the string object, so it lives on the heap.
    const Json node = Json::parse(R"({"name": "Fx", "components": [{"type": "Animator", "controller": "ui/Anim/Folder/NotThereAtAll"}]})");
    ASSERT_TRUE(eng::Prefab::InstantiateNode(engine.scene(), node, nullptr));
    // One message for each try. Matching the text with the whole path shows that the name was
    // still intact the second time.
    EXPECT_EQ(log.Count("Animator controller not found: ui/Anim/Folder/NotThereAtAll"), 2);
}

TEST(Trail, KeepsSpacedPointsForItsTimeAndClears) {
    eng::Engine engine;
    auto* go = engine.scene().CreateGameObject("Arrow");
    auto* trail = go->AddComponent<eng::Trail>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.5f;
    for (int i = 0; i < 4; ++i) {
        go->transform().SetPosition(Vec3(0.f, 0.f, 0.25f * static_cast<float>(i)));
        engine.Frame(0.125f);
    }
    // 0, 0.25, 0.5, 0.75: only every other one is far enough from the last point.
    ASSERT_EQ(trail->points().size(), 2u);
    // The first point is 0.375 s old here and still within its time, which is why two are left.
    EXPECT_FLOAT_EQ(trail->points().back().position.z, 0.5f);
    // The newer point was set in the third frame, so after these five it is 0.75 s old. The object
    // rests 0.25 from it, too near for a new point, even once the list has run empty.
    for (int i = 0; i < 5; ++i) engine.Frame(0.125f);
    EXPECT_TRUE(trail->points().empty());  // standing still, the old points age out

    // A jump far beyond the minimum distance leaves one point at the new place; the gap is not
    // filled with points in between.
    go->transform().SetPosition(Vec3(3.f, 0.f, 0.f));
    engine.Frame(0.125f);
    EXPECT_EQ(trail->points().size(), 1u);
    trail->Clear();
    EXPECT_TRUE(trail->points().empty());
    // With emitting off, a move of 6 units, which would otherwise leave a point, adds nothing.
    trail->emitting = false;
    go->transform().SetPosition(Vec3(9.f, 0.f, 0.f));
    engine.Frame(0.125f);
    EXPECT_TRUE(trail->points().empty());
    EXPECT_FLOAT_EQ(trail->WidthAt(0.5f), 0.5f);
}

// Hears the archer's release event from inside the prefab.
struct ArrowProbe : eng::Component {
    int arrows = 0;
    // The comparison counts as 1 or 0, so events with other names leave the count alone.
    void OnAnimationEvent(std::string_view fn) override { arrows += fn == "CreateArrow"; }
};

TEST(AnimPrefab, ComponentsComeFromPrefabFields) {
    eng::RegisterAnimComponents();
    // The probe is a type of this test, so RegisterAnimComponents does not cover it; the name has
    // to match the "type" in the node below.
    eng::ComponentRegistry::Register<ArrowProbe>("ArrowProbe");
    eng::Engine engine;
    eng::LogCapture log;
    Json node = Json::parse(R"({
        "name": "Archer",
        "components": [
            {"type": "Animator", "speed": 2, "updateMode": "unscaledTime", "controller": "Anim/NotThere"},
            {"type": "NavAgent", "speed": 0.5, "angularSpeed": 360, "stoppingDistance": 0.1, "radius": 0.3,
             "avoidancePriority": 30, "enabled": false},
            {"type": "Trail", "time": 0.2, "minVertexDistance": 0.05, "startWidth": 0.1, "endColor": "#FF000080"},
            {"type": "ParticleSystem", "duration": 0.5, "looping": false, "playOnAwake": false, "stopAction": "callback",
             "bursts": [{"time": 0, "count": 12}], "shape": {"type": "box", "box": [1, 2, 3]}, "simulationSpace": "world",
             "texture": "Particle/Blood", "additive": true},
            {"type": "ArrowProbe"}
        ]
    })");
    eng::GameObject* go = eng::Prefab::InstantiateNode(engine.scene(), node, nullptr);
    ASSERT_TRUE(go);

    auto* anim = go->GetComponent<eng::Animator>();
    ASSERT_TRUE(anim);
    EXPECT_FLOAT_EQ(anim->speed, 2.f);
    EXPECT_EQ(anim->updateMode, eng::Animator::UpdateMode::UnscaledTime);
    EXPECT_EQ(anim->TypeName(), "Animator");
    // A missing controller is logged as an error but does not fail the prefab: the animator is
    // there with its other fields set, ready for a controller later on.
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Animator controller not found: Anim/NotThere"));

    auto* agent = go->GetComponent<eng::NavAgent>();
    ASSERT_TRUE(agent);
    // "enabled": false still creates the component, with its fields read, but switched off.
    EXPECT_FALSE(agent->enabled());
    EXPECT_FLOAT_EQ(agent->speed, 0.5f);
    EXPECT_EQ(agent->avoidancePriority, 30);
    EXPECT_FLOAT_EQ(agent->radius, 0.3f);

    auto* trail = go->GetComponent<eng::Trail>();
    ASSERT_TRUE(trail);
    EXPECT_FLOAT_EQ(trail->time, 0.2f);
    // The colour is written as red, green, blue, alpha in hex pairs; the last pair, 80, is 128 of
    // 255.
    EXPECT_NEAR(trail->endColor.a, 128.f / 255.f, 1e-5f);

    auto* ps = go->GetComponent<eng::ParticleSystem>();
    ASSERT_TRUE(ps);
    // The object is active, so it is "playOnAwake": false that keeps the effect from starting.
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->data().shape, eng::ParticleShape::Box);
    EXPECT_EQ(ps->data().boxSize, Vec3(1.f, 2.f, 3.f));
    EXPECT_EQ(ps->data().stopAction, eng::StopAction::Callback);
    EXPECT_EQ(ps->data().simulationSpace, eng::SimulationSpace::World);
    EXPECT_EQ(ps->data().texture, "Particle/Blood");
    EXPECT_TRUE(ps->data().additive);

    // A controller given in code drives the prefab's events to its other components.
    anim->SetController(eng::AnimatorController::FromJson(Json::parse(R"({
        "parameters": [{"name": "Shoot", "type": "trigger"}],
        "states": [{"name": "Idle"}, {"name": "Shoot", "clip": {"length": 0.5, "events": [{"time": 0.1, "function": "CreateArrow"}]}}],
        "transitions": [{"from": "Idle", "to": "Shoot", "conditions": [{"parameter": "Shoot"}]},
                        {"from": "Shoot", "to": "Idle", "exitTime": 1}]
    })"),
                                                          "Archer"));
    // The probe sits on the animator's own object and is found by type; nothing connects the two
    // by hand.
    auto* probe = go->GetComponent<ArrowProbe>();
    for (int shot = 0; shot < 3; ++shot) {
        anim->SetTrigger("Shoot");
        // Half a second at animator speed 2 plays 1 s of animation. The clip of 0.5 s passes its
        // event at 0.1 and gets back to Idle in that time, so the next trigger finds the state it
        // starts from.
        for (int i = 0; i < 30; ++i) engine.Frame(1.f / 60);
    }
    // Exactly one arrow a shot also needs the trigger to be used up by the transition: left set,
    // it would send Idle straight back to Shoot and add arrows.
    EXPECT_EQ(probe->arrows, 3);
}

}  // namespace
