// Every component type a prefab may name, engine's and game's, registered in one call.
#pragma once

// Safe to call any number of times; only the first call registers.
void RegisterGameComponents();
