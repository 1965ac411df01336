// Marks a hand mesh of a soldier so it takes the soldier's colour and death material with the body.
#pragma once

#include "engine/core/Component.h"

class Hand : public eng::Component {
public:
    std::string_view TypeName() const override { return "Hand"; }
};
