/*
 * Finds the control below its open window and turns its layout rectangle into one point.
 */
#include "ui/UiControlLocator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/RectLayout.h"
#include "ui/WindowMgr.h"

std::optional<eng::Vec2> UiControlCentre(std::string_view windowName, std::string_view controlPath) {
    WindowMgr& mgr = WindowMgr::Instance();
    // Asked first because GetWindow would make a window that does not exist yet.
    if (!mgr.IsOpen(windowName)) return std::nullopt;
    BaseWindow* window = mgr.GetWindow(windowName);
    if (!window) return std::nullopt;
    eng::Transform* t = controlPath.empty() ? &window->transform() : window->transform().Find(controlPath);
    if (!t || !t->gameObject()->activeInHierarchy()) return std::nullopt;
    const eng::Rect r = eng::RectLayout::ScreenRect(*t);
    if (r.width <= 0.f && r.height <= 0.f) return std::nullopt;
    const eng::Vec2 c = r.Center();
    // The rectangle counts y from the bottom: on a screen 1000 high, 300 becomes 700.
    return eng::Vec2(c.x, eng::Input::screenSize().y - c.y);
}
