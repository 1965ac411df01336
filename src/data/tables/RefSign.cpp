/*
 * Fills a sign-in record from a table row and finds it by day.
 */
#include "data/tables/RefSign.h"

void RefSign::LoadByLine(const TableRow& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Day = GetInt("Day");
    // Without ::, RewardType would name the member.
    RewardType = GetEnum<::RewardType>("RewardType");
    RewardNum = GetInt("RewardNum");
}

const RefSign* RefSign::GetRef(int day) { return cacheMap.FindOrReport(day, "error RefSign key:{}"); }
