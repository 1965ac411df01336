// The economy fixture plus a small facility table (facility i costs (i + 1) x 10 and earns i + 2
// per second) and a wallet and tutorial hooks put back after every test.
#pragma once

#include "EconomyFixture.h"

namespace citytest {

class FactoryTest : public EconomyTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static double Cost(int i) { return (i + 1) * 10.0; }
    static double Income(int i) { return i + 2.0; }
    // Stores facilities 0 .. count-1 as bought and the next one as on sale, as a later run finds them.
    static void StoreBought(int count);
};

}  // namespace citytest
