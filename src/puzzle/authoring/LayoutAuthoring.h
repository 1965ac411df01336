// The `--author-layouts` run: builds the authoring pile and writes the layout library beside the game's data.
#pragma once

#include <string>

// Instantiates "Prop/GMBoxPile" from `resourcesRoot` and writes `resourcesRoot`/Refjson/BoxPileData.txt.
// Returns the process exit code: 0 when the library was written.
int RunLayoutAuthoring(const std::string& resourcesRoot);
