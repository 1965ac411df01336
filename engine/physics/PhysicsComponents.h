// Registers the physics components with the prefab registry.
#pragma once

namespace eng {
void RegisterPhysicsComponents();
}
