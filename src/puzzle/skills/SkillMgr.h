// Owns the two battle skills' state and unlocks them as levels are won.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "frame/bus/TypedBus.h"
#include "frame/Singleton.h"
#include "puzzle/skills/SkillInfo.h"

class SkillMgr : public Singleton<SkillMgr> {
public:
    // The tips of the skill buttons.
    static constexpr std::string_view TIP_NO_BOX_IN_USE = "There are currently no box in use";
    static constexpr std::string_view TIP_NOT_UNLOCKED = "This item is not unlocked!";

    void Init();
    void Clear();
    // One SkillInfo per skill-table row, in row order.
    void InitList();

    SkillInfo* GetInfo(SkillType type);
    SkillInfo* GetInfoByIndex(int index);

    // Asks for the rewarded advertisement of the FreeSkill placement; `onSuccess` only when it was
    // watched to the end. Unset: nothing is granted.
    void RequestFreeSkillAd(std::function<void()> onSuccess);
    void ShowTip(std::string_view text);

    std::vector<SkillInfo> infoList;

private:
    void InitMsg();
    void ClearMsg();
    void CheckSkillUnlock();

    Subscriptions subs_;
};
