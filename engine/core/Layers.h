// Named collision and render layers; names get a number on first use, like a project's layer table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace eng {

class Layers {
public:
    static constexpr int DEFAULT = 0;
    static constexpr int UI = 5;
    // The layer's number, giving unknown names the next free one (up to 31).
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static std::uint32_t Mask(std::string_view name) { return 1u << NameToLayer(name); }
    static constexpr std::uint32_t ALL = 0xFFFFFFFFu;
};

}  // namespace eng
