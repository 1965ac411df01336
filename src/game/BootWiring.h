// Fills the boot component's table with the managers this build has, each at its place in the order.
#pragma once

struct BootTable;

namespace app {
void WireBoot(BootTable& boot);
}
