// A ray: an origin and a unit direction, as cameras and ray casts use it.
#pragma once

#include "engine/core/Math.h"

namespace eng {

struct Ray {
    Vec3 origin{0.f};
    Vec3 direction{0.f, 0.f, 1.f};
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace eng
