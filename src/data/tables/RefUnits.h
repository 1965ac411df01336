// The suffixes of abbreviated large numbers: row 0 for thousands, row 1 for millions, ...
#pragma once

#include <string>

#include "data/tables/RefBase.h"
#include "data/tables/RefCache.h"

class RefUnits : public RefBase {
public:
    static constexpr std::string_view TYPE_NAME = "RefUnits";
    std::string_view GetFirstKeyName() const override { return "UnitsID"; }
    std::string_view TypeName() const override { return TYPE_NAME; }
    void LoadByLine(const TableRow& _value, int _line) override;

    // Logs "error RefUnits key:" and gives nullptr when there is no such row.
    static const RefUnits* GetRef(int id);

    int UnitsID = 0;
    std::string Part;

    static inline RefCache<int, RefUnits> cacheMap;
};
