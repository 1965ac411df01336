// A billboard: labels and bars turn with the main camera so they always face the viewer.
#pragma once

#include "engine/core/Component.h"

class LookAtCamera : public eng::Component {
public:
    std::string_view TypeName() const override { return "LookAtCamera"; }
    void LateUpdate() override;
};
