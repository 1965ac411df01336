// How a group of particles is drawn; each distinct style is one draw call.
#pragma once

#include "engine/render/RenderHandle.h"

namespace eng {

struct ParticleStyle {
    TextureId texture;  // none: the built-in soft round dot
    bool additive = false;

    bool operator==(const ParticleStyle&) const = default;
};

}  // namespace eng
