// The row of seven archer slots along the castle wall.
#pragma once

#include <utility>
#include <vector>

#include "puzzle/play/VacanciesItemInfo.h"

class VacanciesInfo {
public:
    static constexpr int MAX_ARCHERY = 7;
    static constexpr int DEFAULT_UNLOCK_COUNT = 4;

    VacanciesInfo();

    int GetCanUseArea() const;
    void SetArcheryColor(int index, int colorNum, int ammoCount);
    void StartTake(int index);
    void CheckShoot();
    void UnlockVacancies(int index);
    void Revive();
    int GetHasBoxArea() const;
    void ClearOnce();
    // (arrows held, colour) of every open slot in use, in slot order.
    std::vector<std::pair<int, ProductType>> GetCurProductTypeList() const;
    int GetTipIndex() const;
    void Clear();

    VacanciesItemInfo* Get(int index);

    std::vector<VacanciesItemInfo> infoList;
};
