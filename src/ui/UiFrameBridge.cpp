/*
 * Each call goes straight to the WindowMgr singleton, so frame code can drive windows through
 * IWindowOpener alone.
 */
#include "ui/UiFrameBridge.h"

#include "ui/WindowMgr.h"

void WindowMgrOpener::OpenWindow(std::string_view windowName) { WindowMgr::Instance().OpenWindow(windowName); }
void WindowMgrOpener::CloseWindow(std::string_view windowName) { WindowMgr::Instance().CloseWindow(windowName); }
void WindowMgrOpener::CloseGroupWindow(int group) { WindowMgr::Instance().CloseGroupWindow(group); }
