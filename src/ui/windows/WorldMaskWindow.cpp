/*
 * Carries out a screen change behind a dark cover. A caller opens the window and posts EnableDark
 * with the kind; the animation events then call DarkDown, which swaps windows and posts that
 * kind's messages, and later DarkUp, which completes the change and closes the mask. Between the
 * two, an EnableDark with goingDark false starts the brightening. The kind is remembered in type,
 * so it has to arrive before DarkDown runs.
 */
#include "ui/windows/WorldMaskWindow.h"

#include "engine/anim/Animator.h"
#include "frame/boot/BattleMgr.h"
#include "frame/sound/AnimEventMgr.h"
#include "ui/windows/ScreenHooks.h"

namespace {
// Naming windows by string spares this code their headers. MAIN_WINDOW and QUIT_WINDOW repeat
// those classes' CLASS_NAME, so a rename has to be made in both places.
constexpr std::string_view MAIN_WINDOW = "MainWindow";
constexpr std::string_view BATTLE_WINDOW = "BattleWindow";
constexpr std::string_view CONTINUE_WINDOW = "ContinueWindow";
constexpr std::string_view QUIT_WINDOW = "QuitWindow";
constexpr std::string_view WIN_WINDOW = "WinWindow";

// For windows that need not be open when the change runs, such as the continue window when the
// player leaves through the quit dialog.
void CloseIfOpen(std::string_view name) {
    if (WindowMgr::Instance().IsOpen(name)) WindowMgr::Instance().CloseWindow(name);
}
}  // namespace

void WorldMaskWindow::InitCtrl() {
    mask = FindChild("Root/Mask");
    dark = FindCtrl<eng::Animator>("Root/LevelUp");
    animEvent = FindCtrl<AnimEventMgr>("Root/LevelUp");
}

void WorldMaskWindow::OnPreOpen() {
    if (mask) mask->SetActive(true);
}

void WorldMaskWindow::InitMsg() {
    // Subscribed already: the handler keeps its place.
    if (!darkSub_.Listening()) darkSub_ = Subscribe(this, &WorldMaskWindow::EnableDark);
    if (animEvent) {
        animEvent->darkDown.Add(this, &WorldMaskWindow::DarkDown);
        animEvent->darkOver.Add(this, &WorldMaskWindow::DarkUp);
    }
}

void WorldMaskWindow::ClearMsg() {
    darkSub_.Reset();
    if (animEvent) {
        animEvent->darkDown.Remove(this, &WorldMaskWindow::DarkDown);
        animEvent->darkOver.Remove(this, &WorldMaskWindow::DarkUp);
    }
}

void WorldMaskWindow::EnableDark(const msg::EnableDark& m) {
    // Taken from the brightening message as well, so that message decides which branch DarkUp
    // runs.
    type = m.kind;
    // Darkening runs by itself on showing; only the brightening waits for the word.
    if (!m.goingDark && dark) dark->SetTrigger("Disable");
}

void WorldMaskWindow::DarkDown() {
    WindowMgr& windows = WindowMgr::Instance();
    switch (type) {
        case DarkType::EnterLevel:
            // The state is switched before StartBattle is posted, so its handlers run after the
            // request for the battle state.
            BattleMgr::Instance().SwitchState(BattleState::Battle);
            windows.CloseWindow(MAIN_WINDOW);
            Post(msg::StartBattle{});
            Post(msg::CameraToBattle{});
            break;
        case DarkType::ExitLevel:
            BattleMgr::Instance().SwitchState(BattleState::Main);
            windows.CloseWindow(BATTLE_WINDOW);
            windows.OpenWindow(MAIN_WINDOW);
            CloseIfOpen(CONTINUE_WINDOW);
            CloseIfOpen(QUIT_WINDOW);
            Post(msg::ExitBattle{});
            break;
        case DarkType::RestartLevel:
            windows.CloseWindow(BATTLE_WINDOW);
            windows.CloseWindow(CONTINUE_WINDOW);
            Post(msg::RestartLevel{});
            break;
        case DarkType::NextLevel:
            // No state switch here. The battle window is opened in DarkUp, before ShowLevelInit is
            // posted.
            CloseIfOpen(WIN_WINDOW);
            Post(msg::SetNewLevel{});
            break;
        case DarkType::BattleToCastle:
            BattleMgr::Instance().SwitchState(BattleState::Build);
            windows.CloseWindow(WIN_WINDOW);
            windows.CloseWindow(BATTLE_WINDOW);
            Post(msg::BattleToCastle{});
            break;
    }
}

void WorldMaskWindow::DarkUp() {
    switch (type) {
        case DarkType::EnterLevel:
        case DarkType::RestartLevel: Post(msg::ShowLevelInit{}); break;
        case DarkType::ExitLevel: WindowMgr::Instance().OpenWindow(MAIN_WINDOW); break;
        case DarkType::NextLevel:
            WindowMgr::Instance().OpenWindow(BATTLE_WINDOW);
            Post(msg::ShowLevelInit{});
            break;
        case DarkType::BattleToCastle:
            // A trip to the city outside this tutorial step must not move the guide on.
            if (GuideStatus::IsAt(GuideType::BuildGuide, GuideState::Build_WaitChange))
                Post(msg::NextGuide{GuideType::BuildGuide});
            break;
    }
    // Comes last for every kind, after the branch above has posted its messages.
    CloseWindow();
}
