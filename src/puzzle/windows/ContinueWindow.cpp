/*
 * Offers two ways on after a fall. Revive posts its message and closes the window from the
 * advertisement's callback, so until then the window stays; replay hands over to the screen mask
 * with a restart request.
 */
#include "puzzle/windows/ContinueWindow.h"

#include "data/types/SharedTypes.h"
#include "engine/ui/Button.h"
#include "frame/bus/TypedBus.h"
#include "ui/windows/ScreenHooks.h"
#include "ui/windows/WorldMaskWindow.h"

void ContinueWindow::InitCtrl() {
    btnRevive = FindCtrl<eng::Button>("Root/BG/btnAds");
    btnReplay = FindCtrl<eng::Button>("Root/BG/btnRE");
}

void ContinueWindow::InitMsg() {
    Listen(btnRevive, [this] { OnReviveClick(); });
    Listen(btnReplay, [this] { OnReplayClick(); });
}

void ContinueWindow::ClearMsg() {
    ClearListeners(btnRevive);
    ClearListeners(btnReplay);
}

// Every fall offers the revive again.
void ContinueWindow::OnReviveClick() {
    ScreenHooks::Get().RewardedAd(REVIVE_AD, [] {
        Post(msg::Revive{});
        WindowMgr::Instance().CloseWindow<ContinueWindow>();
    });
}

void ContinueWindow::OnReplayClick() {
    // The mask window is opened first, so it exists when the darkening is requested.
    WindowMgr::Instance().OpenWindow<WorldMaskWindow>();
    Post(msg::EnableDark{DarkType::RestartLevel, true});
}
