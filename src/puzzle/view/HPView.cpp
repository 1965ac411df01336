/*
 * Keeps a scene bar filled in proportion to the castle's hit points. SetData binds the bar and the
 * model and draws once; after that the model's refreshHP redraws it until Clear unsubscribes.
 */
#include "puzzle/view/HPView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/RenderComponents.h"
#include "puzzle/play/HPInfo.h"

void HPView::SetData(eng::GameObject* go, HPInfo* hp) {
    // Leaves the previous model first, so rebinding does not keep this view registered there.
    Clear();
    itemGO = go;
    info = hp;
    eng::Transform* fill = go ? go->transform().Find(FILL_PATH) : nullptr;
    imgHPFill = fill ? fill->gameObject()->GetComponent<eng::WorldBarRenderer>() : nullptr;
    if (go && !imgHPFill) eng::Log::Error(std::string("Ground lacks the bar ") + FILL_PATH);
    if (info) info->refreshHP.Add(this, &HPView::RefreshHP);
    RefreshHP();
}

float HPView::Fill() const { return imgHPFill ? imgHPFill->fill : 0.f; }

void HPView::RefreshHP() {
    if (!info || !imgHPFill) return;
    // 30 of 120 fills 0.25; a maximum of zero gives an empty bar and no division.
    imgHPFill->fill = info->curMax > 0 ? static_cast<float>(info->curHP()) / static_cast<float>(info->curMax) : 0.f;
}

void HPView::Clear() {
    if (info) info->refreshHP.Remove(this, &HPView::RefreshHP);
    info = nullptr;
    imgHPFill = nullptr;
    itemGO = nullptr;
}
