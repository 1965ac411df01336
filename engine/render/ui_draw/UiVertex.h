// Vertex of the UI shader, shared by screen UI, world-space UI, text and trails.
#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <algorithm>
#include <cstdint>

namespace eng {

enum class UiShapeMode : int { Image = 0, RoundedRect = 1, Glyph = 2 };

struct UiVertex {
    glm::vec3 position{0.0f};
    glm::vec2 uv{0.0f};              // texture uv; glyph atlas pixels for glyphs
    std::uint32_t color = 0;          // RGBA8, red in the lowest byte
    std::uint32_t color2 = 0;         // outline colour
    glm::vec2 local{0.0f};            // position relative to the shape's centre, shape units
    glm::vec4 shape{0.0f};            // half width, half height, corner radius, unused
    glm::vec4 params{0.0f};           // mode, textured, outline width (glyphs: distance units), softness
    glm::vec4 fill{0.0f};             // method, amount, origin, clockwise
};

inline std::uint32_t PackColor(glm::vec4 c) {
    const auto channel = [](float v) {
        return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
    };
    return channel(c.r) | (channel(c.g) << 8) | (channel(c.b) << 16) | (channel(c.a) << 24);
}

}  // namespace eng
