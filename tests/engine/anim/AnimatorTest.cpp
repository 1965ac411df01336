// The animator on a scene object: sampling children, transitions, exit times, Play, events, speed and time modes.
#include <gtest/gtest.h>

#include <functional>

#include "engine/anim/AnimatedColorTarget.h"
#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace {
using eng::Json;

// Records the clip events its object receives; an optional hook runs on each.
struct EventLog : eng::Component {
    // Function names in the order they arrived, over the whole life of the component unless a test
    // clears them.
    std::vector<std::string> calls;
    std::function<void(std::string_view)> hook;
    void OnAnimationEvent(std::string_view fn) override {
        // Stored as a string of its own, because the view may point into a controller that the
        // hook is about to replace. It is recorded before the hook runs, so an event that ends its
        // batch is still in the list.
        calls.emplace_back(fn);
        if (hook) hook(fn);
    }
};

// Takes alpha and colour from the animator in place of a real renderer. The starting channels
// differ from one another, so a channel that was overwritten by mistake shows up.
struct ColorProbe : eng::Component, eng::AnimatedColorTarget {
    eng::Vec4 color{0.2f, 0.3f, 0.4f, 1.f};
    float alpha = 1.f;
    void SetAnimatedAlpha(float a) override { alpha = a; }
    void SetAnimatedColor(const eng::Vec4& c) override { color = c; }
    eng::Vec4 GetAnimatedColor() const override { return color; }
};

// Parses a new controller on each call, so animators made from the same text share no controller
// object.
std::shared_ptr<eng::AnimatorController> Controller(const char* text) {
    return eng::AnimatorController::FromJson(Json::parse(text), "test");
}

// Idle <-> Walk on "Move", Walk -> Run above "Speed" 2, Idle -> Shoot on a trigger and back at its end,
// and Dead from anywhere when "Mode" is 3.
const char* const STATE_MACHINE = R"({
    "parameters": [{"name": "Shoot", "type": "trigger"}, {"name": "Move", "type": "bool"},
                   {"name": "Speed", "type": "float", "default": 1}, {"name": "Mode", "type": "int"}],
    "defaultState": "Idle",
    "states": [
        {"name": "Idle", "clip": {"length": 1, "loop": true}},
        {"name": "Walk", "clip": {"length": 1, "loop": true}, "speedParameter": "Speed"},
        {"name": "Shoot", "clip": {"length": 0.5}},
        {"name": "Run"},
        {"name": "Dead"}
    ],
    "transitions": [
        {"from": "Idle", "to": "Shoot", "conditions": [{"parameter": "Shoot", "mode": "if"}]},
        {"from": "Shoot", "to": "Idle", "exitTime": 1},
        {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Move", "mode": "if"}]},
        {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Move", "mode": "ifNot"}]},
        {"from": "Walk", "to": "Run", "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 2}]},
        {"from": "Any", "to": "Dead", "conditions": [{"parameter": "Mode", "mode": "equals", "threshold": 3}]}
    ]
})";

// Builds Figure / Body / Arm in an engine of its own. Curve paths start below the object that
// holds the animator, so with one on Figure the arm is "Body/Arm".
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        root = engine.scene().CreateGameObject("Figure");
        body = engine.scene().CreateGameObject("Body", &root->transform());
        arm = engine.scene().CreateGameObject("Arm", &body->transform());
    }
    // Puts the animator on the root unless another object is given. No frame has run when it
    // returns, so a test can still set parameters or call Play before the first step.
    eng::Animator* Make(const char* controller, eng::GameObject* on = nullptr) {
        auto* a = (on ? on : root)->AddComponent<eng::Animator>();
        a->SetController(Controller(controller));
        return a;
    }
    // Steps the whole engine, so each live animator in the scene moves on, not just the one under
    // test. A `dt` of 0 still runs a frame: poses are sampled and time stays put.
    void Run(float dt, int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Frame(dt);
    }

    eng::Engine engine;
    // The objects belong to the engine's scene; these pointers just refer to them.
    eng::GameObject* root = nullptr;
    eng::GameObject* body = nullptr;
    eng::GameObject* arm = nullptr;
};

