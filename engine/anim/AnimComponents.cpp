/*
 * Makes the animation components available to prefabs by binding each type to its string name, so
 * it has to run before prefabs naming them load.
 */
#include "engine/anim/AnimComponents.h"

#include "engine/anim/Animator.h"
#include "engine/anim/NavAgent.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/anim/Trail.h"
#include "engine/core/ComponentRegistry.h"

namespace eng {
void RegisterAnimComponents() {
    ComponentRegistry::Register<Animator>("Animator");
    ComponentRegistry::Register<NavAgent>("NavAgent");
    ComponentRegistry::Register<ParticleSystem>("ParticleSystem");
    ComponentRegistry::Register<Trail>("Trail");
}
}  // namespace eng
