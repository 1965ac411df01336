// Registers the data module's scene components with the prefab registry.
#pragma once

void RegisterDataComponents();
