#include "ui/UiFrameBridge.h"

#include "data/lang/LangProxy.h"
#include "engine/core/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "frame/ToolMgr.h"
#include "ui/WindowMgr.h"

void WindowMgrOpener::OpenWindow(std::string_view windowName) { WindowMgr::Instance().OpenWindow(windowName); }
void WindowMgrOpener::CloseWindow(std::string_view windowName) { WindowMgr::Instance().CloseWindow(windowName); }
void WindowMgrOpener::CloseGroupWindow(int group) { WindowMgr::Instance().CloseGroupWindow(group); }

void ConnectUiToFrame() {
    static WindowMgrOpener opener;
    FrameWindows::SetOpener(&opener);
    ToolMgr::Instance().SetUIHitTest([](eng::Vec2 p) { return eng::EventSystem::IsPointerOverUI(p); });
    LangTextAccess access;
    access.has = [](const eng::GameObject& go) { return go.GetComponent<eng::Text>() != nullptr; };
    access.get = [](const eng::GameObject& go) {
        const eng::Text* t = go.GetComponent<eng::Text>();
        return t ? t->text() : std::string();
    };
    access.set = [](eng::GameObject& go, std::string_view text) {
        if (eng::Text* t = go.GetComponent<eng::Text>()) t->SetText(std::string(text));
    };
    LangProxy::SetTextAccess(std::move(access));
}