TEST_F(AnimatorTest, SamplesLinearAndSmoothCurvesOnChildPaths) {
    arm->transform().SetLocalPosition(eng::Vec3(5.f, 0.f, 0.f));
    // No object answers to "Body/Missing"; that curve is passed over and the other three still
    // play.
    Make(R"({"states": [{"name": "Wave", "clip": {"length": 1, "curves": [
        {"path": "Body/Arm", "property": "localPosition.y", "keys": [[0, 0], [1, 2]]},
        {"path": "Body/Arm", "property": "localEuler.z", "interpolation": "smooth", "keys": [[0, 0], [1, 90]]},
        {"path": "Body", "property": "localScale.x", "keys": [[0, 1], [0.5, 3], [1, 1]]},
        {"path": "Body/Missing", "property": "localPosition.x", "keys": [[0, 0], [1, 1]]}
    ]}}]})");
    // Expected pose after a total time. At 0.25 s the smooth turn is 0.15625 * 90 = 14.0625
    // degrees, and the scale is halfway from 1 to 3.
    struct Expect {
        float elapsed, y, eulerZ, scaleX;
    };
    // Frames of 0.25 s; the clip does not loop, so it holds its last pose.
    const std::vector<Expect> expects{
        {0.25f, 0.5f, 14.0625f, 2.f}, {0.5f, 1.f, 45.f, 3.f}, {0.75f, 1.5f, 75.9375f, 2.f}, {1.f, 2.f, 90.f, 1.f}, {2.f, 2.f, 90.f, 1.f}};
    float elapsed = 0.f;
    for (const Expect& e : expects) {
        // `elapsed` carries over from row to row, so the last row runs four more frames past the
        // clip's end. Quarters are exact in binary, so the comparison does not drift.
        while (elapsed < e.elapsed) {
            Run(0.25f);
            elapsed += 0.25f;
        }
        const auto& t = arm->transform();
        EXPECT_NEAR(t.localPosition().y, e.y, 1e-4f) << e.elapsed;
        EXPECT_NEAR(t.localEulerAngles().z, e.eulerZ, 1e-2f) << e.elapsed;
        EXPECT_NEAR(body->transform().localScale().x, e.scaleX, 1e-4f) << e.elapsed;
        // Channels no curve drives keep their values.
        EXPECT_FLOAT_EQ(t.localPosition().x, 5.f);
        EXPECT_FLOAT_EQ(body->transform().localScale().y, 1.f);
    }
}

TEST_F(AnimatorTest, OneAngleCurvesTurnPastNinetyDegreesKeepingTheOtherAngles) {
    // A lid swinging open about x on a crate turned 30 degrees about y: read back, x past 90 would
    // come out as (180 - x, y + 180, 180), so each step must build on the angles it wrote itself.
    arm->transform().SetLocalEulerAngles(eng::Vec3(0.f, 30.f, 0.f));
    Make(R"({"states": [{"name": "Open", "clip": {"length": 1, "curves": [
        {"path": "Body/Arm", "property": "localEuler.x", "keys": [[0, 0], [1, 160]]}]}}]})");
    // Each step is an eighth of 160, or 20 degrees. Step 4 stands at 80 and step 5 at 100, so the
    // fifth is the first beyond a right angle.
    for (int step = 1; step <= 8; ++step) {
        Run(0.125f);
        const eng::Quat want = eng::EulerToQuat(eng::Vec3(20.f * static_cast<float>(step), 30.f, 0.f));
        // A quaternion and its negative are the same rotation, so the absolute dot product is
        // compared with 1.
        EXPECT_GT(std::abs(glm::dot(arm->transform().localRotation(), want)), 1.f - 1e-5f) << "step " << step;
    }
    // Turned by other code in between, the animator starts from the new rotation.
    arm->transform().SetLocalEulerAngles(eng::Vec3(0.f, 90.f, 0.f));
    auto* a = root->GetComponent<eng::Animator>();
    // Half of the clip is 80 degrees about x. The frame of length 0 below applies that pose
    // without moving on, and the 90 degrees about y set by hand must survive it.
    a->Play("Open", 0, 0.5f);
    Run(0.f);
    const eng::Quat want = eng::EulerToQuat(eng::Vec3(80.f, 90.f, 0.f));
    EXPECT_GT(std::abs(glm::dot(arm->transform().localRotation(), want)), 1.f - 1e-5f);
}

