// The two tutorials: their steps and hand-over, the stored keys, the restart rules of an interrupted
// guide, and the guide window's opening and closing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BusRecorder.h"
#include "city/guide/GuideMgr.h"
#include "data/save/LocalSave.h"
#include "data/types/GuideStatus.h"
#include "engine/core/PrefStore.h"
#include "frame/bus/Send.h"
#include "frame/FrameHooks.h"

namespace {

using GS = GuideState;
// Messages carry guides and steps as plain numbers, so the expected entries are built from these.
constexpr int NORMAL = static_cast<int>(GuideType::NormalGuide);
constexpr int BUILD = static_cast<int>(GuideType::BuildGuide);

// Journals window calls as "open X" / "close X".
struct RecordingOpener {
    std::vector<std::string> calls;
};

// Tests the shared guide manager, because the status hook goes through its static Running. The
// window hooks are replaced by a journal, so no real window is needed, and the bus recorder keeps
// the step and hand-over messages in order.
class GuideTest : public ::testing::Test {
protected:
    void SetUp() override {
        eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
        FrameHooks& frame = FrameHooks::Get();
        frame.openWindow.Swap([this](std::string_view name) { opener.calls.push_back("open " + std::string(name)); });
        frame.closeWindow.Swap([this](std::string_view name) { opener.calls.push_back("close " + std::string(name)); });
        DataHooks::Get().guideStep.Swap(&GuideMgr::Running);  // as the game's wiring does
        bus.Listen({SendType::SetGuide, SendType::UseGuide});
    }
    void TearDown() override {
        // The manager goes quiet before its hooks are emptied. The window hooks capture this
        // fixture and must not stay behind.
        GuideMgr::Instance().Clear();
        DataHooks::Get().guideStep.Swap(nullptr);
        FrameHooks::Get().openWindow.Swap(nullptr);
        FrameHooks::Get().closeWindow.Swap(nullptr);
    }
    // A start of the game: the manager rebuilt from the store.
    GuideMgr& Start() {
        // Clear first, so the shared manager does not keep anything of the earlier start; Init
        // then reads the steps from the store. A test that wants a certain save writes it before
        // calling this.
        GuideMgr::Instance().Clear();
        GuideMgr::Instance().Init();
        return GuideMgr::Instance();
    }
    static void Next(GuideType type) { Send::SendMsg(SendType::NextGuide, {MsgValue(type)}); }
    // Builds the journal entry expected when a guide enters a step; Use does the same for a guide
    // being taken into use.
    static Heard Set(int guide, GS step) { return {SendType::SetGuide, {guide, static_cast<int>(step)}}; }
    static Heard Use(int guide) { return {SendType::UseGuide, {guide}}; }

