// Registers the UI toolkit's components with the prefab registry.
#pragma once

namespace eng {
void RegisterUiComponents();
}
