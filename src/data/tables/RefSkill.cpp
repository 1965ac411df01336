/*
 * Fills a skill record from a table row; its enumeration goes through the strict reader.
 */
#include "data/tables/RefSkill.h"

void RefSkill::LoadByLine(const TableRow& _value, int _line) {
    RefBase::LoadByLine(_value, _line);
    Index = GetInt("Index");
    SkillType = GetStrictEnum<::SkillType>("SkillType");
    DefaultCount = GetInt("DefaultCount");
    UnlockLevel = GetInt("UnlockLevel");
}
