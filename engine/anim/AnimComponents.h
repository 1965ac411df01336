// Registers the animation module's components with the prefab registry.
#pragma once

namespace eng {
// "Animator", "NavAgent", "ParticleSystem", "Trail".
void RegisterAnimComponents();
}  // namespace eng
