#include "data/tables/RefDataMgr.h"

#include "data/lang/RefLanguage.h"
#include "data/tables/RefBox.h"
#include "data/tables/RefFloor.h"
#include "data/tables/RefFormation.h"
#include "data/tables/RefShop.h"
#include "data/tables/RefSign.h"
#include "data/tables/RefSkill.h"
#include "data/tables/RefTask.h"
#include "data/tables/RefUnits.h"
#include "data/tables/RefWorld.h"
#include "frame/ToolMgr.h"

void RefDataMgr::ProvideUnits() {
    // The frame cannot see the tables; it reads the suffixes through these two calls, live, so
    // a later reload of the units table is seen too.
    ToolMgr::Instance().SetUnitSource([] { return static_cast<int>(RefUnits::cacheMap.size()); },
                                      [](int key) -> std::optional<std::string> {
                                          const RefUnits* ref = RefUnits::GetRef(key);
                                          if (!ref) return std::nullopt;
                                          return ref->Part;
                                      });
}

eng::Routine RefDataMgr::Init() {
    eng::Log::Info(tabletext::INIT_START);
    // Each load ends before the next starts, so the tables fill in this order.
    co_await Co_LoadGeneric(RefSkill::cacheMap);
    co_await Co_LoadGeneric(RefBox::cacheMap);
    co_await Co_LoadGeneric(RefFloor::cacheMap);
    co_await Co_LoadGeneric(RefFormation::cacheMap);
    co_await Co_LoadGeneric(RefUnits::cacheMap);
    ProvideUnits();
    eng::Log::Info(tabletext::INIT_END);
}

void RefDataMgr::InitBasic() {
    LoadGeneric(RefSkill::cacheMap);
    LoadGeneric(RefBox::cacheMap);
    LoadGeneric(RefFloor::cacheMap);
    LoadGeneric(RefFormation::cacheMap);
    LoadGeneric(RefUnits::cacheMap);
    ProvideUnits();
}

void RefDataMgr::ClearAll() {
    RefSkill::cacheMap.Clear();
    RefBox::cacheMap.Clear();
    RefFloor::cacheMap.Clear();
    RefFormation::cacheMap.Clear();
    RefUnits::cacheMap.Clear();
    RefShop::cacheMap.Clear();
    RefSign::cacheMap.Clear();
    RefTask::cacheMap.Clear();
    RefWorld::cacheMap.Clear();
    RefLanguage::cacheMap.Clear();
    pendings = 0;
}
