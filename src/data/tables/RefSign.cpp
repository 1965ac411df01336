#include "data/tables/RefSign.h"

void RefSign::LoadByLine(const TableRow& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Day = GetInt("Day");
    RewardType = GetEnum<::RewardType>("RewardType");
    RewardNum = GetInt("RewardNum");
}

const RefSign* RefSign::GetRef(int day) {
    if (const RefSign* ref = cacheMap.Find(day)) return ref;
    eng::Log::Error(fmt::format("error RefSign key:{}", day));
    return nullptr;
}
