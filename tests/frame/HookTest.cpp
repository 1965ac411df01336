/*
 * Checks a slot for one callable that tests as true when filled and passes arguments and results
 * through. Assigning nullptr empties it, after which it may be filled again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/Hook.h"

namespace {

TEST(HookTest, AnEmptyHookAnswersFalseAndAFilledOneCallsThrough) {
    Hook<int(int)> twice;
    EXPECT_FALSE(twice);
    twice = [](int n) { return 2 * n; };
    ASSERT_TRUE(twice);
    EXPECT_EQ(twice(21), 42);
}

TEST(HookTest, EmptyingAndRefillingAndSwappingAreAllowed) {
    std::vector<std::string> heard;
    Hook<void(const std::string&)> tip;
    tip = [&heard](const std::string& t) { heard.push_back("game " + t); };
    tip("a");
    tip = nullptr;  // a run mode leaving
    EXPECT_FALSE(tip);
    tip = [&heard](const std::string& t) { heard.push_back("again " + t); };
    tip("b");
    // Swap replaces a callable that is still in place, which plain assignment refuses in a debug
    // build.
    tip.Swap([&heard](const std::string& t) { heard.push_back("test " + t); });
    tip("c");
    EXPECT_EQ(heard, (std::vector<std::string>{"game a", "again b", "test c"}));
}

// Two places filling one hook would leave whichever ran last in charge, silently.
TEST(HookTest, ASecondFillingStopsADebugBuild) {
    Hook<int()> level;
    level = [] { return 1; };
    // In a build with NDEBUG this macro merely runs the statement and expects no death.
    EXPECT_DEBUG_DEATH(level = [] { return 2; }, "filled twice");
}

}  // namespace
