/*
 * Swaps in the empty store first, then starts journaling the WATCHED messages.
 */
#include "EconomyFixture.h"

namespace citytest {

void EconomyTest::SetUp() {
    eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
    bus.Listen(WATCHED);
}

}  // namespace citytest