TEST_F(AnimatorTest, DrivesAlphaColourAndActiveFlags) {
    auto* probe = arm->AddComponent<ColorProbe>();
    auto* flag = engine.scene().CreateGameObject("Flag", &root->transform());
    // The colour curve drives red alone. The flag's keys are plain numbers, read as on and off.
    Make(R"({"states": [{"name": "Fade", "clip": {"length": 1, "curves": [
        {"path": "Body/Arm", "property": "alpha", "keys": [[0, 1], [1, 0]]},
        {"path": "Body/Arm", "property": "color.r", "keys": [[0, 0], [1, 1]]},
        {"path": "Flag", "property": "active", "keys": [[0, 1], [0.5, 0]]}
    ]}}]})");
    Run(0.25f);
    EXPECT_NEAR(probe->alpha, 0.75f, 1e-5f);
    EXPECT_NEAR(probe->color.r, 0.25f, 1e-5f);
    EXPECT_FLOAT_EQ(probe->color.g, 0.3f);  // untouched channels come from the target
    EXPECT_TRUE(flag->activeSelf());
    // The second frame lands exactly on the key at 0.5 s, and a stepped curve takes a key's value
    // from that key's time on.
    Run(0.25f);
    EXPECT_FALSE(flag->activeSelf());
}

// A trigger stays set until a transition uses it, and using it clears it. GetBool reads whether it
// is still waiting.
TEST_F(AnimatorTest, TriggerFiresOnceAndIsConsumed) {
    auto* a = Make(STATE_MACHINE);
    a->SetTrigger("Shoot");
    EXPECT_TRUE(a->GetBool("Shoot"));
    // The transition is taken first and the new state then gets the full frame, so Shoot is
    // already 0.125 s in. Three more frames bring it to 0.5 s.
    Run(0.125f);
    EXPECT_EQ(a->currentStateName(), "Shoot");
    EXPECT_FALSE(a->GetBool("Shoot"));
    Run(0.125f, 3);  // the 0.5 s clip reaches its end...
    EXPECT_EQ(a->currentStateName(), "Shoot");
    Run(0.125f);  // ...and leaves on the next step
    EXPECT_EQ(a->currentStateName(), "Idle");
    // Eight more frames in Idle show that the used trigger does not fire again.
    Run(0.125f, 8);
    EXPECT_EQ(a->currentStateName(), "Idle");

    // A trigger nothing takes waits: set while walking, it fires once back in Idle.
    a->SetBool("Move", true);
    Run(0.125f);
    // No transition out of Walk asks for Shoot, so the trigger is neither used nor lost.
    a->SetTrigger("Shoot");
    Run(0.125f, 3);
    EXPECT_EQ(a->currentStateName(), "Walk");
    EXPECT_TRUE(a->GetBool("Shoot"));
    a->SetBool("Move", false);
    // One transition a frame: the first goes from Walk to Idle, and the second finds the waiting
    // trigger.
    Run(0.125f);
    Run(0.125f);
    EXPECT_EQ(a->currentStateName(), "Shoot");
    EXPECT_FALSE(a->GetBool("Shoot"));
}

// `drive` gets a callback that runs a frame, so that a case can change parameters between frames.
struct ConditionCase {
    const char* name;
    std::function<void(eng::Animator&, const std::function<void()>& frame)> drive;
    const char* expected;
};

