/*
 * Builds a view for each slot of the model and passes calls on to it by index. SetData takes the
 * slot objects from the pool and places them at the marked points; Clear gives them back. Lookups
 * return null for a missing slot, so callers here simply skip it.
 */
#include "puzzle/view/VacanciesView.h"

#include "battle/archers/ArcheryProxy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "frame/pool/ObjectPool.h"
#include "puzzle/play/VacanciesInfo.h"

// Appends to viewList, so a second call needs Clear() or Forget() before it.
void VacanciesView::SetData(eng::GameObject* go, VacanciesInfo* slots) {
    itemGO = go;
    info = slots;
    pointRoot = go ? go->transform().Find("PointRoot") : nullptr;
    viewRoot = go ? go->transform().Find("AreaRoot") : nullptr;
    if (!pointRoot || !viewRoot || !info) {
        eng::Log::Error("Area lacks PointRoot or AreaRoot");
        return;
    }
    for (int i = 0; i < static_cast<int>(info->infoList.size()); ++i) {
        eng::GameObject* slotGO = ObjectPool::Instance().Get("Game", "Vacancies", viewRoot, false);
        // Stops instead of skipping: a gap would shift later views, and a view's place in the list
        // is its slot index.
        if (!slotGO) return;
        // With seven slots and five points, the last two are created but not placed here.
        if (i < pointRoot->childCount()) {
            slotGO->transform().SetPosition(pointRoot->GetChild(i)->position());
            slotGO->transform().SetRotation(pointRoot->GetChild(i)->rotation());
        }
        viewList.push_back(std::make_unique<VacanciesItemView>(slotGO, info->Get(i)));
    }
}

void VacanciesView::Clear() {
    // Must precede the list's clear, since a view's destructor unsubscribes but does not recycle
    // its objects.
    for (auto& v : viewList) v->Clear();
    viewList.clear();
}

VacanciesItemView* VacanciesView::Get(int index) const {
    return index >= 0 && index < static_cast<int>(viewList.size()) ? viewList[static_cast<std::size_t>(index)].get()
                                                                   : nullptr;
}

eng::Transform* VacanciesView::GetBoxPoint(int index) const {
    VacanciesItemView* v = Get(index);
    return v ? v->boxPoint : nullptr;
}

void VacanciesView::ShootToList(int slot, const std::vector<EnemyProxy*>& targets, int colorNum) {
    VacanciesItemView* v = Get(slot);
    if (v && v->archery) v->archery->ShootToList(targets, colorNum);
}

void VacanciesView::CheckEnemyTarget(EnemyProxy* enemy) {
    for (auto& v : viewList)
        if (v->archery) v->archery->CheckEnemyTarget(enemy);
}

void VacanciesView::ShowNoSpaceTip() {
    if (!info) return;
    if (VacanciesItemView* v = Get(info->GetTipIndex())) v->ShowTip();
}
