// Where a control of an open window is on screen, for scripted taps ("MainWindow", "Root/Bottom/btnStart").
#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Math.h"

// The centre of the control in window pixels with the origin top-left (what input scripts use);
// none when the window is not open or the control is missing or hidden.
std::optional<eng::Vec2> UiControlCentre(std::string_view windowName, std::string_view controlPath);
