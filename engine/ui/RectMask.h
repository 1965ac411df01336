// Clips the graphics below it to its own rectangle, for drawing and for the pointer alike.
// Screen canvases only; on world canvases it has no effect.
#pragma once

#include "engine/core/Component.h"

namespace eng {

class RectMask : public Component {
public:
    std::string_view TypeName() const override { return "RectMask"; }
};

}  // namespace eng
