// One world of the city map (the world table ships without rows; there is a single city).
#pragma once

#include <string>

#include "data/tables/RefBase.h"
#include "data/tables/RefCache.h"

class RefWorld : public RefBase {
public:
    static constexpr std::string_view TYPE_NAME = "RefWorld";
    std::string_view GetFirstKeyName() const override { return "Index"; }
    std::string_view TypeName() const override { return TYPE_NAME; }
    void LoadByLine(const TableRow& _value, int _line) override;

    // Logs "error RefWorld key:" and gives nullptr when there is no such row.
    static const RefWorld* GetRef(int worldID);

    int Index = 0;
    std::string Name;

    static inline RefCache<int, RefWorld> cacheMap;
};
