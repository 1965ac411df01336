// Fills the boot component's table with the game's managers, each at its place in the order, and makes
// the boot object; the binary and the level world share it.
#pragma once

struct BootTable;

namespace eng {
class Engine;
}

void WireBoot(BootTable& boot);

// Creates the scene's boot object with the wiring in Launch's table; every run mode calls it once its
// platform is up, since the boot opens the loading window at once.
void CreateBootObject(eng::Engine& engine);
