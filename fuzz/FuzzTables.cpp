// The five loaded tables: any text loads row by row (bad rows logged and skipped) and the
// playability check names what is missing, without a crash.
#include "FuzzSupport.h"
#include "data/tables/D2TableMgr.h"
#include "data/tables/RefBox.h"
#include "data/tables/RefDataMgr.h"
#include "data/tables/RefFloor.h"
#include "data/tables/RefFormation.h"
#include "data/tables/RefSkill.h"
#include "data/tables/RefUnits.h"

namespace {
template <class K, class T>
void Load(RefCache<K, T>& table, const std::string& text) {
    D2TableMgr::LoadByTable(table, D2TableMgr::LoadTableByText(TableNameOf<T>(), text, 2, 3));
    for (std::size_t i = 0; i < table.size(); ++i) FUZZ_CHECK(table.Find(table.KeyAt(i)) != nullptr);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFreshStore();
    RefDataMgr::ClearAll();
    const std::size_t pick = FuzzPick(data, size, 5);
    const std::string text = FuzzText(data, size);
    switch (pick) {
        case 0: Load(RefBox::cacheMap, text); break;
        case 1: Load(RefFormation::cacheMap, text); break;
        case 2: Load(RefFloor::cacheMap, text); break;
        case 3: Load(RefUnits::cacheMap, text); break;
        default: Load(RefSkill::cacheMap, text); break;
    }
    (void)RefBox::GetRefBox(BoxType::Large);
    FUZZ_CHECK(!RefDataMgr::CheckPlayable().empty());  // four tables are always empty here
    return 0;
}
