// The model of one play of a level: the archer slots and the castle's hit points.
#pragma once

#include "frame/bus/CallbackList.h"
#include "puzzle/play/HPInfo.h"
#include "puzzle/play/VacanciesInfo.h"

class GameInfo {
public:
    void Clear();
    void Revive();
    void UseSkill(SkillType skillType);

    int GetCanUseArea() const { return vacanciesInfo.GetCanUseArea(); }
    int GetHasBoxArea() const { return vacanciesInfo.GetHasBoxArea(); }
    void SetArcheryColor(int index, int colorNum, int ammoCount) { vacanciesInfo.SetArcheryColor(index, colorNum, ammoCount); }
    void StartShoot(int index) { vacanciesInfo.StartTake(index); }
    void CheckShoot() { vacanciesInfo.CheckShoot(); }
    void UnlockVacancies(int index) { vacanciesInfo.UnlockVacancies(index); }
    void MinusHP(int minus) { hpInfo.Damage(minus); }

    VacanciesInfo vacanciesInfo;
    HPInfo hpInfo;
    ActionList reviveReset;  // the game view rebuilds the enemies' demand
    ActionList refreshBox;   // the pile's refresh shuffle
};
