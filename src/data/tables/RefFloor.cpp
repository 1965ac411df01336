/*
 * Fills a floor record from a table row, reading both amounts as strict doubles, and looks records
 * up by index.
 */
#include "data/tables/RefFloor.h"

void RefFloor::LoadByLine(const TableRow& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    UnlockCost = GetStrictDouble("UnlockCost");
    SecondIncome = GetStrictDouble("SecondIncome");
}

const RefFloor* RefFloor::GetRef(int index) { return cacheMap.FindOrReport(index, "Not found RefFloor by index:{}"); }
