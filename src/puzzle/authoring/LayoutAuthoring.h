// The `--author-layouts` run: builds the authoring pile and writes the layout library beside the game's data.
#pragma once

#include <string>

// Instantiates "Prop/GMBoxPile" from `resourcesRoot` and writes `resourcesRoot`/Refjson/BoxPileData.txt.
// The caller registers the component types first (the prefab names the game's). Returns the process
// exit code: 0 when the library was written.
int RunLayoutAuthoring(const std::string& resourcesRoot);
