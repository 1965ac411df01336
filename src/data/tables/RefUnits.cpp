/*
 * Fills a suffix record from a table row and finds it by id for RefDataMgr::UnitPart.
 */
#include "data/tables/RefUnits.h"

void RefUnits::LoadByLine(const TableRow& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    UnitsID = GetInt("UnitsID");
    Part = GetString("Part");
}

const RefUnits* RefUnits::GetRef(int id) { return cacheMap.FindOrReport(id, "error RefUnits key:{}"); }
