/*
 * Prepares the singleton managers for a test and strips them again afterwards. Tests write table
 * text into the scratch resources, load it into the static table caches, and then boot the
 * managers, which build their item, day and task lists from it. Tables and any saved values must
 * therefore be in place before Boot. The caches and lists outlive a test object, so TearDown
 * empties them.
 */
#include "ProgressFixture.h"

#include <memory>

#include "city/economy/CurrencyMgr.h"
#include "city/shop/ShopMgr.h"
#include "city/sign/SignMgr.h"
#include "city/tasks/TaskMgr.h"
#include "data/tables/BaseRefDataMgr.h"
#include "data/tables/RefShop.h"
#include "data/tables/RefSign.h"
#include "data/tables/RefTask.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Resources.h"

namespace citytest {

void ProgressTest::SetUp() {
    eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
    eng::Log::SetSilenced(true);
    // The lambda reads today at each call, so a test can move the date while the managers run. It
    // captures this fixture, which is why TearDown has to remove it.
    SignMgr::SetClock([this] { return today; });
    bus.Listen({SendType::TaskComplete, SendType::TaskValueChange, SendType::TryUnLockItem,
                SendType::UnLockItemSuccess, SendType::UseItemChange, SendType::SignDayChange, SendType::GoldChange});
}

void ProgressTest::TearDown() {
    // The managers let go first, while the tables and lists they work on are still filled.
    Shutdown();
    SignMgr::SetClock({});
    RefShop::cacheMap.Clear();
    RefSign::cacheMap.Clear();
    RefTask::cacheMap.Clear();
    ShopMgr::Instance().itemInfoList.clear();
    SignMgr::Instance().signInfoList.clear();
    TaskMgr::Instance().taskInfoList.clear();
    eng::Log::SetSilenced(false);
}

void ProgressTest::Write(const std::string& name, const std::string& fields, const std::vector<std::string>& rows) {
    // The text starts with a title line and the tab-separated field names; data rows begin on the
    // third line.
    std::string text = "test table\n" + fields + "\n";
    for (const std::string& row : rows) text += row + "\n";
    resources.Write("refdata/" + name + ".txt", text);
}

void ProgressTest::LoadTables(const std::vector<std::string>& shopRows, const std::vector<std::string>& signRows,
                              const std::vector<std::string>& taskRows) {
    Write("shop", "ItemId\tUnLockType\tParam\tDesc", shopRows);
    Write("sign", "Day\tRewardType\tRewardNum", signRows);
    Write("task", "TaskId\tTaskType\tCondition", taskRows);
    // Without this a second load in the same test could get the cached text of the earlier table.
    eng::Resources::ClearCache();
    BaseRefDataMgr::LoadGeneric(RefShop::cacheMap);
    BaseRefDataMgr::LoadGeneric(RefSign::cacheMap);
    BaseRefDataMgr::LoadGeneric(RefTask::cacheMap);
}

void ProgressTest::Boot() {
    CurrencyMgr::Instance().Init();
    ShopMgr::Instance().Init();
    TaskMgr::Instance().Init();
    SignMgr::Instance().Init();
}

// Runs in the reverse order of Boot, so the wallet goes last, after the managers started on top of
// it.
void ProgressTest::Shutdown() {
    SignMgr::Instance().Clear();
    TaskMgr::Instance().Clear();
    ShopMgr::Instance().Clear();
    CurrencyMgr::Instance().Clear();
}

std::chrono::local_days ProgressTest::Date(int year, unsigned month, unsigned day) {
    return std::chrono::local_days(std::chrono::year(year) / static_cast<int>(month) / static_cast<int>(day));
}

}  // namespace citytest
