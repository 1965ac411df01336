/*
 * Lets the player leave the level or dismiss the question. Leaving posts StopAllEnemy, opens the
 * mask and names ExitLevel as the change to make; the return to the main state happens later, in
 * WorldMaskWindow::DarkDown.
 */
#include "ui/windows/QuitWindow.h"

#include "data/types/SharedTypes.h"
#include "engine/ui/Button.h"
#include "frame/bus/TypedBus.h"
#include "ui/windows/WorldMaskWindow.h"

void QuitWindow::InitCtrl() {
    btnBack = FindCtrl<eng::Button>("Root/BG/btnBack");
    btnClose = FindCtrl<eng::Button>("Root/BG/btnClose");
}

void QuitWindow::InitMsg() {
    Listen(btnBack, [this] { OnBackClick(); });
    Listen(btnClose, [this] { OnCloseClick(); });
}

void QuitWindow::ClearMsg() {
    ClearListeners(btnBack);
    ClearListeners(btnClose);
}

// The transition closes this window while the screen is dark.
void QuitWindow::OnBackClick() {
    Post(msg::StopAllEnemy{true});
    // Opened before the post, because the mask is what listens for EnableDark.
    WindowMgr::Instance().OpenWindow<WorldMaskWindow>();
    Post(msg::EnableDark{DarkType::ExitLevel, true});
}
