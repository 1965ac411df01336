/*
 * Takes a window through creation, opening and closing. EnsureCreated sets up the controls once;
 * DoOpen and DoClose, guarded by hasOpen, call the hooks in a fixed order and start the animation
 * chosen in WindowInfo. The end of that animation, through Record, leads to OnOpen or OnClose, and
 * OnClose gives up the mask and hides the object. Each new animation stops the one before it, so
 * an open cut short by a close does not report its end.
 */
#include "ui/BaseWindow.h"

#include "data/assets/LocalAssetMgr.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "frame/sound/SoundMgr.h"
#include "frame/sound/Sounds.h"
#include "ui/MaskItemView.h"
#include "ui/WindowMgr.h"

void BaseWindow::Awake() { EnsureCreated(); }

void BaseWindow::EnsureCreated() {
    if (created_) return;
    // Set before the hooks run, so a call back into this method from InitCtrl returns at once
    // instead of creating everything twice.
    created_ = true;
    AddClose();
    InitCtrl();
    // Looked up after InitCtrl, so canvasGroup is still unset while that hook runs.
    canvasGroup = gameObject()->GetComponent<eng::CanvasGroup>();
    if (!canvasGroup) canvasGroup = gameObject()->AddComponent<eng::CanvasGroup>();
}

WindowInfo& BaseWindow::GetWindowInfo() {
    if (!m_windowInfo) m_windowInfo = gameObject()->GetComponent<WindowInfo>();
    // A window without settings behaves as a new settings component would.
    if (!m_windowInfo) m_windowInfo = gameObject()->AddComponent<WindowInfo>();
    return *m_windowInfo;
}

void BaseWindow::AddClose() {
    // An emptyClose that still exists keeps a repeated call from adding a second button.
    if (!GetWindowInfo().closeOnEmpty || emptyClose) return;
    auto asset = LocalAssetMgr::Instance().Load_UIPrefab("WindowClose");
    eng::Scene* scene = gameObject()->scene();
    if (!asset || !scene) return;
    eng::GameObject* go = eng::Prefab::Instantiate(*scene, *asset, &transform());
    if (!go) return;
    go->SetLayer(gameObject()->layer());
    go->SetName("EmptyClose");
    go->transform().SetAsFirstSibling();  // behind all of the window's content
    emptyClose = go;
    auto* button = go->GetComponent<eng::Button>();
    if (!button) {
        eng::Log::Error("WindowClose has no Button");
        return;
    }
    button->onClick.RemoveAllListeners();
    // The listener holds a Ref instead of this, so a click that outlives the window finds null and
    // does nothing.
    eng::Ref<BaseWindow> self(this);
    button->onClick.AddListener([self] {
        if (BaseWindow* w = self.Get()) w->CloseWindow();
    });
}

eng::GameObject* BaseWindow::FindChild(std::string_view path) const {
    eng::Transform* t = transform().Find(path);
    if (!t) LogMissing(path);
    return t ? t->gameObject() : nullptr;
}

void BaseWindow::LogMissing(std::string_view path) const {
    eng::Log::ErrorF("{}: control {} is missing", ClassName(), path);
}

void BaseWindow::Listen(eng::Button* button, std::function<void()> fn) {
    if (button) button->onClick.AddListener(std::move(fn), this);
}

void BaseWindow::ClearListeners(eng::Button* button) {
    if (button) button->onClick.RemoveListeners(this);
}

void BaseWindow::CloseWindow() { WindowMgr::Instance().CloseWindow(ClassName()); }

void BaseWindow::OnClose() {
    if (mask) {
        // ClearData hides the mask and marks it free on the shared view itself; dropping the
        // pointer alone would leave it shown and in use.
        mask->ClearData();
        mask.reset();
    }
    gameObject()->SetActive(false);
}

void BaseWindow::DoOpen() {
    if (hasOpen) return;
    hasOpen = true;
    // The reset comes before OnPreOpen, so whatever that hook sets on the window's own transform
    // is not overwritten by it. The messages are bound before the object is shown and the
    // animation starts.
    ResetWindow();
    OnPreOpen();
    if (SoundMgr* sound = SoundMgr::Existing()) sound->PlaySound(Sounds::WINDOW_OPEN);
    InitMsg();
    gameObject()->SetActive(true);
    PlayOpenAnim();
    AddMask();
}

void BaseWindow::DoClose(bool needPlay) {
    if (!hasOpen) return;
    // Cleared when the close begins, not when it ends: a second DoClose during the animation
    // returns at once, while a DoOpen is accepted and turns the window round.
    hasOpen = false;
    // Runs before the animation, so what InitMsg bound no longer answers while the window is still
    // visible and closing.
    ClearMsg();
    OnPreClose();
    if (needPlay) {
        PlayCloseAnim();
    } else {
        // A running open tween must not report OnOpen for a window that is already closed.
        StopTweens();
        OnClose();
    }
}

void BaseWindow::ResetWindow() {
    WindowInfo& info = GetWindowInfo();
    // Undoes what the last close left behind. A window closed by Scale ends at scale 0 and one
    // closed by Alpha at alpha 0; opened again with another animation type, it would stay
    // invisible.
    transform().SetLocalPosition(info.openAnimType == OpenAnimType::Position ? info.openPos : eng::Vec3(0.f));
    transform().SetLocalScale(eng::Vec3(1.f));
    if (canvasGroup) canvasGroup->alpha = 1.f;
}

