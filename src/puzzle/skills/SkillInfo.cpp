/*
 * Holds one skill's unlock flag and use count, and writes each change made through its setters to
 * the save at once. CheckUse decides whether a tap may go ahead; UseSkill then spends a use
 * through UseSkillOnce and posts the message that sets the skill off. SuccessAD refills the count
 * later, when the advertisement has been watched.
 */
#include "puzzle/skills/SkillInfo.h"

#include <fmt/format.h>

#include "data/save/LocalSave.h"
#include "engine/core/Math.h"
#include "frame/bus/TypedBus.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/play/GameMgr.h"
#include "puzzle/skills/SkillMgr.h"

SkillInfo::SkillInfo(const RefSkill& ref) : refSkill(ref) {
    m_isUnlock = LocalSave::GetBool(GetKey(IS_UNLOCK), false);
    m_leftCount = LocalSave::GetIntIn(GetKey(LEFT_COUNT), DEFAULT_LEFT_COUNT, 0, INT32_MAX);
}

std::string SkillInfo::GetKey(std::string_view suffix) const { return fmt::format("Skill_{0}_{1}", refSkill.Index, suffix); }

void SkillInfo::SetIsUnlock(bool value) {
    m_isUnlock = value;
    LocalSave::SetBool(GetKey(IS_UNLOCK), value);
}

void SkillInfo::SetLeftCount(int value) {
    m_leftCount = value;
    LocalSave::SetInt(GetKey(LEFT_COUNT), value);
}

void SkillInfo::CheckUnlock() {
    // An unlock is lasting: a skill once opened stays open here even if the current level is lower
    // later.
    if (m_isUnlock) return;
    if (LevelMgr::Instance().GetLevel() >= refSkill.UnlockLevel) SetIsUnlock(true);
}

bool SkillInfo::CheckUse() {
    if (m_leftCount <= 0) {
        // The reward finds its record again by row, so a rebuilt list cannot leave it dangling.
        const int index = refSkill.Index;
        SkillMgr::Instance().RequestFreeSkillAd([index] {
            if (SkillInfo* info = SkillMgr::Instance().GetInfoByIndex(index)) info->SuccessAD();
        });
        // The refill arrives later through SuccessAD, so this tap is refused and the skill has to
        // be tapped again.
        return false;
    }
    switch (refSkill.SkillType) {
        case SkillType::Refresh: return true;
        case SkillType::ClearOnce:
            if (GameMgr::Instance().GetHasBoxArea() != -1) return true;
            SkillMgr::Instance().ShowTip(SkillMgr::TIP_NO_BOX_IN_USE);
            return false;
    }
    // A type without a case above cannot be used.
    return false;
}

void SkillInfo::UseSkill() {
    if (m_leftCount <= 0) return;  // never below zero, even when a caller skipped CheckUse
    // This lowers the count and posts RefreshSkillUI first, so listeners to UseSkill below already
    // see the new count.
    UseSkillOnce();
    Post(msg::UseSkill{refSkill.SkillType});
}

void SkillInfo::UseSkillOnce() {
    if (m_leftCount <= 0) return;
    SetLeftCount(m_leftCount - 1);
    Post(msg::RefreshSkillUI{refSkill.SkillType});
}

void SkillInfo::SuccessAD() {
    // From 0 uses this gives 3; close to the top of int the sum stops at the limit instead of
    // wrapping to a negative count.
    SetLeftCount(eng::AddSaturated(m_leftCount, AD_REWARD_COUNT));
    Post(msg::RefreshSkillUI{refSkill.SkillType});
}
