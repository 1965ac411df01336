/*
 * Fills a world record from a table row and finds it by index, logging a miss.
 */
#include "data/tables/RefWorld.h"

void RefWorld::LoadByLine(const TableRow& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    Name = GetString("Name");
}

const RefWorld* RefWorld::GetRef(int worldID) { return cacheMap.FindOrReport(worldID, "error RefWorld key:{}"); }
