// The start every run of the game makes, the binary's and a test world's alike, once the run has
// chosen its shipped data, its save store and its sound driver.
#pragma once

#include <cstdint>

namespace eng {
class Engine;
}

// The run's random sequence (logged, so a run can be repeated) and every component type a prefab
// may name; before the engine is made.
void StartGame(std::uint64_t seed);

// The systems the game's scene needs on every engine, with or without a window: physics. The pointer
// and the interface read the platform's input, so the run modes install those with their platform.
void InstallWorldSystems(eng::Engine& engine);
