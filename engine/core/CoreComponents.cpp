/*
 * Registers Camera under the name by which the component registry finds it.
 */
#include "engine/core/CoreComponents.h"

#include "engine/core/Camera.h"
#include "engine/core/ComponentRegistry.h"

namespace eng {
void RegisterCoreComponents() { ComponentRegistry::Register<Camera>("Camera"); }
}  // namespace eng
