#include "puzzle/windows/BackKeyRoute.h"

#include "engine/platform/BackKey.h"
#include "puzzle/windows/BattleWindow.h"
#include "ui/WindowMgr.h"
#include "ui/windows/AdWindow.h"
#include "ui/windows/QuitWindow.h"
#include "ui/windows/WorldMaskWindow.h"

void BackKeyRoute::Connect() { eng::BackKey::SetHandler([] { Press(); }); }

void BackKeyRoute::Disconnect() { eng::BackKey::SetHandler(nullptr); }

void BackKeyRoute::Press() {
    WindowMgr& windows = WindowMgr::Instance();
    if (windows.IsOpen(WorldMaskWindow::CLASS_NAME) || AdWindow::Showing()) return;
    // A copy: closing a window edits the open list.
    const std::vector<std::string> open = windows.openList;
    for (auto it = open.rbegin(); it != open.rend(); ++it) {
        BaseWindow* window = windows.GetWindow(*it);
        if (window && window->GetWindowInfo().closeOnEmpty) {
            window->CloseWindow();
            return;
        }
    }
    // The win window replaces the battle window: a won level leaves through its own buttons. The
    // key is the home button's: where that is hidden (the first level) or masked (the count to the
    // win window), the level has no way out.
    if (!windows.IsOpen(BattleWindow::CLASS_NAME)) return;
    if (const BattleWindow* battle = BattleWindow::Instance(); battle && battle->OffersWayOut())
        windows.OpenWindow<QuitWindow>();
}
