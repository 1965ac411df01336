// The boot: creation steps, the client routine, the step order, both first-screen paths and saving.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FrameFixture.h"
#include "TempResources.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "frame/CoDelegator.h"
#include "engine/core/Resources.h"
#include "frame/boot/Launch.h"
#include "frame/boot/LoadSceneMgr.h"
#include "frame/sound/SoundMgr.h"

namespace {

using frametest::Journal;

// FillBoot must run before Boot, because adding the component already starts the launch. Boot
// events go to `journal`, while the per-frame ticks go to `ticks` so that they do not drown the
// boot order.
class LaunchTest : public frametest::FrameTest {
protected:
    // Every slot and hook writes its name; the table loader takes `tableFrames` frames.
    void FillBoot(bool tutorial, int tableFrames = 2) {
        BootTable& boot = Launch::Boot();
        for (int i = 0; i < BOOT_STEP_COUNT; ++i) {
            const auto step = static_cast<BootStep>(i);
            boot[step] = [this, step] { journal.push_back(EnumToString(step)); };
        }
        // The captures of a coroutine lambda live in the lambda object, not in the coroutine, so
        // the stored loader must outlive the routine. With `tableFrames` 0 it never suspends and
        // writes both notes in one go.
        boot.loadTables = [this, tableFrames]() -> eng::Routine {
            journal.push_back("tables begin");
            for (int f = 0; f < tableFrames; ++f) co_await eng::NextFrame{};
            journal.push_back("tables end");
        };
        // Selects the path after the boot steps: true for the first start, false for a later one.
        boot.isNormalGuide = [tutorial] { return tutorial; };
        boot.battleToBuild = [this] { journal.push_back("battle Build"); };
        boot.battleToBattle = [this] { journal.push_back("battle Battle"); };
        boot.tickFactory = [this] { ticks.push_back("factory"); };
        boot.tickGameView = [this] { ticks.push_back("gameview"); };
        boot.tickLevel = [this] { ticks.push_back("level"); };
        Listen(SendType::EnterGame, "EnterGame");
        Listen(SendType::ShowLevelInit, "ShowLevelInit");
        Listen(SendType::SaveGame, "SaveGame");
    }
    Launch* Boot() {
        eng::GameObject* go = engine.scene().CreateGameObject("Launch");
        return go->AddComponent<Launch>();
    }
    // The manager steps in table order, as the fake slots name them.
    static Journal ManagerSteps() {
        Journal j;
        for (int i = 0; i < BOOT_STEP_COUNT; ++i) {
            const auto step = static_cast<BootStep>(i);
            // The steps from here on are listed apart, since on a first start the switch to
            // Loading puts its window notes between the managers and the views.
            if (step == BootStep::TutorialLoading) break;
            j.push_back(EnumToString(step));
        }
        return j;
    }
    static Journal ViewSteps() { return {"GameViewMgr", "FactoryViewMgr", "CameraMgr"}; }
    static Journal Concat(std::initializer_list<Journal> parts) {
        Journal out;
        for (const Journal& p : parts) out.insert(out.end(), p.begin(), p.end());
        return out;
    }

    Journal ticks;
};

// No frame is stepped, so all that is checked here happens while the component is being added.
TEST_F(LaunchTest, CreationLogsOpensTheLoadingWindowAndEquipsTheBootObject) {
    FillBoot(false);
    Launch* launch = Boot();
    const auto& entries = log.Entries();
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[0].text, " Launch Awake Begin......");
    EXPECT_EQ(entries[1].text, " QvFrameWork Version:0.2.7");
    EXPECT_EQ(entries[0].level, eng::LogLevel::Info);
    EXPECT_EQ(Take(), (Journal{"open LoadingWindow"}));
    eng::GameObject* go = launch->gameObject();
    EXPECT_EQ(CoDelegator::Existing(), go->GetComponent<CoDelegator>());
    EXPECT_EQ(SoundMgr::Existing(), go->GetComponent<SoundMgr>());
}

TEST_F(LaunchTest, LaterStartShowsTheMainScreenInTheFrameOfInitLogic) {
    FillBoot(false);
    Boot();
    Take();
    Step();  // first frame: the client routine starts the table load
    EXPECT_EQ(Take(), (Journal{"tables begin"}));
    Journal frame;
    // The limit of ten frames makes a stalled boot fail instead of looping forever. The loop ends
    // at the first frame that notes anything besides "tables end", so steps spread over several
    // frames would leave `frame` incomplete.
    for (int f = 0; f < 10 && frame.empty(); ++f) {
        Step();
        for (const std::string& e : Take())
            if (e != "tables end") frame.push_back(e);
    }
    // Every step, EnterGame and the first screen land in one frame, after the tables.
    EXPECT_EQ(frame, Concat({ManagerSteps(),
                             ViewSteps(),
                             {"msg EnterGame", "battle Build", "open MainWindow", "close LoadingWindow"}}));
    // The main screen opens without a state switch, hence no group closings in the journal above.
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::None);
    Step(120);
    EXPECT_TRUE(Take().empty());  // EnterGame once per run
}

// The loader needs three frames, and the first manager step may not be noted before its end.
TEST_F(LaunchTest, InitLogicWaitsForTheWholeTableLoad) {
    FillBoot(false, 3);
    Boot();
    Take();
    Step(10);
    const Journal j = Take();
    ASSERT_GE(j.size(), 3u);
    EXPECT_EQ(j[0], "tables begin");
    EXPECT_EQ(j[1], "tables end");
    EXPECT_EQ(j[2], "LanguageMgr");
}

