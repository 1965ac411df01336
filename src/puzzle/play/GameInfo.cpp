/*
 * Passes clear, revive and skill requests on to the slots and hit points; reviveReset fires last,
 * so its listeners run after both have been revived.
 */
#include "puzzle/play/GameInfo.h"

void GameInfo::Clear() {
    vacanciesInfo.Clear();
    hpInfo.ResetHP();
    hpInfo.isDead = false;
}

void GameInfo::Revive() {
    vacanciesInfo.Revive();
    hpInfo.Revive();
    reviveReset.Invoke();
}

void GameInfo::UseSkill(SkillType skillType) {
    switch (skillType) {
        case SkillType::Refresh: refreshBox.Invoke(); break;
        case SkillType::ClearOnce: vacanciesInfo.ClearOnce(); break;
    }
}
