// Fills the boot component's table with the managers this build has, each at its place in the order.
#pragma once

struct BootTable;

namespace app {
// tutorialStandIn: until the tutorial exists, a first level never won plays as the first tutorial
// (loading screen, then the level without the main screen).
void WireBoot(BootTable& boot, bool tutorialStandIn);
}
