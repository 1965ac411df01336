/*
 * Holds the installed pointer function and the extra display sizes, with defaults that act as a
 * single display.
 */
#include "engine/ui/Display.h"

#include "engine/core/Input.h"

namespace eng {
namespace {
std::function<Vec3(Vec2)>& Relative() {
    static std::function<Vec3(Vec2)> fn;
    return fn;
}
std::vector<Vec2>& ExtraSizes() {
    static std::vector<Vec2> sizes;
    return sizes;
}
}  // namespace

// Zero, also the result with no function installed, makes the hit tester use the event position.
Vec3 Display::RelativeMouseAt(Vec2 position) { return Relative() ? Relative()(position) : Vec3(0.f); }
const std::vector<Vec2>& Display::Extra() { return ExtraSizes(); }
Vec2 Display::Size(int index) {
    // Index 1 is the first extra entry; 0, negative and too large indices give the screen size.
    if (index <= 0 || index > static_cast<int>(ExtraSizes().size())) return Input::screenSize();
    return ExtraSizes()[static_cast<size_t>(index - 1)];
}
void Display::SetRelativeMouse(std::function<Vec3(Vec2)> fn) { Relative() = std::move(fn); }
void Display::SetExtra(std::vector<Vec2> sizes) { ExtraSizes() = std::move(sizes); }

}  // namespace eng
