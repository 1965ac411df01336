// The kit's own singleton bases and multicast events.
#include "KitFixture.h"

#include <thread>

#include "engine/core/GameObject.h"
#include "publisher_kit/KitEvent.h"
#include "publisher_kit/QvCoDelegator.h"

namespace kit_test {
namespace {

// Checks the kit's multicast event under concurrent use and the object that hosts its named
// coroutines. The event test joins its workers before it reads the count, so the total is final by
// then. The two host tests run on the fixture's engine and move it on by frames, since removals
// and routine steps show their effect there.
TEST(KitEventTest, HandlersAddedAndRemovedFromManyThreadsAreNeverLost) {
    kit::KitEvent<int> event;
    constexpr int THREADS = 4, EACH = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < THREADS; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < EACH; ++i) {
                // One handler stays and one goes in each pass, so 4 threads with 200 passes must
                // leave 800.
                int keep = event.Add([](int) {});
                int drop = event.Add([](int) {});
                event.Remove(drop);
                (void)keep;
            }
        });
    for (auto& t : threads) t.join();
    EXPECT_EQ(event.Count(), THREADS * EACH);
    int sum = 0;
    kit::KitEvent<int> counted;
    counted.Add([&](int v) { sum += v; });
    counted.Invoke(3);
    kit::KitEvent<> empty;
    empty.Invoke();
    EXPECT_EQ(sum, 3);
}

TEST_F(KitFixture, ASecondRoutineHostRemovesItselfWithAWarning) {
    kit::QvCoDelegator* first = &kit::QvCoDelegator::Instance();
    eng::GameObject* other = engine->scene().CreateGameObject("Other");
    other->AddComponent<kit::QvCoDelegator>();
    // The lookup by name below must follow a frame, by which time the second host's object is
    // gone.
    Frame();
    EXPECT_EQ(&kit::QvCoDelegator::Instance(), first);
    EXPECT_EQ(engine->scene().Find("Other"), nullptr);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "has instance destory QvCoDelegator"));
}

TEST_F(KitFixture, RoutinesStopByNameOnTheKitsHost) {
    int steps = 0;
    auto loop = [&]() -> eng::Routine {
        for (;;) {
            ++steps;
            co_await eng::NextFrame{};
        }
    };
    kit::QvCoDelegator::Coroutine(loop(), "loop");
    RunFor(3 * STEP);
    kit::QvCoDelegator::StopCoroutineEx("loop");
    // Read after the stop, so three further frames would raise steps if the loop still ran.
    int stoppedAt = steps;
    RunFor(3 * STEP);
    EXPECT_EQ(steps, stoppedAt);
    EXPECT_GE(stoppedAt, 3);
    kit::QvCoDelegator::StopCoroutineEx("not running");  // nothing happens
}

}  // namespace
}  // namespace kit_test