void BaseWindow::StopTweens() {
    // Stopped where they are; their completions do not run.
    if (tweener.IsActive()) tweener.Kill(false);
    tweener = eng::Tween();
    // The alpha half of ScaleAndAlpha goes too, or it would keep fading against the next animation.
    if (alphaTweener_.IsActive()) alphaTweener_.Kill(false);
    alphaTweener_ = eng::Tween();
}

// Reads and writes through a Ref, so the tween may outlive the canvas group: the getter then gives
// 0 and the setter does nothing. It is not stored here; the caller must keep it in tweener or
// alphaTweener_ for StopTweens to reach it.
eng::Tween BaseWindow::AlphaTo(float alpha, float duration) {
    eng::Ref<eng::CanvasGroup> group(canvasGroup);
    return eng::tween::To([group] { return group ? group->alpha : 0.f; },
                          [group](float a) {
                              if (eng::CanvasGroup* g = group.Get()) g->alpha = a;
                          },
                          alpha, duration)
        .SetTarget(canvasGroup)
        .SetUpdate(true);
}

// Calling through a pointer to a virtual method still dispatches virtually, so
// &BaseWindow::OnClose runs the concrete window's override. The caller must have stopped the
// previous tween, because tweener is simply overwritten here.
void BaseWindow::Record(eng::Tween t, void (BaseWindow::*done)()) {
    eng::Ref<BaseWindow> self(this);
    tweener = t;
    tweener.SetUpdate(true).OnComplete([self, done] {
        BaseWindow* w = self.Get();
        if (!w) return;
        // Cleared first: the hook may start the next animation.
        w->tweener = eng::Tween();
        (w->*done)();
    });
}

void BaseWindow::PlayOpenAnim() {
    StopTweens();
    WindowInfo& info = GetWindowInfo();
    const float time = info.animTime;
    eng::Transform& tr = transform();
    switch (info.openAnimType) {
        case OpenAnimType::None:
            // Without an animation the hook runs inside DoOpen, before AddMask; with one it runs
            // when the tween completes, after the mask is in place.
            OnOpen();
            break;
        case OpenAnimType::Position:
            // Replaces the openPos that ResetWindow has just set: the slide runs from defaultPos
            // to openPos, and closing goes the opposite way.
            tr.SetLocalPosition(info.defaultPos);
            Record(eng::tween::LocalMove(tr, info.openPos, time), &BaseWindow::OnOpen);
            break;
        case OpenAnimType::Scale:
            tr.SetLocalScale(eng::Vec3(0.f));
            Record(eng::tween::Scale(tr, eng::Vec3(1.f), time), &BaseWindow::OnOpen);
            break;
        case OpenAnimType::Alpha:
            if (canvasGroup) canvasGroup->alpha = 0.f;
            Record(AlphaTo(1.f, time), &BaseWindow::OnOpen);
            break;
        case OpenAnimType::ScaleAndAlpha:
            if (canvasGroup) canvasGroup->alpha = 0.f;
            tr.SetLocalScale(eng::Vec3(0.f));
            Record(eng::tween::Scale(tr, eng::Vec3(1.f), time), &BaseWindow::OnOpen);
            // Only the scale half is recorded, so OnOpen runs once and not once per tween. Both
            // halves take the same time, so the alpha needs no hook of its own.
            alphaTweener_ = AlphaTo(1.f, time);
            break;
        case OpenAnimType::Custom:
            OnOpen();
            eng::Log::Error("未实现");
            break;
    }
}

void BaseWindow::PlayCloseAnim() {
    StopTweens();
    WindowInfo& info = GetWindowInfo();
    const float time = info.animTime;
    eng::Transform& tr = transform();
    switch (info.closeAnimType) {
        case OpenAnimType::None:
            OnClose();
            break;
        case OpenAnimType::Position:
            // The closing slide starts at openPos even if the opening one was still under way; the
            // scale and alpha cases go on from their present values.
            tr.SetLocalPosition(info.openPos);
            Record(eng::tween::LocalMove(tr, info.defaultPos, time), &BaseWindow::OnClose);
            break;
        case OpenAnimType::Scale:
            Record(eng::tween::Scale(tr, eng::Vec3(0.f), time), &BaseWindow::OnClose);
            break;
        case OpenAnimType::Alpha:
            Record(AlphaTo(0.f, time), &BaseWindow::OnClose);
            break;
        case OpenAnimType::ScaleAndAlpha:
            Record(eng::tween::Scale(tr, eng::Vec3(0.f), time), &BaseWindow::OnClose);
            alphaTweener_ = AlphaTo(0.f, time);
            break;
        case OpenAnimType::Custom:
            OnClose();
            eng::Log::Error("未实现");
            break;
    }
}

void BaseWindow::AddMask() {
    if (!GetWindowInfo().mask) return;
    // A window opened again during its close animation still holds its old mask, because OnClose
    // never ran. That mask is freed before another is requested.
    if (mask) mask->ClearData();
    mask = WindowMgr::Instance().GetMaskView(&transform());
}
