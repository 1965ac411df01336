// One battle skill and the level from which it unlocks; the skill panel shows them in row order.
#pragma once

#include "data/tables/RefBase.h"
#include "data/tables/RefCache.h"

class RefSkill : public RefBase {
public:
    static constexpr std::string_view TYPE_NAME = "RefSkill";
    std::string_view GetFirstKeyName() const override { return "Index"; }
    std::string_view TypeName() const override { return TYPE_NAME; }
    void LoadByLine(const TableRow& _value, int _line) override;

    int Index = 0;
    ::SkillType SkillType = ::SkillType::ClearOnce;
    int DefaultCount = 0;  // read, but a first start always grants 2 uses
    int UnlockLevel = 0;

    // No lookup: callers walk the records in row order.
    static inline RefCache<int, RefSkill> cacheMap;
};
