// The back action (Esc, the phone's back button) on the screens: the quit window during a level, the
// top dialog closed elsewhere, nothing while a won level or the transition holds the screen.
#include <gtest/gtest.h>

#include "ScreenFixture.h"
#include "engine/platform/BackKey.h"

namespace {

using Names = std::vector<std::string>;

struct BackCase {
    const char* what;
    Names open;
    Names after;
};

class BackKeyTest : public ScreenFixture {};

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
    };
    for (const BackCase& c : cases) {
        SCOPED_TRACE(c.what);
        WindowMgr& windows = WindowMgr::Instance();
        for (const std::string& name : Open()) windows.CloseWindow(name);
        Step(1.f);
        ASSERT_TRUE(Open().empty());
        for (const std::string& name : c.open) windows.OpenWindow(name);
        ASSERT_EQ(Open(), c.open);
        eng::BackKey::Press();
        Step(0.5f);
        EXPECT_EQ(Open(), c.after);
    }
}

}  // namespace
