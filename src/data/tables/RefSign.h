// One day of the sign-in calendar and its reward (the sign table ships without rows).
#pragma once

#include "data/tables/RefBase.h"
#include "data/tables/RefCache.h"

class RefSign : public RefBase {
public:
    static constexpr std::string_view TYPE_NAME = "RefSign";
    std::string_view GetFirstKeyName() const override { return "Day"; }
    std::string_view TypeName() const override { return TYPE_NAME; }
    void LoadByLine(const TableRow& _value, int _line) override;

    // Logs "error RefSign key:" and gives nullptr when there is no such row.
    static const RefSign* GetRef(int day);

    int Day = 0;
    ::RewardType RewardType = ::RewardType::Coin;
    int RewardNum = 0;

    static inline RefCache<int, RefSign> cacheMap;
};
