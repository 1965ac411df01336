// The rig's two small enumerations: the corners of an allowed area and an area's label.
#pragma once

namespace Quorrel::QvCamera {

// Corner lists are always in this order.
enum class Four_Angle : int { rightBot = 0, leftBot = 1, leftTop = 2, rightTop = 3 };
constexpr int CORNER_COUNT = 4;

// A label only; the rig never reads it.
enum class AreaType : int { None = 0, MiniAreaView = 1, MaxAreaView = 2 };

}  // namespace Quorrel::QvCamera
