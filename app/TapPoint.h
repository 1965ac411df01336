// Where a finger's tap lands on what the main camera shows: the built-in player, the state dump and
// the page's hooks tap crates and triggers at these points, so each must pick what it aims at.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Math.h"

class BoxView;
namespace eng {
class BoxCollider;
}

namespace app {

// Inside the screen (origin bottom-left).
bool OnScreen(eng::Vec2 p);
// A screen point (origin bottom-left) where a tap lands on the crate itself, if any.
std::optional<eng::Vec2> TapPoint(const BoxView& box);
// A screen point (origin bottom-left) where a ray of the main camera on `layers` meets `col` first.
std::optional<eng::Vec2> TapPoint(const eng::BoxCollider& col, std::uint32_t layers, float distance, bool triggers);
// The crate a tap aimed at the lid of `box` would meet instead, if any.
const BoxView* InFront(const BoxView& box);

}  // namespace app
