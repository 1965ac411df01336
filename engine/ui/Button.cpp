/*
 * Turns pointer events into a press flag, a scale pop and a click. Down stores the rest scale and
 * shrinks, Up goes back to it, and Click calls the shared hook before this button's own listeners.
 * The event system sends Up before Click, so the button is already unpressed when listeners run.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"

namespace eng {

void Button::Deserialize(const Json& f, PrefabContext&) {
    interactable = json::Get<bool>(f, "interactable", interactable);
    pressedScale = json::Get<float>(f, "pressedScale", pressedScale);
    pressTime = json::Get<float>(f, "pressTime", pressTime);
}

bool Button::IsInteractable() const { return interactable && CanvasGroup::Interactable(transform()); }

void Button::TweenScale(Vec3 to) {
    if (tween_.IsActive()) tween_.Kill(false);
    // Zero or negative time sets the scale at once and leaves no tween running.
    if (pressTime <= 0.f) {
        transform().SetLocalScale(to);
        return;
    }
    tween_ = tween::Scale(transform(), to, pressTime).SetUpdate(true);
}

void Button::OnPointerDown(const PointerEventData&) {
    if (!IsInteractable() || pressed_) return;
    // The rest scale is read when no pop is running, so a pop never becomes the new rest.
    if (!tween_.IsActive()) restScale_ = transform().localScale();
    pressed_ = true;
    if (pressedScale != 1.f) TweenScale(restScale_ * pressedScale);
}

void Button::OnPointerUp(const PointerEventData&) {
    // Interactability is not asked again here: a button switched off while held must still return
    // to its rest scale.
    if (!pressed_) return;
    pressed_ = false;
    if (pressedScale != 1.f) TweenScale(restScale_);
}

void Button::OnPointerClick(const PointerEventData& data) {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    if (onAnyClick) onAnyClick(*this, data);
    onClick.Invoke();
}

void Button::OnDisable() {
    // Hidden mid-press: come back at rest, not shrunk.
    if (!pressed_) return;
    pressed_ = false;
    if (tween_.IsActive()) tween_.Kill(false);
    transform().SetLocalScale(restScale_);
}

}  // namespace eng