// Reaching Run takes two frames, one from Idle to Walk and one from Walk to Run. "greater" is
// strict: at a Speed of exactly 2 the animator stays in Walk. The Mode cases need no such path, as
// their transition starts from any state.
TEST_F(AnimatorTest, BoolFloatAndIntConditions) {
    const std::vector<ConditionCase> cases{
        {"bool true walks", [](eng::Animator& a, auto& frame) { a.SetBool("Move", true); frame(); }, "Walk"},
        {"bool false again idles",
         [](eng::Animator& a, auto& frame) {
             a.SetBool("Move", true);
             frame();
             a.SetBool("Move", false);
             frame();
         },
         "Idle"},
        {"float above the threshold runs",
         [](eng::Animator& a, auto& frame) {
             a.SetBool("Move", true);
             a.SetFloat("Speed", 2.5f);
             frame();
             frame();
         },
         "Run"},
        {"float at the threshold does not",
         [](eng::Animator& a, auto& frame) {
             a.SetBool("Move", true);
             a.SetFloat("Speed", 2.f);
             frame();
             frame();
         },
         "Walk"},
        {"int equal goes from any state", [](eng::Animator& a, auto& frame) { a.SetInteger("Mode", 3); frame(); }, "Dead"},
        {"int not equal stays", [](eng::Animator& a, auto& frame) { a.SetInteger("Mode", 2); frame(); }, "Idle"},
    };
    for (const ConditionCase& c : cases) {
        // A new object for each case, so that it starts in Idle with default parameters.
        eng::GameObject* go = engine.scene().CreateGameObject(c.name);
        auto* a = Make(STATE_MACHINE, go);
        c.drive(*a, [&] { Run(0.125f); });
        EXPECT_EQ(a->currentStateName(), c.expected) << c.name;
    }

    // An "Any" transition does not restart the state it leads to while its condition holds.
    auto* dead = Make(STATE_MACHINE);
    dead->SetInteger("Mode", 3);
    Run(0.25f, 3);
    EXPECT_EQ(dead->currentStateName(), "Dead");
    // Entered on the first frame and left running, Dead has had three frames of 0.25 s. Entered
    // anew on each frame it would read 0.25. It has no clip, and its time counts as if it lasted
    // one second.
    EXPECT_NEAR(dead->normalizedTime(), 0.75f, 1e-5f);
}

// Conditions play no part here; the source state's own time decides. Transitions are tested before
// time moves on, so the frame that reaches the exit time still ends in Intro and the next one
// leaves.
TEST_F(AnimatorTest, ExitTimeTransitions) {
    struct ExitCase {
        bool loop;
        float exitTime;
        int framesBefore;  // 0.125 s frames still in the source state
    };
    // The clip lasts 1 s, so exit time 0.5 is 4 frames of 0.125 s and 2 is 16. The last case asks
    // for two full passes, so the time of a looping state must keep counting beyond 1.
    const std::vector<ExitCase> cases{{false, 1.f, 8}, {true, 0.5f, 4}, {true, 2.f, 16}};
    for (const ExitCase& c : cases) {
        Json data = Json::parse(R"({"states": [{"name": "Intro", "clip": {"length": 1}}, {"name": "Main"}],
                                    "transitions": [{"from": "Intro", "to": "Main"}]})");
        data["states"][0]["clip"]["loop"] = c.loop;
        data["transitions"][0]["exitTime"] = c.exitTime;
        eng::GameObject* go = engine.scene().CreateGameObject("Intro");
        auto* a = go->AddComponent<eng::Animator>();
        a->SetController(eng::AnimatorController::FromJson(data, "exit"));
        Run(0.125f, c.framesBefore);
        EXPECT_EQ(a->currentStateName(), "Intro") << c.exitTime;
        Run(0.125f);
        EXPECT_EQ(a->currentStateName(), "Main") << c.exitTime;
    }
}

// Events sit at the very start, in the middle and at the very end, where a frame edge could drop
// one or fire it twice.
const char* const EVENT_CLIPS = R"({
    "defaultState": "Loop",
    "states": [
        {"name": "Loop", "clip": {"length": 1, "loop": true, "events": [
            {"time": 0, "function": "A"}, {"time": 0.5, "function": "B"}, {"time": 1, "function": "C"}]}},
        {"name": "Once", "clip": {"length": 0.5, "events": [{"time": 0, "function": "Begin"}, {"time": 0.5, "function": "Release"}]}},
        {"name": "Other"}
    ]
})";

