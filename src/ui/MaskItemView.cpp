/*
 * Moves a reusable mask object directly behind a window and tracks whether it is in use.
 */
#include "ui/MaskItemView.h"

void MaskItemView::SetData(eng::Transform* winTR) {
    eng::GameObject* go = ItemGO.Get();
    State = UIMaskState::Use;
    if (!go || !winTR) return;
    eng::Transform& t = go->transform();
    go->SetLayer(winTR->gameObject()->layer());
    go->SetName("Mask");
    t.SetParent(winTR->parent(), false);
    t.SetSiblingIndex(winTR->GetSiblingIndex());
    // If the mask already sat before the window under this parent, the move above can leave the
    // window behind it; this puts the window in front again.
    winTR->SetSiblingIndex(t.GetSiblingIndex() + 1);
    go->SetActive(true);
}

void MaskItemView::ClearData() {
    State = UIMaskState::None;
    if (eng::GameObject* go = ItemGO.Get()) go->SetActive(false);
}
