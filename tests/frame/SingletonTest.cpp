// Plain and scene singletons, the duplicate check and the routine host.
#include <gtest/gtest.h>

#include <cstdlib>

#include "FrameFixture.h"
#include "engine/core/Routine.h"
#include "frame/CoDelegator.h"
#include "frame/Singleton.h"
#include "frame/sound/SoundMgr.h"

namespace {

using frametest::FrameTest;

// Counts constructions. The counter is static and is not cleared by ResetForTests, so it keeps
// growing across tests.
struct Counted : Singleton<Counted> {
    Counted() { ++made; }
    static inline int made = 0;
};

TEST(SingletonTest, PlainSingletonIsMadeOnceOnFirstUse) {
    Counted& a = Counted::Instance();
    Counted& b = Counted::Instance();
    EXPECT_EQ(&a, &b);
    // Relies on this being the first use of Counted in the process.
    EXPECT_EQ(Counted::made, 1);
}

TEST(SingletonTest, AResetMakesAFreshInstanceOnTheNextRead) {
    Counted::Instance();
    // Compared relative to the present count, because an earlier test may already have made an
    // instance. The count is the proof of a new one: an address would not do, since new memory may
    // lie where the old object was.
    const int made = Counted::made;
    Counted::ResetForTests();
    Counted::ResetForTests();  // twice in a row is harmless
    Counted& after = Counted::Instance();
    EXPECT_EQ(Counted::made, made + 1);
    EXPECT_EQ(&Counted::Instance(), &after);
}

// A manager that unbinds from another one when it goes, the way the game view leaves the play's models.
struct Model : Singleton<Model> {
    ~Model() { gone = true; }
    static inline bool gone = false;
};
// The constructor reads Model, so Model is complete before View is. Releasing in reverse order
// therefore destroys View first, while the Model it unbinds from still exists.
struct View : Singleton<View> {
    View() { Model::Instance(); }
    ~View() {
        // Calling std::exit again during exit is undefined, so std::_Exit ends the process at once
        // with a code the test can recognise.
        if (Model::gone) std::_Exit(3);
    }
};

TEST(SingletonDeathTest, WhatAConstructorReadsIsReleasedAfterItAtExit) {
    // Runs in a child process, so the exit does not end the test program. Code 0 means View went
    // first; code 3 means Model was already gone.
    EXPECT_EXIT(
        {
            View::Instance();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

class SceneSingletonTest : public FrameTest {};

TEST_F(SceneSingletonTest, BareInstanceIsMadeOnAnObjectNamedAfterTheClass) {
    CoDelegator& host = CoDelegator::Instance();
    EXPECT_EQ(host.gameObject()->name(), "CoDelegator");
    EXPECT_EQ(&CoDelegator::Instance(), &host);
}

TEST_F(SceneSingletonTest, ExistingComponentInTheSceneIsFoundNotMadeAgain) {
    eng::GameObject* boot = engine.scene().CreateGameObject("Boot");
    SoundMgr* sound = boot->AddComponent<SoundMgr>();
    EXPECT_EQ(&SoundMgr::Instance(), sound);
    // A count of 1 shows that Instance adopted the component on Boot and made no host of its own.
    EXPECT_EQ(engine.scene().ObjectCount(), 1);
}

TEST_F(SceneSingletonTest, LaterHostRemovesItsWholeObjectAndWarns) {
    eng::GameObject* first = engine.scene().CreateGameObject("Scene host");
    CoDelegator* kept = first->AddComponent<CoDelegator>();
    eng::GameObject* boot = engine.scene().CreateGameObject("Boot");
    // The reference is taken before the object is condemned, so its end can be checked without
    // touching a dead pointer.
    eng::Ref<eng::GameObject> bootRef(boot);
    boot->AddComponent<CoDelegator>();

    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "has instance destory CoDelegator"));
    // The object is checked after a frame has run, not straight after the duplicate is added. The
    // first host stays the instance.
    Step();
    EXPECT_FALSE(bootRef.Alive());
    EXPECT_EQ(&CoDelegator::Instance(), kept);
}

TEST_F(SceneSingletonTest, RoutinesRunOnTheHostAndStopSilentlyOnceFinished) {
    int steps = 0;
    // Kept in a named variable because a coroutine reaches its captures through the lambda object,
    // which must outlive the last resume.
    auto twoFrames = [&]() -> eng::Routine {
        ++steps;
        co_await eng::NextFrame{};
        ++steps;
    };
    eng::RoutineHandle h = CoDelegator::Coroutine(twoFrames(), "two");
    EXPECT_EQ(steps, 1);  // the first step runs at start
    EXPECT_TRUE(CoDelegator::IsRunning(h));
    Step(2);
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(CoDelegator::IsRunning(h));
    // Stopping a finished routine, by handle or by name, must log no error.
    CoDelegator::StopCoroutineEx(h);
    CoDelegator::StopCoroutineEx("two");
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

TEST_F(SceneSingletonTest, StopByNameEndsARunningRoutine) {
    int steps = 0;
    auto forever = [&]() -> eng::Routine {
        for (;;) {
            ++steps;
            co_await eng::NextFrame{};
        }
    };
    eng::RoutineHandle h = CoDelegator::Coroutine(forever(), "loop");
    Step();
    CoDelegator::StopCoroutineEx("loop");
    Step(3);
    // One step at the start and one from the single frame before the stop; the three later frames
    // add none.
    EXPECT_EQ(steps, 2);
    EXPECT_FALSE(CoDelegator::IsRunning(h));
}

}  // namespace