    RecordingOpener opener;
    BusRecorder bus;
    std::vector<Heard>& heard = bus.heard;
};

TEST_F(GuideTest, AFreshInstallRunsBothGuidesFromTheirFirstStepsAndOpensTheWindowOnEnterGame) {
    GuideMgr& mgr = Start();
    EXPECT_TRUE(mgr.CheckIsGuide(GuideType::NormalGuide));
    EXPECT_TRUE(mgr.CheckIsGuide(GuideType::BuildGuide));
    EXPECT_EQ(mgr.GetState(GuideType::NormalGuide), GS::Normal_WaitInit);
    EXPECT_EQ(mgr.GetState(GuideType::BuildGuide), GS::Build_ClickToBuild);
    EXPECT_TRUE(GuideStatus::IsAt(GuideType::NormalGuide, GS::Normal_WaitInit));

    // Entering the game announces the current step of both unfinished guides, normal guide first,
    // but opens their common window just once.
    Send::SendMsg(SendType::EnterGame, {});
    EXPECT_EQ(heard, (std::vector<Heard>{Set(NORMAL, GS::Normal_WaitInit), Set(BUILD, GS::Build_ClickToBuild)}));
    EXPECT_EQ(opener.calls, (std::vector<std::string>{"open GuideWindow"}));
}

// Three steps end the normal guide and four more end the build guide. The hand-over happens inside
// the third message.
TEST_F(GuideTest, TheWholeTutorialStepsThroughBothGuidesAndHandsOverOnce) {
    GuideMgr& mgr = Start();
    Next(GuideType::NormalGuide);  // the first formation comes near
    EXPECT_EQ(opener.calls, (std::vector<std::string>{"open GuideWindow"}));
    Next(GuideType::NormalGuide);  // the tap
    Next(GuideType::NormalGuide);  // the win window has opened
    EXPECT_FALSE(mgr.CheckIsGuide(GuideType::NormalGuide));
    EXPECT_FALSE(GuideStatus::IsGuide(GuideType::NormalGuide));
    EXPECT_FALSE(mgr.GetInfo(GuideType::NormalGuide)->GuideInUse());
    EXPECT_TRUE(mgr.GetInfo(GuideType::BuildGuide)->GuideInUse());
    // The build guide is taken into use and announces its step before the normal guide announces
    // its finish. A listener therefore hears of the new guide while the old one is still closing,
    // and the window stays open across the change.
    EXPECT_EQ(heard, (std::vector<Heard>{Set(NORMAL, GS::Normal_TipClick), Set(NORMAL, GS::Normal_WaitFinish),
                                         Use(BUILD), Set(BUILD, GS::Build_ClickToBuild),
                                         Set(NORMAL, GS::Normal_Finish)}));

    heard.clear();
    // Four steps lead from Build_ClickToBuild to Build_Finish; the window closes with the last
    // one.
    for (int i = 0; i < 4; ++i) Next(GuideType::BuildGuide);
    EXPECT_EQ(heard, (std::vector<Heard>{Set(BUILD, GS::Build_WaitChange), Set(BUILD, GS::Build_ClickUnlock),
                                         Set(BUILD, GS::Build_ClickBack), Set(BUILD, GS::Build_Finish)}));
    EXPECT_FALSE(mgr.CheckIsGuide(GuideType::BuildGuide));
    EXPECT_EQ(opener.calls, (std::vector<std::string>{"open GuideWindow", "close GuideWindow"}));
}

TEST_F(GuideTest, SendersMayNameTheGuideByItsNumber) {
    GuideMgr& mgr = Start();
    // The number stands for the same guide as the enum value that Next sends.
    Send::SendMsg(SendType::NextGuide, {MsgValue(BUILD)});
    Send::SendMsg(SendType::UseGuide, {MsgValue(BUILD)});
    // One NextGuide moved the step once; UseGuide marks the guide as in use and leaves its step
    // alone.
    EXPECT_EQ(mgr.GetState(GuideType::BuildGuide), GS::Build_WaitChange);
    EXPECT_EQ(mgr.GetState(GuideType::NormalGuide), GS::Normal_WaitInit);
    EXPECT_TRUE(mgr.GetInfo(GuideType::BuildGuide)->GuideInUse());
}

TEST_F(GuideTest, EveryChangeIsStoredAtOnceUnderTheGuidesKeys) {
    Start();
    // The first steps are already stored by Init, as names and not numbers, so renaming a step
    // would orphan existing saves.
    EXPECT_EQ(LocalSave::GetString("Guide_NormalGuide_CUR_GUIDE", ""), "Normal_WaitInit");
    EXPECT_EQ(LocalSave::GetString("Guide_BuildGuide_CUR_GUIDE", ""), "Build_ClickToBuild");
    for (int i = 0; i < 3; ++i) Next(GuideType::NormalGuide);
    const auto& store = eng::PrefStore::Current();
    EXPECT_EQ(store.GetString("Guide_NormalGuide_CUR_GUIDE"), "Normal_Finish");
    // Finishing writes three things for the normal guide, its step and both flags, and the
    // hand-over sets the in-use flag of the other.
    EXPECT_EQ(store.GetInt("Guide_NormalGuide_IS_GUIDE"), 0);
    EXPECT_EQ(store.GetInt("Guide_NormalGuide_GUIDE_IN_USE"), 0);
    EXPECT_EQ(store.GetInt("Guide_BuildGuide_GUIDE_IN_USE"), 1);
}

// By Build_ClickBack the purchase step is behind the player, so a restart counts the guide as
// done. Earlier steps point at things on screen that a new start does not bring back, so they fall
// back to the first step of their guide.
TEST_F(GuideTest, AnInterruptedGuideRestartsFromItsFirstStepUnlessItReachedTheBackButton) {
    struct Case {
        const char* what;
        GuideType type;
        const char* stored;
        // The step wanted after the restart, followed by whether the guide still runs.
        GS expected;
        bool stillRuns;
    };
    const Case cases[] = {
        {"quit while the hand points at a crate", GuideType::NormalGuide, "Normal_TipClick", GS::Normal_WaitInit, true},
        {"quit before the win window", GuideType::NormalGuide, "Normal_WaitFinish", GS::Normal_WaitInit, true},
        {"normal guide done", GuideType::NormalGuide, "Normal_Finish", GS::Normal_Finish, false},
        {"quit while the hand points at the unlock", GuideType::BuildGuide, "Build_ClickUnlock", GS::Build_ClickToBuild, true},
        {"quit on the way to the city", GuideType::BuildGuide, "Build_WaitChange", GS::Build_ClickToBuild, true},
        {"quit while the hand points at back", GuideType::BuildGuide, "Build_ClickBack", GS::Build_Finish, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
        // For the build guide this gives "Guide_BuildGuide_CUR_GUIDE".
        const std::string key = std::string("Guide_") + EnumToString(c.type) + "_CUR_GUIDE";
        LocalSave::SetString(key, c.stored);
        GuideMgr& mgr = Start();
        EXPECT_EQ(mgr.GetState(c.type), c.expected);
        EXPECT_EQ(mgr.CheckIsGuide(c.type), c.stillRuns);
        EXPECT_EQ(LocalSave::GetString(key, ""), EnumToString(c.expected)) << "the step is written back";
        // A restart never resumes mid-way: the first NextGuide leads to the second step.
        if (c.stillRuns) {
            Next(c.type);
            // The steps of a guide are consecutive numbers, so the second is the first plus one.
            // Inserting a step between them changes what this expects.
            EXPECT_EQ(mgr.GetState(c.type), static_cast<GS>(static_cast<int>(c.expected) + 1));
        }
    }
}

TEST_F(GuideTest, AFinishedGuideStaysQuietOnEnterGameButStillCountsANextGuide) {
    LocalSave::SetString("Guide_NormalGuide_CUR_GUIDE", "Normal_Finish");
    LocalSave::SetString("Guide_BuildGuide_CUR_GUIDE", "Build_Finish");
    GuideMgr& mgr = Start();
    Send::SendMsg(SendType::EnterGame, {});
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(opener.calls.empty());
    // Senders guard themselves; the manager does not.
    Next(GuideType::BuildGuide);
    // The step is simply counted up, one past Build_Finish, and is compared as a number for that
    // reason. Nothing holds it at the end, so a sender has to ask whether the guide is running
    // before it sends.
    EXPECT_EQ(static_cast<int>(mgr.GetState(GuideType::BuildGuide)), 9);
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(GuideTest, ResetEndsEveryGuideAndAClearedManagerHearsNothing) {
    GuideMgr& mgr = Start();
    // Reset ends both guides while the manager is still listening, unlike Clear below, which takes
    // it off the bus.
    mgr.Reset();
    EXPECT_FALSE(mgr.CheckIsGuide(GuideType::NormalGuide));
    EXPECT_FALSE(mgr.CheckIsGuide(GuideType::BuildGuide));
    mgr.Clear();
    EXPECT_FALSE(GuideStatus::IsGuide(GuideType::NormalGuide)) << "no manager, no tutorial";
    Next(GuideType::NormalGuide);
    // The step reads as the first one again after Clear. Had the message been heard, it would
    // stand at Normal_TipClick.
    EXPECT_EQ(mgr.GetState(GuideType::NormalGuide), GS::Normal_WaitInit);
}

}  // namespace
