#include "data/tables/RefFloor.h"

void RefFloor::LoadByLine(const TableRow& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    UnlockCost = GetStrictDouble("UnlockCost");
    SecondIncome = GetStrictDouble("SecondIncome");
}

const RefFloor* RefFloor::GetRef(int index) {
    if (const RefFloor* ref = cacheMap.Find(index)) return ref;
    eng::Log::Error(fmt::format("Not found RefFloor by index:{}", index));
    return nullptr;
}