TEST_F(LaunchTest, FirstStartShowsTheFirstLevelOneSecondLater) {
    FillBoot(true, 0);
    Boot();
    Take();
    Step();  // the tables answer at once: InitLogic runs in the first frame
    EXPECT_EQ(Take(), Concat({{"tables begin", "tables end"},
                              ManagerSteps(),
                              {"group 0", "group 1", "group 2", "group 3", "group 4", "open LoadingWindow"},
                              ViewSteps(),
                              {"msg EnterGame"}}));
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Loading);
    // One second is 60 frames here. 58 frames give about 0.97 s and the next 4 bring it to about
    // 1.03 s, so the test does not depend on the exact frame.
    Step(58);  // a little under a second of game time
    EXPECT_TRUE(Take().empty());
    Step(4);
    EXPECT_EQ(Take(), (Journal{"close LoadingWindow", "battle Battle", "msg ShowLevelInit"}));
    Step(120);
    EXPECT_TRUE(Take().empty());
}

TEST_F(LaunchTest, DelayedStartWaitsScaledGameTime) {
    FillBoot(true, 0);
    Boot();
    // At half scale a frame adds 1/120 s of game time. The 61 frames give about 0.5 s of the
    // delay, 50 more reach about 0.92 s and another 20 about 1.08 s. Counted in unscaled time, the
    // first level would have shown much earlier.
    eng::Time::SetTimeScale(0.5f);
    Step(61);
    Take();
    Step(50);
    EXPECT_TRUE(Take().empty());
    Step(20);
    EXPECT_EQ(Take(), (Journal{"close LoadingWindow", "battle Battle", "msg ShowLevelInit"}));
    // The time scale is static, so the test puts it back itself.
    eng::Time::SetTimeScale(1.f);
}

// With no boot slots filled, the launch must still send EnterGame and change from the loading
// window to the main one.
TEST_F(LaunchTest, EmptySlotsAreSkippedQuietly) {
    Launch::Boot() = BootTable{};
    Listen(SendType::EnterGame, "EnterGame");
    Boot();
    Take();
    Step(3);
    EXPECT_EQ(Take(), (Journal{"msg EnterGame", "open MainWindow", "close LoadingWindow"}));
    EXPECT_EQ(log.CountLevel(eng::LogLevel::Error), 0);
    EXPECT_NE(engine.scene().Find("Pool"), nullptr);  // the frame fills its own pool step
}

// The tables take five frames and two are stepped, so the ticks must not wait for the boot to
// finish.
TEST_F(LaunchTest, MainLoopTicksFactoryGameViewLevelFromTheFirstFrame) {
    FillBoot(false, 5);
    Boot();
    Step(2);
    EXPECT_EQ(ticks, (Journal{"factory", "gameview", "level", "factory", "gameview", "level"}));
}

TEST_F(LaunchTest, LosingFocusSavesEachTimeRegainingDoesNot) {
    FillBoot(false);
    Boot();
    // Lets the boot finish, so that the Take below clears its notes and leaves the saves alone.
    Step(4);
    Take();
    engine.InjectFocus(false);
    // A repeated loss of focus is not filtered out: it saves again. Quitting saves as well.
    engine.InjectFocus(false);
    engine.InjectFocus(true);
    EXPECT_EQ(Take(), (Journal{"msg SaveGame", "msg SaveGame"}));
    engine.InjectQuit();
    EXPECT_EQ(Take(), (Journal{"msg SaveGame"}));
}

// The second object logs a warning in place of the launch lines. One EnterGame and one "level"
// tick after a frame show that a single launch is running.
TEST_F(LaunchTest, SecondBootObjectRemovesItselfWithoutBootingAgain) {
    FillBoot(false, 0);
    Boot();
    Take();
    Boot();
    EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "has instance destory Launch"));
    EXPECT_EQ(log.Count(" Launch Awake Begin......"), 1);
    Step();
    const Journal j = Take();
    EXPECT_EQ(std::count(j.begin(), j.end(), "msg EnterGame"), 1);
    EXPECT_EQ(std::count(ticks.begin(), ticks.end(), "level"), 1);
}

TEST_F(LaunchTest, BootObjectAndItsHostsSurviveASceneChange) {
    const TempResources root("launch");
    // The scene file has to exist before LoadScene asks for it; its object "Fresh" later proves
    // that the new scene was built.
    root.Write("Scene/Next.scene.json", R"({"objects": [{"name": "Fresh"}]})");

    FillBoot(false, 0);
    // References rather than raw pointers, because `other` is destroyed by the scene change and
    // Alive must still be answerable afterwards.
    eng::Ref<eng::GameObject> boot(Boot()->gameObject());
    eng::Ref<eng::GameObject> other(engine.scene().CreateGameObject("Level"));
    Step();
    LoadSceneMgr::Instance().LoadScene("Scene/Next", GameState::Main, false);
    Step(3);
    EXPECT_TRUE(boot.Alive());
    EXPECT_FALSE(other.Alive());
    EXPECT_NE(engine.scene().Find("Fresh"), nullptr);
    EXPECT_EQ(GameStateMgr::Instance().curState, GameState::Main);
    // The delegator must be the one on the surviving boot object, not a replacement made for the
    // new scene.
    EXPECT_EQ(CoDelegator::Existing(), boot->GetComponent<CoDelegator>());
}

}  // namespace
