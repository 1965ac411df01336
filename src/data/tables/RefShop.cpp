/*
 * Fills a shop record from a table row and finds it by item id.
 */
#include "data/tables/RefShop.h"

void RefShop::LoadByLine(const TableRow& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    ItemId = GetInt("ItemId");
    // The leading :: is needed because the member hides the enumeration's name.
    UnLockType = GetEnum<::UnLockType>("UnLockType");
    Param = GetInt("Param");
    Desc = GetString("Desc");
}

const RefShop* RefShop::GetRef(int itemID) { return cacheMap.FindOrReport(itemID, "error RefShop key:{}"); }
