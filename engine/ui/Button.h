// A button: click is a press and a release on it; a short scale pop shows the press.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Tween.h"
#include "engine/ui/PointerTarget.h"
#include "engine/ui/UiEvent.h"

namespace eng {

class Button : public Component, public PointerTarget {
public:
    std::string_view TypeName() const override { return "Button"; }
    void Deserialize(const Json& fields, PrefabContext& ctx) override;
    void OnDisable() override;
    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;

    bool interactable = true;
    float pressedScale = 0.92f;  // of the resting scale; 1 turns the pop off
    float pressTime = 0.08f;     // unscaled seconds, each way

    UiEvent onClick;
    // Heard before any button's own listeners: what every button shares, such as its click sound
    // and the burst at the finger (the event carries where it was).
    static inline std::function<void(Button&, const PointerEventData&)> onAnyClick;

    // Interactable here and in every alpha group above.
    bool IsInteractable() const;
    bool pressed() const { return pressed_; }

private:
    void TweenScale(Vec3 to);
    Vec3 restScale_{1.f};
    bool pressed_ = false;
    Tween tween_;
};

}  // namespace eng
