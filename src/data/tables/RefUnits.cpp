#include "data/tables/RefUnits.h"

void RefUnits::LoadByLine(const TableRow& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    UnitsID = GetInt("UnitsID");
    Part = GetString("Part");
}

const RefUnits* RefUnits::GetRef(int id) {
    if (const RefUnits* ref = cacheMap.Find(id)) return ref;
    eng::Log::Error(fmt::format("error RefUnits key:{}", id));
    return nullptr;
}
