// What a component implements to receive animated alpha and colour from clips (UI graphics, renderers).
#pragma once

#include "engine/core/Math.h"

namespace eng {

// A mix-in rather than a Component subclass, so UI graphics and renderers that already derive from
// their own component bases can take it on. The animator finds it on a curve's target object by cast.
class AnimatedColorTarget {
public:
    virtual ~AnimatedColorTarget() = default;
    virtual void SetAnimatedAlpha(float alpha) = 0;
    virtual void SetAnimatedColor(const Vec4& rgba) = 0;
    // The colour the channels a clip leaves alone are taken from.
    virtual Vec4 GetAnimatedColor() const { return Vec4(1.f); }
};

}  // namespace eng
