// Base of every window: the open/close protocol with its hooks, the animations on unscaled time,
// the dimming mask and the outside-tap close button. Concrete windows override the hooks only.
#pragma once

#include <memory>
#include <string_view>

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Tween.h"
#include "ui/WindowInfo.h"

namespace eng {
class Button;
class CanvasGroup;
}  // namespace eng
class MaskItemView;

class BaseWindow : public eng::Component {
public:
    // The window's name: its class name ("MainWindow").
    virtual std::string_view ClassName() const { return TypeName(); }

    // Creation hook: outside-tap button, controls, alpha group. Runs once, also when the window
    // manager makes a window whose prefab root was authored hidden.
    void Awake() override;
    void EnsureCreated();

    // The hooks, in slot order; all empty unless said.
    virtual void InitCtrl() {}
    virtual void DestroyUI() {}  // not called by the frame
    virtual void OnPreOpen() {}
    virtual void OnOpen() {}     // the open animation finished
    virtual void OnPreClose() {}
    virtual void OnClose();      // releases the mask and hides the object; overrides call it
    virtual void InitMsg() {}
    virtual void ClearMsg() {}
    virtual void InitBtn() {}
    virtual void CloseWindow();  // asks the manager to close this window by name

    void DoOpen();
    void DoClose(bool needPlay);

    bool hasOpen = false;
    eng::Ref<eng::GameObject> emptyClose;
    std::shared_ptr<MaskItemView> mask;
    eng::Tween tweener;  // the running open or close tween, if any
    eng::CanvasGroup* canvasGroup = nullptr;

    WindowInfo& GetWindowInfo();

    // A control below the window's object by slash path; null, with an error, when it is missing.
    eng::GameObject* FindChild(std::string_view path) const;
    template <class T>
    T* FindCtrl(std::string_view path) const {
        eng::GameObject* go = FindChild(path);
        T* c = go ? go->GetComponent<T>() : nullptr;
        if (go && !c) LogMissing(path);
        return c;
    }
    // Button listeners owned by this window, removed together by ClearListeners.
    void Listen(eng::Button* button, std::function<void()> fn);
    void ClearListeners(eng::Button* button);

protected:
    WindowInfo* m_windowInfo = nullptr;

private:
    void LogMissing(std::string_view path) const;
    void AddClose();
    void ResetWindow();
    void PlayOpenAnim();
    void PlayCloseAnim();
    void AddMask();
    void StopTweens();
    eng::Tween AlphaTo(float alpha, float duration);
    // Records `t` as the window's tween; its completion clears it and runs `done`.
    void Record(eng::Tween t, void (BaseWindow::*done)());

    bool created_ = false;
    eng::Tween alphaTweener_;  // the unrecorded alpha half of ScaleAndAlpha
};
