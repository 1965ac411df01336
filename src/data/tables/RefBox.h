// One crate size: how many arrows a crate of that size holds.
#pragma once

#include "data/tables/RefBase.h"
#include "data/tables/RefCache.h"

class RefBox : public RefBase {
public:
    static constexpr std::string_view TYPE_NAME = "RefBox";
    std::string_view GetFirstKeyName() const override { return "Index"; }
    std::string_view TypeName() const override { return TYPE_NAME; }
    void LoadByLine(const TableRow& _value, int _line) override;

    // The first row, in load order, describing `_boxType`; nullptr (quietly) when none does.
    static const RefBox* GetRefBox(::BoxType _boxType);

    int Index = 0;
    ::BoxType BoxType = ::BoxType::Small;
    int Count = 0;
    int Length = 0;

    static inline RefCache<int, RefBox> cacheMap;
};
