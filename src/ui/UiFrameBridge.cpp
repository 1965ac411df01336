#include "ui/UiFrameBridge.h"

#include "engine/ui/EventSystem.h"
#include "frame/ToolMgr.h"
#include "ui/WindowMgr.h"

void WindowMgrOpener::OpenWindow(std::string_view windowName) { WindowMgr::Instance().OpenWindow(windowName); }
void WindowMgrOpener::CloseWindow(std::string_view windowName) { WindowMgr::Instance().CloseWindow(windowName); }
void WindowMgrOpener::CloseGroupWindow(int group) { WindowMgr::Instance().CloseGroupWindow(group); }

void ConnectUiToFrame() {
    static WindowMgrOpener opener;
    FrameWindows::SetOpener(&opener);
    ToolMgr::Instance().SetUIHitTest([](eng::Vec2 p) { return eng::EventSystem::IsPointerOverUI(p); });
}
