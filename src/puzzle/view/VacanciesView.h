// The row of seven archer slots: one pooled slot object at each marked point along the wall.
#pragma once

#include <memory>
#include <vector>

#include "puzzle/view/VacanciesItemView.h"

namespace eng {
class GameObject;
class Transform;
}
class EnemyProxy;
class VacanciesInfo;

class VacanciesView {
public:
    void SetData(eng::GameObject* itemGO, VacanciesInfo* info);
    void Clear();
    // Drops every slot view without touching the scene (the scene is already gone).
    void Forget() { viewList.clear(); }

    eng::Transform* GetBoxPoint(int index) const;
    void ShootToList(int slot, const std::vector<EnemyProxy*>& targets, int colorNum);
    void CheckEnemyTarget(EnemyProxy* enemy);
    void ShowNoSpaceTip();
    VacanciesItemView* Get(int index) const;

    eng::GameObject* itemGO = nullptr;
    VacanciesInfo* info = nullptr;
    eng::Transform* pointRoot = nullptr;
    eng::Transform* viewRoot = nullptr;
    std::vector<std::unique_ptr<VacanciesItemView>> viewList;
};
