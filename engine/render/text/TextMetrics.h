// Size of laid-out text.
#pragma once

namespace eng {

struct TextMetrics {
    float width = 0.0f;   // widest line
    float height = 0.0f;  // line count times line height
    int lines = 0;
};

}  // namespace eng
