/*
 * Surrounds a test with a fifteen-row facility table and the shared wallet, and takes both away
 * again. The base SetUp runs first because the wallet reads its balances from the fresh store.
 */
#include "FactoryFixture.h"

#include <fmt/format.h>

#include "city/CityHooks.h"
#include "city/economy/CurrencyMgr.h"
#include "data/save/LocalSave.h"
#include "data/tables/RefFloor.h"
#include "data/types/GuideStatus.h"
#include "ui/windows/ScreenHooks.h"

namespace citytest {

void FactoryTest::SetUp() {
    EconomyTest::SetUp();
    RefFloor::cacheMap.Clear();
    for (int i = 0; i < 15; ++i) {
        RefFloor row;
        row.Index = i;
        row.UnlockCost = Cost(i);
        row.SecondIncome = Income(i);
        RefFloor::cacheMap.Put(i, row);
    }
    CurrencyMgr::Instance().Init();
}

void FactoryTest::TearDown() {
    CurrencyMgr::Instance().Clear();
    RefFloor::cacheMap.Clear();
    // Hooks outlive a test, and those set here may capture its locals, so they are emptied.
    DataHooks::Get().guideStep.Swap(nullptr);
    ScreenHooks::Get().showTip.Swap(nullptr);
    CityHooks::Get().curLevel.Swap(nullptr);
    CityHooks::Get().isClosest.Swap(nullptr);
    EconomyTest::TearDown();
}

void FactoryTest::StoreBought(int count) {
    for (int i = 0; i < count; ++i) LocalSave::SetString(fmt::format("FACILITY_INFO_{}_UNLOCK_STATE", i), "Unlock");
    // With all 15 bought there is no next facility to offer.
    if (count < 15) LocalSave::SetString(fmt::format("FACILITY_INFO_{}_UNLOCK_STATE", count), "WaitUnlock");
}

}  // namespace citytest
