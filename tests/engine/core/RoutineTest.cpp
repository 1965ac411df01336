// Routines: first step at start, the waits, awaiting another routine, stopping, hosts and failures.
#include <gtest/gtest.h>

#include <stdexcept>

#include "Probe.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace enginetest;
using eng::GameObject;
using eng::NextFrame;
using eng::Routine;
using eng::Time;

namespace {

eng::RoutineScheduler& Routines() { return eng::Engine::Routines(); }

struct Host : eng::Component {
    // Failure messages start with this name, as in "Host.outer".
    std::string_view TypeName() const override { return "Host"; }
};

class RoutineTest : public ::testing::Test, public EngineFixture {
protected:
    Host* MakeHost(const std::string& name = "H") { return Make(name)->AddComponent<Host>(); }
};

// Notes "<label>:<frame>" at start and after every frame it waits.
Routine Ticker(Journal& j, std::string label, int steps) {
    // The label is taken by value and lives in the coroutine frame, so callers may pass
    // temporaries. The journal is only a reference and must outlive the routine.
    for (int i = 0; i < steps; ++i) {
        j.push_back(label + ":" + std::to_string(Time::frameCount()));
        co_await NextFrame{};
    }
    j.push_back(label + ":end");
}

TEST_F(RoutineTest, FirstStepRunsAtStartAndTheRestOncePerFrame) {
    // With two steps, Start itself writes t:0, the first frame writes t:1, and the second frame
    // leaves the loop and writes t:end. The handle therefore counts as running until that second
    // frame.
    auto h = Routines().Start(MakeHost(), Ticker(journal, "t", 2));
    EXPECT_EQ(Take(), (J{"t:0"}));
    EXPECT_TRUE(Routines().IsRunning(h));
    Step();
    EXPECT_EQ(Take(), (J{"t:1"}));
    Step();
    EXPECT_EQ(Take(), (J{"t:end"}));
    EXPECT_FALSE(Routines().IsRunning(h));
    // A routine that never waits is over before Start returns.
    auto done = Routines().Start(nullptr, Ticker(journal, "z", 0));
    EXPECT_FALSE(done);
    EXPECT_EQ(Take(), (J{"z:end"}));
}

struct WaitCase {
    const char* name;
    float timeScale;
    std::function<Routine(int& resumedAt)> make;
    int resumedAt;  // frame count when the wait ended; -1: still waiting after 200 frames
};

Routine Await(int& at, auto awaitable) {
    // The awaitable is a by-value parameter, so it stays alive in the coroutine frame for as long
    // as the wait lasts.
    co_await awaitable;
    at = static_cast<int>(Time::frameCount());
}

class WaitTest : public ::testing::TestWithParam<WaitCase>, public EngineFixture {};

TEST_P(WaitTest, ResumesInTheFrameTheWaitEnds) {
    Time::SetTimeScale(GetParam().timeScale);
    // The routine writes here through a reference, and only once its wait is over, so -1 still
    // means waiting.
    int at = -1;
    Routines().Start(nullptr, GetParam().make(at));
    // 200 frames of 1/60 s are more than three seconds, well past the longest wait that ends,
    // which takes 60 frames.
    for (int i = 0; i < 200 && at < 0; ++i) Step();
    EXPECT_EQ(at, GetParam().resumedAt);
}

// The numbers follow from frames of 1/60 s: one second is 60 frames, and half a second at half
// speed is also 60. At scale 0 scaled time stands still, so WaitSeconds does not end, while
// unscaled time still passes and half a second takes 30. A wait of zero seconds costs one frame,
// but a condition that already holds costs none.
INSTANTIATE_TEST_SUITE_P(
    Waits, WaitTest,
    ::testing::Values(
        WaitCase{"NextFrame", 1.f, [](int& at) { return Await(at, NextFrame{}); }, 1},
        WaitCase{"SecondsZero", 1.f, [](int& at) { return Await(at, eng::WaitSeconds{0.f}); }, 1},
        WaitCase{"Seconds", 1.f, [](int& at) { return Await(at, eng::WaitSeconds{1.f}); }, 60},
        WaitCase{"SecondsAtHalfSpeed", 0.5f, [](int& at) { return Await(at, eng::WaitSeconds{0.5f}); }, 60},
        WaitCase{"SecondsWhilePaused", 0.f, [](int& at) { return Await(at, eng::WaitSeconds{0.1f}); }, -1},
        WaitCase{"UnscaledWhilePaused", 0.f, [](int& at) { return Await(at, eng::WaitUnscaled{0.5f}); }, 30},
        WaitCase{"Until", 1.f, [](int& at) { return Await(at, eng::WaitUntil{[] { return Time::frameCount() >= 5; }}); }, 5},
        WaitCase{"UntilAlreadyTrue", 1.f, [](int& at) { return Await(at, eng::WaitUntil{[] { return true; }}); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

Routine Child(Journal& j, int frames, bool fail) {
    j.push_back("child:start");
    for (int i = 0; i < frames; ++i) co_await NextFrame{};
    // With frames at 0 this throws before the child has ever suspended, otherwise in a later frame
    // once the scheduler has resumed it. Both ways must lead back to the awaiter.
    if (fail) throw std::runtime_error("child broke");
    j.push_back("child:end@" + std::to_string(Time::frameCount()));
}

Routine Parent(Journal& j, int childFrames, bool childFails, bool catchIt) {
    j.push_back("parent:before");
    if (catchIt) {
        // C++ allows co_await inside a try block but not inside a handler, so the handler only
        // notes the message and the routine goes on below it.
        try {
            co_await Child(j, childFrames, childFails);
        } catch (const std::exception& e) {
            j.push_back(std::string("caught:") + e.what());
        }
    } else {
        co_await Child(j, childFrames, childFails);
    }
    j.push_back("parent:after@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineRunsItAtOnceAndResumesWhenItEnds) {
    Routines().Start(MakeHost(), Parent(journal, 2, false, false), "parent");
    EXPECT_EQ(Take(), (J{"parent:before", "child:start"}));
    Step();
    // The child is still waiting for its second frame and the parent for the child, so this frame
    // writes nothing.
    EXPECT_EQ(Take(), J{});
    Step();
    EXPECT_EQ(Take(), (J{"child:end@2", "parent:after@2"}));
    // A child that needs no frame does not cost the parent one.
    Routines().Start(nullptr, Parent(journal, 0, false, false));
    // No frame was stepped since the check above, so the count is still 2 and the whole chain ran
    // inside Start.
    EXPECT_EQ(Take(), (J{"parent:before", "child:start", "child:end@2", "parent:after@2"}));
}

TEST_F(RoutineTest, AnExceptionInAnAwaitedRoutineReachesTheAwaiter) {
    eng::LogCapture log;
    for (int frames : {0, 1}) {
        SCOPED_TRACE(frames);
        Routines().Start(nullptr, Parent(journal, frames, true, true));
        Step(2);
        // The count has moved on by two since the start, so count - 2 + frames is the frame in
        // which the child threw: 2 - 2 + 0 = 0 in the first round and 4 - 2 + 1 = 3 in the second.
        EXPECT_EQ(Take(), (J{"parent:before", "child:start", "caught:child broke",
                             "parent:after@" + std::to_string(Time::frameCount() - 2 + frames)}));
    }
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
    // Nobody catches this one, so it passes through the parent and is logged once it leaves the
    // outermost routine, under that routine's name.
    Routines().Start(MakeHost(), Parent(journal, 1, true, false), "outer");
    Step();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Exception in routine Host.outer: child broke"));
    EXPECT_EQ(Routines().Count(), 0);
}

TEST_F(RoutineTest, FailuresAreLoggedWithTheRoutineNameAndOthersGoOn) {
    eng::LogCapture log;
    Host* host = MakeHost();
    auto failAfter = [](int frames) -> Routine {
        for (int i = 0; i < frames; ++i) co_await NextFrame{};
        throw std::runtime_error("boom");
    };
    // This throws from the condition, not from the routine's body, and throws an int, which has no
    // message to log. It starts without a host, so the logged name has no prefix.
    auto badPredicate = []() -> Routine { co_await eng::WaitUntil{[] { return Time::frameCount() > 1 ? throw 5, true : false; }}; };
    // This one fails on its first step, inside Start. The exception is logged and does not reach
    // the caller, so the routines below still get started.
    Routines().Start(host, failAfter(0), "atStart");
    Routines().Start(host, failAfter(1), "later");
    Routines().Start(nullptr, badPredicate(), "predicate");
    Routines().Start(host, Ticker(journal, "t", 3));
    Step(3);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Exception in routine Host.atStart: boom"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Exception in routine Host.later: boom"));
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Exception in routine predicate"));
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 3);
    EXPECT_EQ(Take(), (J{"t:0", "t:1", "t:2", "t:end"}));
    EXPECT_EQ(Routines().Count(), 0);
}

TEST_F(RoutineTest, StopsByHandleByNameAndFromInside) {
    Host* a = MakeHost("A");
    Host* b = MakeHost("B");
    auto byHandle = Routines().Start(a, Ticker(journal, "handle", 9));
    Routines().Start(a, Ticker(journal, "a.blink", 9), "blink");
    Routines().Start(b, Ticker(journal, "b.blink", 9), "blink");
    eng::RoutineHandle self;
    // The captures live in this lambda object and not in the coroutine frame, so the lambda must
    // stay in scope while the routine runs. Calling a temporary lambda here would leave the
    // references dangling.
    auto selfStopper = [&]() -> Routine {
        // The handle is assigned only after Start returns, so the routine has to wait a frame
        // first; until then self is still empty.
        co_await NextFrame{};
        Routines().Stop(self);
        journal.push_back("self:rest of step");  // stopping lets the current step finish
        co_await NextFrame{};
        journal.push_back("self:never");
    };
    self = Routines().Start(b, selfStopper());
    Take();
    Routines().Stop(byHandle);
    // With a host given, only that host's routine of this name stops, and B's goes on.
    Routines().Stop(a, "blink");
    Step(2);
    EXPECT_EQ(Take(), (J{"b.blink:1", "self:rest of step", "b.blink:2"}));
    EXPECT_FALSE(Routines().IsRunning(self));
    Routines().Stop(nullptr, "blink");  // no host: that name on every host
    EXPECT_EQ(Routines().Count(), 0);
    Routines().Stop(eng::RoutineHandle{});  // harmless
}

struct HostEndCase {
    const char* name;
    std::function<void(eng::Scene&, GameObject&)> act;
    bool survives;
};

class HostEndTest : public ::testing::TestWithParam<HostEndCase>, public EngineFixture {};

TEST_P(HostEndTest, RoutinesDieWithTheirHostsObject) {
    GameObject* parent = Make("P");
    GameObject* go = Make("H", &parent->transform());
    // The routine has far more steps than the test has frames, so it can only end because its host
    // did.
    Routines().Start(go->AddComponent<Host>(), Ticker(journal, "t", 99));
    Step();
    Take();
    GetParam().act(engine.scene(), *go);
    Step(2);
    // A deferred destroy lets the routine see its frame out (t:2); only a survivor reaches t:3.
    J seen = Take();
    EXPECT_EQ(std::count(seen.begin(), seen.end(), "t:3") == 1, GetParam().survives);
    // An ended routine must be gone from the scheduler, not just skipped while it stays listed.
    EXPECT_EQ(Routines().Count(), GetParam().survives ? 1 : 0);
}

// What counts is whether the host's object is active, through its parents too, and whether the
// host component still exists. Merely disabling the component leaves its routines running.
INSTANTIATE_TEST_SUITE_P(
    Cases, HostEndTest,
    ::testing::Values(
        HostEndCase{"Destroyed", [](eng::Scene& s, GameObject& go) { s.Destroy(&go); }, false},
        HostEndCase{"DestroyedImmediately", [](eng::Scene& s, GameObject& go) { s.DestroyImmediate(&go); }, false},
        HostEndCase{"ParentDestroyed", [](eng::Scene& s, GameObject& go) { s.Destroy(go.transform().parent()->gameObject()); }, false},
        HostEndCase{"HostComponentDestroyed", [](eng::Scene& s, GameObject& go) { s.Destroy(go.GetComponent<Host>()); }, false},
        HostEndCase{"Deactivated", [](eng::Scene&, GameObject& go) { go.SetActive(false); }, false},
        // Back in the pool and out again within one frame: the old routine must not carry on.
        HostEndCase{"DeactivatedAndBack",
                    [](eng::Scene&, GameObject& go) {
                        // By the next step the object is active again, so a check made only then
                        // would miss the change. The routine has to be stopped by the deactivation
                        // itself.
                        go.SetActive(false);
                        go.SetActive(true);
                    },
                    false},
        HostEndCase{"ParentDeactivated", [](eng::Scene&, GameObject& go) { go.transform().parent()->gameObject()->SetActive(false); }, false},
        HostEndCase{"ComponentDisabledOnly", [](eng::Scene&, GameObject& go) { go.GetComponent<Host>()->SetEnabled(false); }, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, AnInactiveHostStartsNothing) {
    eng::LogCapture log;
    Host* host = MakeHost();
    host->gameObject()->SetActive(false);
    // The start is refused before the first step, so nothing is journaled and the handle is empty.
    // The warning names the host's object, not its component type.
    auto h = Routines().Start(host, Ticker(journal, "t", 3), "idle");
    EXPECT_FALSE(h);
    EXPECT_EQ(Take(), J{});
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "Routine idle not started: H is inactive"));
}

TEST_F(RoutineTest, RoutinesStartedDuringTheStepWaitForTheNextFrame) {
    // The routine uses its captures after suspending, so this lambda must outlive the frames
    // stepped below.
    auto spawner = [&]() -> Routine {
        co_await NextFrame{};
        // Start writes spawned:1 at once, during frame 1. Stepping the new routine again in that
        // same frame would write spawned:1 twice.
        Routines().Start(nullptr, Ticker(journal, "spawned", 2));
    };
    Routines().Start(nullptr, spawner());
    Step();
    EXPECT_EQ(Take(), (J{"spawned:1"}));
    Step();
    EXPECT_EQ(Take(), (J{"spawned:2"}));
}

}  // namespace
