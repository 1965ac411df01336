// One battle skill's state: whether it is unlocked and how many uses are left, both kept in the save.
#pragma once

#include <string>
#include <string_view>

#include "data/tables/RefSkill.h"

class SkillInfo {
public:
    static constexpr std::string_view IS_UNLOCK = "IS_UNLOCK";
    static constexpr std::string_view LEFT_COUNT = "LEFT_COUNT";
    // A first start grants this many uses whatever the table's DefaultCount says.
    static constexpr int DEFAULT_LEFT_COUNT = 2;
    // Uses one watched advertisement adds.
    static constexpr int AD_REWARD_COUNT = 3;

    // Reads the stored state of the row's skill.
    explicit SkillInfo(const RefSkill& ref);

    // "Skill_<Index>_<suffix>".
    std::string GetKey(std::string_view suffix) const;

    bool IsUnlock() const { return m_isUnlock; }
    void SetIsUnlock(bool value);
    int LeftCount() const { return m_leftCount; }
    void SetLeftCount(int value);
    ::SkillType Type() const { return refSkill.SkillType; }

    // Unlocks once the current level has reached the row's UnlockLevel.
    void CheckUnlock();
    // Whether a tap may use the skill now. With no uses left it asks for the advertisement instead;
    // ClearOnce with no slot holding a settled box shows the tip instead.
    bool CheckUse();
    // Spends one use and fires the skill on the field.
    void UseSkill();
    // Spends one use.
    void UseSkillOnce();
    // The advertisement's reward; the skill is not used by it.
    void SuccessAD();

    RefSkill refSkill;

private:
    bool m_isUnlock = false;
    int m_leftCount = DEFAULT_LEFT_COUNT;
};
