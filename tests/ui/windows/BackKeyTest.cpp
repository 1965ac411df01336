// The back action (Esc, the phone's back button) on the screens: the quit window during a level, the
// top dialog closed elsewhere, nothing where the screen offers no way out (the first level, a won
// level counting down to its window, the win window, the transition).
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/platform/BackKey.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/windows/BattleWindow.h"

namespace {

using Names = std::vector<std::string>;

struct BackCase {
    const char* what;
    Names open;
    Names after;
    int level = 2;
    bool won = false;  // the last enemy has fallen: the mask is on until the win window comes
};

class BackKeyTest : public ScreenFixture {
protected:
    void SetUp() override {
        ScreenFixture::SetUp();
        BootLevel();
    }
};

TEST_F(BackKeyTest, OffersTheQuitWindowDuringALevelAndClosesTheTopDialogElsewhere) {
    const BackCase cases[] = {
        {"during a level", {"BattleWindow"}, {"BattleWindow", "QuitWindow"}},
        {"a fallen level", {"BattleWindow", "ContinueWindow"}, {"BattleWindow", "ContinueWindow", "QuitWindow"}},
        {"the quit window open", {"BattleWindow", "QuitWindow"}, {"BattleWindow"}},
        {"a dialog on the main screen", {"MainWindow", "SettingWindow"}, {"MainWindow"}},
        {"the main screen alone", {"MainWindow"}, {"MainWindow"}},
        {"a won level", {"WinWindow"}, {"WinWindow"}},
        {"the transition running", {"BattleWindow", "WorldMaskWindow"}, {"BattleWindow", "WorldMaskWindow"}},
        {"an ad showing", {"BattleWindow", "AdWindow"}, {"BattleWindow", "AdWindow"}},
        {"a tip above the dialog", {"MainWindow", "PauseWindow", "QvMsgTipWindow"}, {"MainWindow", "QvMsgTipWindow"}},
        // The first level hides its home button: its tutorial has no way out.
        {"the first level", {"BattleWindow"}, {"BattleWindow"}, 1},
        {"the first level fallen", {"BattleWindow", "ContinueWindow"}, {"BattleWindow", "ContinueWindow"}, 1},
        {"the count to the win window", {"BattleWindow"}, {"BattleWindow"}, 2, true},
        {"a dialog over the count", {"BattleWindow", "PauseWindow"}, {"BattleWindow"}, 2, true},
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.what);
        WindowMgr& windows = WindowMgr::Instance();
        for (const std::string& name : Open()) windows.CloseWindow(name);
        Step(1.f);
        ASSERT_TRUE(Open().empty());
        LevelInfo& level = *LevelMgr::Instance().levelInfo;
        level.SetCurLevel(c.level);
        level.InitAll();
        for (const std::string& name : c.open) windows.OpenWindow(name);
        if (c.won) BattleWindow::Instance()->PlayWinFX();
        ASSERT_EQ(Open(), c.open);
        eng::BackKey::Press();
        Step(0.5f);
        EXPECT_EQ(Open(), c.after);
    }
}

}  // namespace
