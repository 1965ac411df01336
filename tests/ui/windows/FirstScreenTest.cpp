// The first screen of a run over the real windows: a first start keeps the loading screen and plays
// the first level a second later; a later start shows the main screen in the frame the managers start.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "data/types/GuideStatus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "frame/boot/BattleMgr.h"
#include "frame/boot/GameStateMgr.h"
#include "frame/boot/Launch.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/play/GameMgr.h"
#include "puzzle/view/GameViewMgr.h"

namespace {

using Names = std::vector<std::string>;

class FirstScreenTest : public ScreenFixture {
protected:
    void TearDown() override {
        Launch::Boot() = BootTable();
        DataHooks::Get().guideStep.Swap(nullptr);
        GameStateMgr::Instance().curState = GameState::None;
        GameViewMgr::Instance().Shutdown();
        GameMgr::Instance().Clear();
        LevelMgr::Instance().Clear();
        ScreenFixture::TearDown();
    }
    // The boot object over the level managers, as the binary wires it.
    void StartBoot(bool firstStart) {
        BootTable& boot = Launch::Boot();
        boot = BootTable();
        boot[BootStep::BattleMgr] = [] { BattleMgr::Instance(); };
        boot[BootStep::LevelMgr] = [] { LevelMgr::Instance().Init(); };
        boot[BootStep::GameMgr] = [] { GameMgr::Instance().Init(); };
        boot[BootStep::GameViewMgr] = [] { GameViewMgr::Instance().Init(); };
        boot.isNormalGuide = [firstStart] { return firstStart; };
        DataHooks::Get().guideStep.Swap([firstStart](GuideType type) -> std::optional<GuideState> {
            if (firstStart && type == GuideType::NormalGuide) return GuideState::Normal_WaitInit;
            return std::nullopt;
        });
        boot.battleToBuild = [] { BattleMgr::Instance().SwitchState(BattleState::Build); };
        boot.battleToBattle = [] { BattleMgr::Instance().SwitchState(BattleState::Battle); };
        world->engine().scene().CreateGameObject("Launch")->AddComponent<Launch>();
    }
    void StepToEnterGame() {
        ASSERT_TRUE(StepUntil([this] { return SentCount(SendType::EnterGame) > 0; }, 2.f));
    }
};

TEST_F(FirstScreenTest, ALaterStartShowsTheMainScreenInTheFrameTheManagersStart) {
    BattleMgr::Instance().SwitchState(BattleState::Main);
    StartBoot(false);
    EXPECT_EQ(Open(), (Names{"LoadingWindow"})) << "from the boot object's creation";
    StepToEnterGame();
    EXPECT_EQ(Open(), (Names{"MainWindow"}));
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Build);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::None);
    Step(2.f);
    EXPECT_EQ(SentCount(SendType::ShowLevelInit), 0);
}

TEST_F(FirstScreenTest, AFirstStartPlaysTheFirstLevelASecondLaterWithoutTheMainScreen) {
    StartBoot(true);
    StepToEnterGame();
    EXPECT_EQ(Open(), (Names{"LoadingWindow"}));
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
    Step(0.9f);
    EXPECT_TRUE(IsOpen("LoadingWindow"));
    EXPECT_EQ(SentCount(SendType::ShowLevelInit), 0);
    Step(0.2f);
    EXPECT_FALSE(IsOpen("LoadingWindow"));
    EXPECT_EQ(BattleMgr::Instance().state, BattleState::Battle);
    EXPECT_EQ(SentCount(SendType::ShowLevelInit), 1);
    // The level comes in and its screen opens with it; the main screen never shows.
    EXPECT_TRUE(StepUntil([this] { return IsOpen("BattleWindow"); }, 10.f));
    EXPECT_FALSE(IsOpen("MainWindow"));
}

}  // namespace
