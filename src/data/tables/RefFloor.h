// One city facility: its unlock price and its nominal income, in diamonds.
#pragma once

#include "data/tables/RefBase.h"
#include "data/tables/RefCache.h"

class RefFloor : public RefBase {
public:
    static constexpr std::string_view TYPE_NAME = "RefFloor";
    std::string_view GetFirstKeyName() const override { return "Index"; }
    std::string_view TypeName() const override { return TYPE_NAME; }
    void LoadByLine(const TableRow& _value, int _line) override;

    // Logs "Not found RefFloor by index:" and gives nullptr when there is no such row.
    static const RefFloor* GetRef(int index);

    int Index = 0;
    double UnlockCost = 0.0;
    double SecondIncome = 0.0;

    static inline RefCache<int, RefFloor> cacheMap;
};
