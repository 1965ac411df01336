/*
 * Fills a record from its row; the cache is keyed by Index, so a lookup by size has to scan it.
 */
#include "data/tables/RefBox.h"

void RefBox::LoadByLine(const TableRow& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    // The one strict column: an unknown name rejects the row, while unreadable numbers become 0.
    BoxType = GetStrictEnum<::BoxType>("BoxType");
    Count = GetInt("Count");
    Length = GetInt("Length");
}

const RefBox* RefBox::GetRefBox(::BoxType _boxType) {
    for (const RefBox& box : cacheMap)
        if (box.BoxType == _boxType) return &box;
    return nullptr;
}