TEST_F(AnimatorTest, EventsFireOncePerPassWhateverTheFrameLengths) {
    // Two seconds of a looping clip: the end of one loop (C) comes before the start of the next (A).
    const std::vector<std::string> expected{"A", "B", "C", "A", "B", "C", "A"};
    // The last length of a framing repeats until two seconds are up. They range from sixteen short
    // frames to a single one that covers both passes, and the list heard must not change.
    const std::vector<std::vector<float>> framings{{0.125f}, {2.f}, {0.3f, 1.7f}, {0.5f}};
    for (const auto& framing : framings) {
        eng::GameObject* go = engine.scene().CreateGameObject("Looper");
        auto* log = go->AddComponent<EventLog>();
        auto* second = go->AddComponent<EventLog>();
        Make(EVENT_CLIPS, go);
        float elapsed = 0.f;
        // The margin keeps rounding in 0.3 + 1.7 from adding another frame, which could bring more
        // events.
        for (size_t i = 0; elapsed < 2.f - 1e-4f; ++i) {
            float dt = framing[std::min(i, framing.size() - 1)];
            Run(dt);
            elapsed += dt;
        }
        EXPECT_EQ(log->calls, expected) << "first frame " << framing[0];
        EXPECT_EQ(second->calls, expected) << "every component of the object hears them";
        // The looper goes before the next framing starts, with a frame of no length run after the
        // destroy.
        eng::Destroy(go);
        Run(0.f);
    }

    // A clip that does not loop fires its start and end events once, however long it is held.
    auto* log = root->AddComponent<EventLog>();
    auto* a = Make(EVENT_CLIPS);
    // Play comes before the first frame, so the default state never gets to fire its own start
    // event.
    a->Play("Once");
    // Three seconds, six times the clip's length.
    Run(0.125f, 24);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"Begin", "Release"}));
}

TEST_F(AnimatorTest, PlayRestartsAState) {
    auto* log = root->AddComponent<EventLog>();
    auto* a = Make(EVENT_CLIPS);
    Run(0.125f, 5);
    EXPECT_NEAR(a->normalizedTime(), 0.625f, 1e-5f);
    log->calls.clear();
    // The arguments are state, layer and normalized time. The new time can be read at once, but
    // the start event waits for the next frame.
    a->Play("Loop", 0, 0.f);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.f);
    Run(0.125f);
    EXPECT_NEAR(a->normalizedTime(), 0.125f, 1e-5f);
    EXPECT_EQ(log->calls, std::vector<std::string>{"A"});  // the start event comes again

    // Starting exactly on an event includes it: B at 0.5 fires on the next frame. A lies before
    // the starting point and stays out. The log still holds the A from the previous restart.
    a->Play("Loop", 0, 0.5f);
    Run(0.125f);
    EXPECT_NEAR(a->normalizedTime(), 0.625f, 1e-5f);
    EXPECT_EQ(log->calls, (std::vector<std::string>{"A", "B"}));

    eng::LogCapture capture;
    // Neither an unknown state nor an unknown layer changes what is playing; each leaves a
    // warning.
    a->Play("Nowhere");
    a->Play("Once", 2);
    EXPECT_EQ(a->currentStateName(), "Loop");
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "state \"Nowhere\" not found"));
    EXPECT_TRUE(capture.Contains(eng::LogLevel::Warning, "no layer 2"));
}

// A single 2 s frame gathers seven events, and the handler acts on the first while six are still
// to come. Changing the state or the controller drops those six. Stepping by 0 leaves the state as
// it is, so they are all delivered.
TEST_F(AnimatorTest, WhatAHandlerDoesOnTheFirstEventDecidesWhetherTheBatchGoesOn) {
    struct Case {
        const char* what;
        std::function<void(eng::Animator&)> onA;
        std::vector<std::string> heard;
        const char* stateAfter;
    };
    const std::vector<std::string> all{"A", "B", "C", "A", "B", "C", "A"};
    const std::vector<Case> cases{
        {"restarts another state: the old batch ends", [](eng::Animator& a) { a.Play("Other"); }, {"A"}, "Other"},
        // The batch's names belong to the controller it drops.
        {"swaps the controller: the old batch ends", [](eng::Animator& a) { a.SetController(Controller(EVENT_CLIPS)); },
         {"A"}, "Loop"},
        {"steps the animator itself: the batch goes on", [](eng::Animator& a) { a.Advance(0.f); }, all, "Loop"},
    };
    for (const Case& c : cases) {
        eng::GameObject* go = engine.scene().CreateGameObject("Figure");
        auto* log = go->AddComponent<EventLog>();
        auto* a = Make(EVENT_CLIPS, go);
        bool once = false;
        log->hook = [&](std::string_view fn) {
            // A comes three times in the full batch. The flag keeps the handler's action to the
            // first.
            if (fn == "A" && !once) {
                once = true;
                c.onA(*a);
            }
        };
        Run(2.f);
        EXPECT_EQ(log->calls, c.heard) << c.what;
        EXPECT_EQ(a->currentStateName(), c.stateAfter) << c.what;
        // The hook refers to variables of this pass, so the object has to go before a later pass
        // runs its frames.
        eng::Destroy(go);
        Run(0.f);
    }
}

