// Marks a component as a receiver of interface pointer events. The event system sends a hit to the
// nearest object, from the graphic upwards, that carries one; every component there gets the hooks.
#pragma once

#include "engine/core/Component.h"

namespace eng {

class PointerTarget {
public:
    virtual ~PointerTarget() = default;
};

// For prefabs: makes its object a pointer receiver, so game components on it get the hooks.
class EventTrigger : public Component, public PointerTarget {
public:
    std::string_view TypeName() const override { return "EventTrigger"; }
};

}  // namespace eng
