// Game state switches: windows closed per group and opened per state, and the same-state error.
#include <gtest/gtest.h>

#include "FrameFixture.h"
#include "frame/boot/GameStateMgr.h"

namespace {

using frametest::FrameTest;
using frametest::Journal;

// The closings expected from any switch, in group order, even when the new state opens no window.
const Journal CLOSE_ALL = {"group 0", "group 1", "group 2", "group 3", "group 4"};

Journal CloseAllThen(std::initializer_list<const char*> more) {
    Journal j = CLOSE_ALL;
    for (const char* m : more) j.push_back(m);
    return j;
}

struct StateCase {
    GameState state;
    // Full expected journal of the switch, closings included.
    Journal windows;
    const char* error;  // logged error, or null
};

class SwitchState : public FrameTest, public ::testing::WithParamInterface<StateCase> {};

// An undefined value such as 9 still closes the groups and becomes the current state; the
// difference is the logged error and that no window opens.
TEST_P(SwitchState, ClosesEveryGroupThenOpensTheStatesWindow) {
    GameStateMgr& mgr = GameStateMgr::Instance();
    // Set directly, without a switch, so nothing is journaled yet. GameOver is not among the
    // cases, so none of them trips the same-state error.
    mgr.curState = GameState::GameOver;
    mgr.SwitchState(GetParam().state);
    EXPECT_EQ(Take(), GetParam().windows);
    EXPECT_EQ(mgr.curState, GetParam().state);
    EXPECT_EQ(mgr.preState, GameState::GameOver);
    if (GetParam().error)
        EXPECT_TRUE(log.Contains(eng::LogLevel::Error, GetParam().error));
    else
        EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    GameStateMgr, SwitchState,
    ::testing::Values(StateCase{GameState::None, CLOSE_ALL, nullptr},
                      StateCase{GameState::Loading, CloseAllThen({"open LoadingWindow"}), nullptr},
                      StateCase{GameState::Main, CloseAllThen({"open MainWindow"}), nullptr},
                      StateCase{GameState::Battle, CloseAllThen({"open BattleWindow"}), nullptr},
                      StateCase{static_cast<GameState>(9), CLOSE_ALL, "Undefined:9"}));

TEST_F(FrameTest, SameStateIsLoggedAndStillPerformed) {
    GameStateMgr& mgr = GameStateMgr::Instance();
    mgr.SwitchState(GameState::Main);
    // Discards the windows of the first switch, leaving the repeated one alone in the journal.
    Take();
    mgr.SwitchState(GameState::Main);
    EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "The Same State, Please Check Code"));
    EXPECT_EQ(Take(), CloseAllThen({"open MainWindow"}));
    // The repeat is performed in full, so the previous state becomes Main too.
    EXPECT_EQ(mgr.preState, GameState::Main);
}

TEST_F(FrameTest, NoOpenerMeansNoWindowsAndNoComplaint) {
    // With the window opener unplugged, the switch must still update the state.
    JournalWindows::Unplug();
    GameStateMgr::Instance().SwitchState(GameState::Battle);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Battle);
    EXPECT_TRUE(Take().empty());
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
}

}  // namespace

#include "engine/core/Routine.h"
#include "frame/boot/LoadSceneMgr.h"

namespace {

class LoadSceneTest : public frametest::FrameTest {};

// With `true` both switches happen before LoadScene returns, so no frame is stepped. The previous
// state being Loading proves that it was passed through.
TEST_F(LoadSceneTest, SynchronousLoadPassesThroughLoadingToTheNextState) {
    LoadSceneMgr::Instance().LoadScene("Scene/Nowhere", GameState::Main, true);
    EXPECT_EQ(GameStateMgr::Instance().preState, GameState::Loading);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
}

TEST_F(LoadSceneTest, AsynchronousLoadReportsProgressUntilDone) {
    std::vector<float> progress;
    // Must come before LoadScene, which sends the first progress value, 0, before it returns.
    Send::RegisterMsg(SendType::LoadingProgress,
                      BroadcastCallBack(this, 0, [&](const Payload& p) { progress.push_back(p.GetFloat(0)); }));
    LoadSceneMgr::Instance().LoadScene("Scene/Nowhere", GameState::Battle, false);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
    EXPECT_EQ(progress, std::vector<float>{0.f});
    // Three frames are enough for the load to finish and the state to move on to Battle.
    Step(3);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Battle);
    // No further progress message arrives for this scene; the 0 sent at the start stays the single
    // one.
    EXPECT_EQ(progress.size(), 1u);
}

}  // namespace
