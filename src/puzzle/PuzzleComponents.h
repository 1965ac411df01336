// Registers the puzzle's components with the prefab registry.
#pragma once

void RegisterPuzzleComponents();
