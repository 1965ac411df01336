// The scene's trails, bars, labels and flat texts built into world-space interface geometry for a frame.
#pragma once

#include "engine/core/CameraParams.h"
#include "engine/render/scene/DrawList.h"
#include "engine/render/ui_draw/UiDrawList.h"

namespace eng {

// Trails become ribbons facing the camera; bars, labels and flat texts blend over each other, so
// they are added far to near. Everything goes into `out`.
void BuildWorldUi(const CameraParams& camera, const DrawList& scene, UiDrawList& out);

}  // namespace eng