// The animator must not hold on to objects it found before it was disabled. After enabling, paths
// are looked up anew for both clips, for Nod, played at once, and for Wave, which had already
// driven the old arm. Both keys of each curve are equal, so the results do not depend on timing.
TEST_F(AnimatorTest, EnabledAgainItDrivesTheObjectsNowOnItsPathsWhicheverClipComesFirst) {
    auto* a = Make(R"({"defaultState": "Wave", "states": [
        {"name": "Wave", "clip": {"length": 1, "curves": [{"path": "Body/Arm", "property": "localPosition.y", "keys": [[0, 1], [1, 1]]}]}},
        {"name": "Nod", "clip": {"length": 1, "curves": [
            {"path": "Body", "property": "localPosition.x", "keys": [[0, 2], [1, 2]]},
            {"path": "Body/Arm", "property": "localPosition.z", "keys": [[0, 3], [1, 3]]}]}}
    ]})");
    Run(0.25f);
    ASSERT_FLOAT_EQ(arm->transform().localPosition().y, 1.f);
    // Parked in a pool, its arm swapped for a new one.
    a->SetEnabled(false);
    // Renamed so that "Body/Arm" matches the new object alone, and set to zero so that a stray
    // write to the old arm would show.
    arm->SetName("OldArm");
    arm->transform().SetLocalPosition(eng::Vec3(0.f));
    eng::GameObject* newArm = engine.scene().CreateGameObject("Arm", &body->transform());
    a->SetEnabled(true);
    a->Play("Nod");
    Run(0.25f);
    EXPECT_FLOAT_EQ(body->transform().localPosition().x, 2.f);
    EXPECT_FLOAT_EQ(newArm->transform().localPosition().z, 3.f);
    a->Play("Wave");
    Run(0.25f);
    EXPECT_FLOAT_EQ(newArm->transform().localPosition().y, 1.f);
    EXPECT_EQ(arm->transform().localPosition(), eng::Vec3(0.f)) << "the old arm is left alone";
}

TEST_F(AnimatorTest, SpeedParameterAndAnimatorSpeedScalePlayback) {
    struct SpeedCase {
        float param, animatorSpeed, expected;
    };
    // Eight frames make one second, which is multiplied by both speeds: 0.5 * 2 gives 1. At 1.5
    // the looping state reads 1.5, not 0.5, since its time does not wrap. The Speed values stay at
    // or below 2, or Walk would give way to Run.
    for (const SpeedCase& c : std::vector<SpeedCase>{{1.f, 1.f, 1.f}, {0.5f, 1.f, 0.5f}, {0.5f, 2.f, 1.f}, {1.5f, 1.f, 1.5f}}) {
        eng::GameObject* go = engine.scene().CreateGameObject("Walker");
        auto* a = Make(STATE_MACHINE, go);
        a->speed = c.animatorSpeed;
        a->SetBool("Move", true);
        a->SetFloat("Speed", c.param);
        Run(0.125f, 8);
        EXPECT_EQ(a->currentStateName(), "Walk");
        EXPECT_NEAR(a->normalizedTime(), c.expected, 1e-4f) << c.param << " x " << c.animatorSpeed;
    }
}

