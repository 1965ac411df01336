// Fills the boot component's table with the game's managers, each at its place in the order, and makes
// the boot object; the binary and the level world share it.
#pragma once

struct BootTable;

namespace eng {
class Application;
class Engine;
class Platform;
}

void WireBoot(BootTable& boot);

// Plugs the window framework and the UI toolkit into the layers below: the frame opens and closes
// windows through the window manager, the pointer-over-interface test asks the UI event system, and
// localised texts reach the text widget. `DisconnectUiFromFrame` empties those hooks again.
void ConnectUiToFrame();
void DisconnectUiFromFrame();

// Plugs the window manager into the frame and lets the level open its win and continue
// windows; the binary does this in every run mode.
void ConnectScreens();

// Creates the scene's boot object with the wiring in Launch's table; every run mode calls it once its
// platform is up, since the boot opens the loading window at once.
void CreateBootObject(eng::Engine& engine);

// Lets the boot keep the screen awake and the UI root's frame cap become the run's rate, once the
// platform is up; `DisconnectPlatform` undoes it once the run is over.
void ConnectPlatform(eng::Platform& platform, eng::Application& application);
void DisconnectPlatform();
