/*
 * Fills a formation record from a table row; its quiet lookup lets CheckPlayable collect missing
 * rows into one message.
 */
#include "data/tables/RefFormation.h"

void RefFormation::LoadByLine(const TableRow& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    NormalCount = GetInt("NormalCount");
    BossCount = GetInt("BossCount");
    SiegeCount = GetInt("SiegeCount");
}

const RefFormation* RefFormation::GetRefFormation(int index) { return cacheMap.Find(index); }
