// The screen transition: every kind performs its change while dark and its follow-up once bright;
// the groups keep screens that must not coexist apart, and the transition and tips lie above them.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "data/types/SharedTypes.h"
#include "engine/ui/Button.h"
#include "frame/boot/BattleMgr.h"
#include "frame/boot/GameStateMgr.h"
#include "frame/bus/Send.h"
#include "ui/windows/QuitWindow.h"
#include "ui/windows/ScreenHooks.h"
#include "ui/windows/WorldMaskWindow.h"

namespace {

using Names = std::vector<std::string>;

// One row of expectations for a full transition. The lists are compared element by element, so the
// order of messages and of open windows matters too.
struct DarkCase {
    DarkType kind;
    Names openBefore;
    Names sentWhenDark;
    Names openWhenDark;   // of the screens below the transition
    BattleState state;
    Names sentWhenBright;
    Names openAfter;
};

class TransitionTest : public ScreenFixture {
protected:
    // Opens the transition with `kind`, waits for the dark, then answers as the scene side does.
    void RunToDark(DarkType kind) {
        WindowMgr::Instance().OpenWindow<WorldMaskWindow>();
        Send::SendMsg(SendType::EnableDark, {MsgValue(kind), MsgValue(true)});
        // Darkness is recognised by the first journaled message. EnableDark is not watched and
        // cannot end the wait itself, but a leftover entry would, so callers need an empty journal
        // here.
        ASSERT_TRUE(StepUntil([this] { return !sent_.empty(); }, 2.f)) << "the screen never went dark";
    }
    // Reports the scene ready and waits until the transition window has closed itself. The kind
    // may differ from the one that started the dark.
    void Brighten(DarkType kind) {
        Send::SendMsg(SendType::EnableDark, {MsgValue(kind), MsgValue(false)});
        ASSERT_TRUE(StepUntil([this] { return !IsOpen("WorldMaskWindow"); }, 2.f)) << "the screen never brightened";
    }
    // Works on its own copy of the list and drops the transition, which is still open while the
    // screen is dark.
    static Names Below(Names open) {
        std::erase(open, "WorldMaskWindow");
        return open;
    }
};

TEST_F(TransitionTest, EachKindChangesTheScreensWhileDarkAndFollowsUpOnceBright) {
    // In the NextLevel row, for example, WinWindow is gone and SetNewLevel sent at the dark, while
    // BattleWindow and ShowLevelInit appear only after brightening. ExitLevel and BattleToCastle
    // have no follow-up message.
    const DarkCase cases[] = {
        {DarkType::EnterLevel, {"MainWindow"}, {"StartBattle", "CameraToBattle"}, {}, BattleState::Battle,
         {"ShowLevelInit"}, {}},
        {DarkType::ExitLevel, {"BattleWindow", "ContinueWindow", "QuitWindow"}, {"ExitBattle"}, {"MainWindow"},
         BattleState::Main, {}, {"MainWindow"}},
        {DarkType::RestartLevel, {"BattleWindow", "ContinueWindow"}, {"RestartLevel"}, {}, BattleState::Battle,
         {"ShowLevelInit"}, {}},
        {DarkType::NextLevel, {"WinWindow"}, {"SetNewLevel"}, {}, BattleState::Battle, {"ShowLevelInit"},
         {"BattleWindow"}},
        {DarkType::BattleToCastle, {"BattleWindow", "WinWindow"}, {"BattleToCastle"}, {}, BattleState::Build, {}, {}},
    };
    for (const DarkCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Clears what the previous row left open. The continue and quit windows are closed by
        // name, as closing the group is not relied on to reach them.
        WindowMgr::Instance().CloseGroupWindow(1);
        for (const char* name : {"ContinueWindow", "QuitWindow"}) WindowMgr::Instance().CloseWindow(name);
        // Starting from Battle means that Main after ExitLevel and Build after BattleToCastle must
        // come from the transition.
        BattleMgr::Instance().SwitchState(BattleState::Battle);
        for (const std::string& name : c.openBefore) WindowMgr::Instance().OpenWindow(name);
        Step(0.3f);
        // Drops the messages of the preparation, which would otherwise make RunToDark return
        // before the screen is dark.
        Sent();

        RunToDark(c.kind);
        // Reading the journal also empties it, so the check after brightening sees only the
        // follow-up.
        EXPECT_EQ(Sent(), c.sentWhenDark);
        EXPECT_EQ(Below(Open()), c.openWhenDark);
        EXPECT_EQ(BattleMgr::Instance().state, c.state);
        EXPECT_TRUE(IsOpen("WorldMaskWindow")) << "stays dark until the scene side is ready";

        Brighten(c.kind);
        EXPECT_EQ(Sent(), c.sentWhenBright);
        EXPECT_EQ(Open(), c.openAfter);
    }
}

TEST_F(TransitionTest, TheBrighteningActsOnTheKindLastReported) {
    // The level view reports its piles ready as EnterLevel after a restart's own request.
    RunToDark(DarkType::RestartLevel);
    Sent();
    // A repeated request while already dark must neither lift the transition nor repeat its
    // change: the journal is not drained again before the last check, so a second RestartLevel
    // message would show up there.
    Send::SendMsg(SendType::EnableDark, {MsgValue(DarkType::RestartLevel), MsgValue(true)});
    Step(0.5f);
    EXPECT_TRUE(IsOpen("WorldMaskWindow"));
    Brighten(DarkType::EnterLevel);
    EXPECT_EQ(Sent(), (Names{"ShowLevelInit"}));
}

TEST_F(TransitionTest, ArrivingInTheCityAdvancesTheBuildTutorialOnlyWhileItWaitsForTheCamera) {
    for (const GuideState state : {GuideState::Build_WaitChange, GuideState::Build_ClickToBuild}) {
        // Only the build tutorial reports a step; other guide types answer that they have none.
        DataHooks::Get().guideStep.Swap([state](GuideType type) -> std::optional<GuideState> {
            if (type == GuideType::BuildGuide) return state;
            return std::nullopt;
        });
        RunToDark(DarkType::BattleToCastle);
        Sent();
        Brighten(DarkType::BattleToCastle);
        // The journal adds the message's first value to NextGuide, hence the 1. In the other state
        // the arrival must send nothing at all.
        EXPECT_EQ(Sent(), state == GuideState::Build_WaitChange ? Names{"NextGuide 1"} : Names{});
    }
}

TEST_F(TransitionTest, LeavingThroughTheQuitWindowOverTheContinueWindowEndsOnTheMainScreen) {
    WindowMgr& windows = WindowMgr::Instance();
    windows.OpenWindow("BattleWindow");
    windows.OpenWindow("ContinueWindow");
    windows.OpenWindow<QuitWindow>();
    // The reference is used again after the window has been closed and reopened, so the test
    // relies on closing keeping the same instance alive.
    QuitWindow& quit = *QuitWindow::Instance();
    quit.btnClose->onClick.Invoke();
    EXPECT_FALSE(IsOpen("QuitWindow")) << "stay";
    windows.OpenWindow<QuitWindow>();
    Sent();
    quit.btnBack->onClick.Invoke();
    // The enemies stop within the click itself, as no frame has run yet; ExitBattle follows only
    // at the dark.
    EXPECT_EQ(Sent(), (Names{"StopAllEnemy 1"}));
    // RunToDark is not used here because the button starts the transition by itself. SentCount
    // looks for the message without draining the journal.
    ASSERT_TRUE(StepUntil([this] { return SentCount(SendType::ExitBattle) > 0; }, 2.f));
    EXPECT_EQ(Below(Open()), (Names{"MainWindow"}));
    Brighten(DarkType::ExitLevel);
    EXPECT_EQ(Open(), (Names{"MainWindow"}));
}

TEST_F(TransitionTest, AStateChangeClosesTheScreensButNotTheTransitionOrTheTip) {
    WindowMgr& windows = WindowMgr::Instance();
    windows.OpenWindow("BattleWindow");
    windows.OpenWindow("ContinueWindow");
    windows.OpenWindow("QuitWindow");
    windows.OpenWindow("WorldMaskWindow");
    windows.OpenWindow("QvMsgTipWindow");
    EXPECT_EQ(windows.GetWindow("WorldMaskWindow")->transform().parent()->gameObject()->name(), "SystemPanel");
    EXPECT_EQ(windows.GetWindow("QvMsgTipWindow")->transform().parent()->gameObject()->name(), "TipsPanel");

    GameStateMgr::Instance().SwitchState(GameState::Loading);
    // The list keeps the order of opening: the two survivors come first and LoadingWindow, opened
    // by the state change, comes last.
    EXPECT_EQ(Open(), (Names{"WorldMaskWindow", "QvMsgTipWindow", "LoadingWindow"}));

    // The screens that replace each other share a group; the continue window sits beside the battle.
    windows.OpenWindow("MainWindow");
    // MainWindow takes the place of LoadingWindow without an explicit close, and below WinWindow
    // does the same to BattleWindow.
    EXPECT_EQ(Open(), (Names{"WorldMaskWindow", "QvMsgTipWindow", "MainWindow"}));
    windows.OpenWindow("BattleWindow");
    windows.OpenWindow("ContinueWindow");
    EXPECT_EQ(Open(), (Names{"WorldMaskWindow", "QvMsgTipWindow", "BattleWindow", "ContinueWindow"}));
    windows.OpenWindow("WinWindow");
    EXPECT_FALSE(IsOpen("BattleWindow"));
    // TearDown does not switch the game state back itself, so the case leaves it at None for the
    // next one.
    GameStateMgr::Instance().SwitchState(GameState::None);
}

}  // namespace
