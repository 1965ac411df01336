// Fills the boot component's table with the game's managers, each at its place in the order, and makes
// the boot object; the binary and the level world share it.
#pragma once

struct BootTable;

namespace eng {
class Engine;
}

void WireBoot(BootTable& boot);

// Makes the window manager the frame's window opener and lets the level open its win and continue
// windows; the binary does this in every run mode.
void ConnectScreens();

// Creates the scene's boot object with the wiring in Launch's table; every run mode calls it once its
// platform is up, since the boot opens the loading window at once.
void CreateBootObject(eng::Engine& engine);
