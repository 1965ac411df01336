/*
 * Lists the texts that can be seen on screen and writes the list to a file as JSON. Each text
 * passes a filter on enabled state, content and alpha, then has its rectangle clipped to the
 * screen and turned from a bottom-left to a top-left origin.
 */
#include "app/TextAreas.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectLayout.h"
#include "engine/ui/Text.h"

namespace app {
namespace {

// Values outside 0..1 are clamped first, so each channel fits two digits; 0.5 becomes 127.5,
// rounds to 128 and prints as 80. Alpha is not included.
std::string Hex(const eng::Vec4& c) {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); };
    return fmt::format("#{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b));
}

std::string PathOf(const eng::Transform& t) {
    std::string path = t.gameObject()->name();
    for (const eng::Transform* p = t.parent(); p; p = p->parent()) path = p->gameObject()->name() + "/" + path;
    return path;
}

}  // namespace

eng::Json VisibleTexts(const eng::Scene& scene, eng::Vec2 screen) {
    eng::Json out = eng::Json::array();
    for (const eng::Text* text : scene.FindObjectsOfType<eng::Text>()) {
        if (!text->enabled() || text->text().empty()) continue;
        const float alpha = text->color.a * text->groupAlpha();
        if (alpha < 0.05f) continue;
        const eng::Transform& t = text->gameObject()->transform();
        const eng::Rect r = eng::RectLayout::ScreenRect(t);
        const float x0 = std::max(0.f, r.x), x1 = std::min(screen.x, r.x + r.width);
        const float y0 = std::max(0.f, r.y), y1 = std::min(screen.y, r.y + r.height);
        // A text wholly off screen gets a negative size from the clipping and drops out here too.
        if (x1 - x0 < 1.f || y1 - y0 < 1.f) continue;
        const auto node = eng::RectLayout::Locate(t);
        // Uses the unclipped width, so a text cut by the screen edge keeps its true scale: 200
        // units shown over 300 pixels give 1.5, and an outline of 2 becomes 3 pixels.
        const float pixelsPerUnit = node && node->rect.width > 0.f ? r.width / node->rect.width : 1.f;
        out.push_back({{"path", PathOf(t)},
                       {"text", text->text()},
                       {"box", {x0, screen.y - y1, x1, screen.y - y0}},
                       {"color", Hex(text->color)},
                       {"outline", text->outlineWidth * pixelsPerUnit},
                       {"outlineColor", Hex(text->outlineColor)},
                       {"alpha", alpha}});
    }
    return out;
}

bool WriteTextAreas(const eng::Scene& scene, eng::Vec2 screen, const std::string& file) {
    std::ofstream f(file);
    f << VisibleTexts(scene, screen).dump(1) << '\n';
    // False when the file could not be opened, as the failed stream ignores the write.
    return static_cast<bool>(f);
}

}  // namespace app
