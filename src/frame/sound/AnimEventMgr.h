// Relays the events an animation clip raises to whoever subscribed, so clips carry no game logic.
#pragma once

#include "engine/core/Component.h"
#include "frame/bus/CallbackList.h"

class AnimEventMgr : public eng::Component {
public:
    std::string_view TypeName() const override { return "AnimEventMgr"; }
    void OnAnimationEvent(std::string_view function) override;

    void DrinkFinish() { drinkFinish.Invoke(); }
    void HandRecycle() { handFinish.Invoke(); }
    void DarkDown() { darkDown.Invoke(); }
    void DarkOver() { darkOver.Invoke(); }
    void CreateArrow() { createArrow.Invoke(); }
    void AnimAtk() { animAtk.Invoke(); }
    // The bubble's clip ends by hiding its object.
    void BubbleFinish();

    // Subscribers add and remove themselves directly.
    ActionList drinkFinish, handFinish, darkDown, darkOver, createArrow, animAtk;
};
