/*
 * Maps layer names to numbers 0 to 31 through one shared table. Looking up an unknown name claims
 * a slot, so its number depends on the order in which names are first asked for.
 */
#include "engine/core/Layers.h"

#include <array>

namespace eng {
namespace {
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n{};
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    if (name.empty()) return DEFAULT;  // unnamed built-in slots are not a name
    auto& names = Names();
    for (int i = 0; i < 32; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    // New names start at 8, then 9; slot 3 stays unnamed.
    for (int i = 8; i < 32; ++i) {
        if (names[static_cast<size_t>(i)].empty()) {
            names[static_cast<size_t>(i)] = std::string(name);
            return i;
        }
    }
    // With 8 to 31 taken, further names share layer 0.
    return DEFAULT;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= 32) return {};
    return Names()[static_cast<size_t>(layer)];
}

}  // namespace eng
