/*
 * Sets up the root and hands windows to the canvas of their type. Awake drops out for a duplicate
 * and otherwise runs InitCanvas, which caps the frame rate, keeps the object across scene loads
 * and looks up the panels. SortWindow runs InitCanvas again before it picks a canvas, so the
 * lookup does not depend on Awake.
 */
#include "ui/UIRootTwoD.h"

#include "ui/windows/ScreenHooks.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

UIRootTwoD& UIRootTwoD::EnsureRoot() {
    if (UIRootTwoD* root = Existing()) return *root;
    if (!eng::FindObjectOfType<UIRootTwoD>(true)) {
        if (!eng::Prefab::Instantiate(ROOT_PREFAB)) eng::Log::Error("Failed Load_UIPrefab from " + std::string(ROOT_PREFAB));
    }
    return Instance();
}

void UIRootTwoD::Awake() {
    if (CheckDuplicate()) return;
    InitCanvas();
}

void UIRootTwoD::InitCanvas() {
    // With MaxRate at 60, a 120 Hz display is held to 60, a 50 Hz one gets 50, and a rate of 0 or
    // less counts as unknown and gets 60.
    targetFrameRate_ = std::min(MaxRate, displayRefreshRate > 0 ? displayRefreshRate : MaxRate);
    if (const auto& apply = ScreenHooks::Get().applyTargetFrameRate) apply(targetFrameRate_);
    eng::DontDestroyOnLoad(gameObject());
    auto find = [this](eng::Ref<eng::GameObject>& slot, std::string_view name) {
        // A filled slot is kept, so repeat calls look only for panels still missing.
        if (slot) return;
        if (eng::Transform* t = transform().Find(name)) slot = t->gameObject();
    };
    find(normalCanvas, NORMAL_PANEL);
    find(modalCanvas, MODAL_PANEL);
    find(tipCanvas, TIPS_PANEL);
    find(systemCanvas, SYSTEM_PANEL);
}

eng::GameObject* UIRootTwoD::CanvasOf(WindowType winType) const {
    switch (winType) {
        case WindowType::Normal: return normalCanvas.Get();
        case WindowType::Modal: return modalCanvas.Get();
        case WindowType::Tips: return tipCanvas.Get();
        case WindowType::System: return systemCanvas.Get();
    }
    return nullptr;
}

void UIRootTwoD::SortWindow(eng::Transform* winTransform, WindowType winType) {
    InitCanvas();
    if (!winTransform) return;
    if (eng::GameObject* canvas = CanvasOf(winType)) winTransform->SetParent(&canvas->transform(), false);
}
