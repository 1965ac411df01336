/*
 * Opening goes through GetWindow, which makes a window on first request, hidden and parented under
 * its canvas, and caches it by name in allList. OpenWindow then closes the window's group, records
 * the name in openList and starts DoOpen; CloseWindow takes the name out and starts DoClose. A
 * closed window stays cached for the next opening, and masks are pooled in maskItemViewList.
 */
#include "ui/WindowMgr.h"

#include <algorithm>

#include <fmt/format.h>

#include "data/assets/LocalAssetMgr.h"
#include "frame/boot/DataFault.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "ui/UIRootTwoD.h"

namespace {
const std::string WINDOW_PREFIX = "Win_";
}

void WindowMgr::Clear() {
    allList.clear();
    openList.clear();
    maskItemViewList.clear();
}

BaseWindow* WindowMgr::GetWindow(std::string_view name) {
    if (auto it = allList.find(name); it != allList.end()) return it->second.Get();
    BaseWindow* window = MakeWindow(name);
    // A failure is cached as well: the null entry stops a second attempt, and a second fault
    // report, until Clear.
    allList.emplace(std::string(name), eng::Ref<BaseWindow>(window));
    return window;
}

BaseWindow* WindowMgr::MakeWindow(std::string_view name) {
    eng::Scene* scene = eng::Scene::Current();
    if (!scene) return nullptr;
    // A screen the game asks for and cannot show leaves the player without a way on: damaged data.
    auto asset = LocalAssetMgr::Instance().Load_UI(name);
    if (!asset) {
        DataFault::Report(fmt::format("无法获得窗口{}资源！", name));
        return nullptr;
    }
    eng::GameObject* go = eng::Prefab::Instantiate(*scene, *asset, nullptr);
    if (!go) {
        DataFault::Report(fmt::format("无法获得窗口{}资源！", name));
        return nullptr;
    }
    go->SetName(WINDOW_PREFIX + std::string(name));
    // GetWindow can be called without opening, so a new window starts hidden.
    go->SetActive(false);
    auto* window = go->GetComponent<BaseWindow>();
    if (!window) {
        DataFault::Report("预制上没有挂对应的脚本:" + std::string(name));
        return nullptr;
    }
    // A prefab authored hidden never woke; its controls must be known before the first opening.
    window->EnsureCreated();
    UIRootTwoD::EnsureRoot().SortWindow(&go->transform(), window->GetWindowInfo().windowType);
    return window;
}

void WindowMgr::OpenWindow(std::string_view name) {
    BaseWindow* window = GetWindow(name);
    if (!window) {
        eng::Log::Error("open window fail window is null " + std::string(name));
        return;
    }
    // An open window is left as it is, so its name does not enter openList twice.
    if (window->hasOpen) return;
    const int group = window->GetWindowInfo().group;
    // This comes before the name enters openList, or the window would be among those its own group
    // closes.
    if (group != 0) CloseGroupWindow(group);
    openList.emplace_back(name);
    // The last sibling draws on top, so the newest window covers the others on its canvas.
    window->transform().SetAsLastSibling();
    window->DoOpen();
}

void WindowMgr::CloseWindow(std::string_view winName) {
    BaseWindow* window = GetWindow(winName);
    if (!window) {
        eng::Log::Error("open window fail window is null " + std::string(winName));
        return;
    }
    if (!window->hasOpen) return;
    // The name leaves the list before DoClose, so IsOpen is already false while the window closes.
    if (auto it = std::find(openList.begin(), openList.end(), winName); it != openList.end()) openList.erase(it);
    window->DoClose(true);
}

void WindowMgr::CloseGroupWindow(int group) {
    // A copy, because closing a window can erase its name from openList during the loop.
    const std::vector<std::string> open = openList;
    for (const std::string& name : open) {
        auto it = allList.find(name);
        BaseWindow* window = it == allList.end() ? nullptr : it->second.Get();
        if (window && window->GetWindowInfo().group == group) window->CloseWindow();
    }
}

std::shared_ptr<MaskItemView> WindowMgr::GetMaskView(eng::Transform* winTR) {
    // A mask is reused when its state is None and its object still exists; otherwise a new one
    // joins the pool.
    std::shared_ptr<MaskItemView> view;
    for (auto& m : maskItemViewList)
        if (m->State == UIMaskState::None && m->ItemGO) {
            view = m;
            break;
        }
    if (!view) {
        auto asset = LocalAssetMgr::Instance().Load_UIPrefab("WindowMask");
        eng::Scene* scene = eng::Scene::Current();
        if (!asset || !scene) return nullptr;
        eng::GameObject* go = eng::Prefab::Instantiate(*scene, *asset, nullptr);
        if (!go) return nullptr;
        view = std::make_shared<MaskItemView>(go);
        maskItemViewList.push_back(view);
    }
    view->SetData(winTR);
    return view;
}

int WindowMgr::GetOpenCountWithoutGuide() const {
    const int count = static_cast<int>(openList.size());
    // Three open names with the guide among them give 2.
    return IsOpen(GUIDE_WINDOW) ? count - 1 : count;
}

bool WindowMgr::IsOpen(std::string_view name) const {
    return std::find(openList.begin(), openList.end(), name) != openList.end();
}
