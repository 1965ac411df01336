// Registers the core engine's components with the prefab registry.
#pragma once

namespace eng {
void RegisterCoreComponents();
}
