// A tappable object in the scene (a collider on the click layer) that raises one callback when clicked.
#pragma once

#include "engine/core/Component.h"
#include "frame/bus/CallbackList.h"

class SceneButton : public eng::Component {
public:
    std::string_view TypeName() const override { return "SceneButton"; }
    void OnPointerClick(const eng::PointerEventData&) override { onClick.Invoke(); }

    ActionList onClick;
};
