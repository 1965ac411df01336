// One shop item and its unlock condition (the shop table ships without rows).
#pragma once

#include <string>

#include "data/tables/RefBase.h"
#include "data/tables/RefCache.h"

class RefShop : public RefBase {
public:
    static constexpr std::string_view TYPE_NAME = "RefShop";
    std::string_view GetFirstKeyName() const override { return "ItemId"; }
    std::string_view TypeName() const override { return TYPE_NAME; }
    void LoadByLine(const TableRow& _value, int _line) override;

    // Logs "error RefShop key:" and gives nullptr when there is no such row.
    static const RefShop* GetRef(int itemID);

    int ItemId = 0;
    ::UnLockType UnLockType = ::UnLockType::None;
    int Param = 0;     // gold needed, or the task id
    std::string Desc;  // a format text; {0} receives Param

    static inline RefCache<int, RefShop> cacheMap;
};