TEST_F(AnimatorTest, UnscaledAnimatorsPlayWhileTimeIsStopped) {
    auto* uiObj = engine.scene().CreateGameObject("Window");
    auto* uiLog = uiObj->AddComponent<EventLog>();
    auto* ui = Make(EVENT_CLIPS, uiObj);
    ui->updateMode = eng::Animator::UpdateMode::UnscaledTime;
    auto* worldLog = root->AddComponent<EventLog>();
    auto* world = Make(EVENT_CLIPS);
    // The time scale is set through a static call and not on this fixture's engine, so it is put
    // back before the checks.
    eng::Time::SetTimeScale(0.f);
    Run(0.25f, 3);
    eng::Time::SetTimeScale(1.f);
    EXPECT_NEAR(ui->normalizedTime(), 0.75f, 1e-5f);
    // At 0.75 s the start and middle events have passed, and the one at 1 s has not.
    EXPECT_EQ(uiLog->calls, (std::vector<std::string>{"A", "B"}));
    EXPECT_FLOAT_EQ(world->normalizedTime(), 0.f);
    EXPECT_EQ(worldLog->calls, std::vector<std::string>{"A"});  // entering the state is its time 0
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsAndComesBackFresh) {
    auto* log = root->AddComponent<EventLog>();
    auto* a = Make(STATE_MACHINE);
    a->SetBool("Move", true);
    Run(0.125f, 2);
    ASSERT_EQ(a->currentStateName(), "Walk");
    a->SetEnabled(false);
    Run(0.125f, 4);
    // The two frames before disabling gave 0.25 s; the four after it added nothing.
    EXPECT_NEAR(a->normalizedTime(), 0.25f, 1e-5f);
    // Pooled objects rely on this: enabled again, it starts over from the defaults.
    a->SetEnabled(true);
    // The reset happens while enabling: no frame has run since, yet the state and the Move
    // parameter are back at their defaults.
    EXPECT_EQ(a->currentStateName(), "Idle");
    EXPECT_FALSE(a->GetBool("Move"));
    EXPECT_TRUE(log->calls.empty());

    // With this set, the state outlives being switched off. It is tested through the object's
    // active flag, so deactivating the object counts like disabling the component.
    a->keepStateOnDisable = true;
    a->SetBool("Move", true);
    Run(0.125f);
    root->SetActive(false);
    root->SetActive(true);
    EXPECT_EQ(a->currentStateName(), "Walk");
}

// Both clips hold Body at a fixed height, 0 and 2, so the height read is the blend weight times 2.
TEST_F(AnimatorTest, CrossFadeBlendsIntoTheNextState) {
    auto* a = Make(R"({
        "parameters": [{"name": "Go", "type": "trigger"}],
        "states": [
            {"name": "Low", "clip": {"length": 1, "loop": true, "curves": [{"path": "Body", "property": "localPosition.y", "keys": [[0, 0], [1, 0]]}]}},
            {"name": "High", "clip": {"length": 1, "loop": true, "curves": [{"path": "Body", "property": "localPosition.y", "keys": [[0, 2], [1, 2]]}]}}
        ],
        "transitions": [{"from": "Low", "to": "High", "conditions": [{"parameter": "Go"}], "duration": 0.5}]
    })");
    Run(0.25f);
    a->SetTrigger("Go");
    Run(0.25f);
    // The target counts as the current state from the start of the blend. After 0.25 s of the 0.5
    // s duration the weight is one half, which puts Body at 1.
    EXPECT_EQ(a->currentStateName(), "High");
    EXPECT_TRUE(a->IsInTransition());
    EXPECT_NEAR(body->transform().localPosition().y, 1.f, 1e-5f);
    Run(0.25f);
    EXPECT_FALSE(a->IsInTransition());
    EXPECT_NEAR(body->transform().localPosition().y, 2.f, 1e-5f);
}

// A repeated mistake is reported once per name, so that one made on every frame cannot flood the
// log.
TEST_F(AnimatorTest, WrongParametersWarnOncePerName) {
    auto* a = Make(STATE_MACHINE);
    eng::LogCapture log;
    a->SetTrigger("Jump");
    a->SetTrigger("Jump");
    a->SetFloat("Move", 1.f);
    EXPECT_EQ(log.Count("missing parameter \"Jump\""), 1);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "SetFloat of bool parameter \"Move\""));
    // The mistyped SetFloat was refused, not converted: Move is still false.
    EXPECT_FALSE(a->GetBool("Move"));
}

}  // namespace
