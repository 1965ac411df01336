// The texts a picture shows, with where they are and how they are coloured, so a contrast check can
// measure each over the pixels it really covers.
#pragma once

#include <string>

#include "engine/core/JsonFwd.h"
#include "engine/core/Math.h"

namespace eng {
class Scene;
}

namespace app {

// Every drawn, non-empty text of the scene that reaches the screen: its path from its root object,
// the string, its box in pixels (origin top-left, as in the picture), fill and outline colours as
// #RRGGBB, the outline's width in pixels and the alpha it is drawn with.
eng::Json VisibleTexts(const eng::Scene& scene, eng::Vec2 screen);
bool WriteTextAreas(const eng::Scene& scene, eng::Vec2 screen, const std::string& file);

}  // namespace app
