// Registers the window framework's components (and the UI toolkit's) with the prefab registry.
#pragma once

void RegisterUiWindowComponents();
