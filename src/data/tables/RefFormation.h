// One enemy formation template: foot soldiers, and whether it brings a boss or a siege tower.
#pragma once

#include "data/tables/RefBase.h"
#include "data/tables/RefCache.h"

class RefFormation : public RefBase {
public:
    static constexpr std::string_view TYPE_NAME = "RefFormation";
    // The wave planner draws rows 1..ROW_COUNT.
    static constexpr int ROW_COUNT = 14;
    std::string_view GetFirstKeyName() const override { return "Index"; }
    std::string_view TypeName() const override { return TYPE_NAME; }
    void LoadByLine(const TableRow& _value, int _line) override;

    // nullptr (quietly) when there is no such row.
    static const RefFormation* GetRefFormation(int index);

    int Index = 0;
    int NormalCount = 0;
    int BossCount = 0;
    int SiegeCount = 0;

    static inline RefCache<int, RefFormation> cacheMap;
};
