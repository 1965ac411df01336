// One pooled dimming mask: placed right behind a window while it is open, hidden when free.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "ui/WindowTypes.h"

class MaskItemView {
public:
    explicit MaskItemView(eng::GameObject* itemGO) : ItemGO(itemGO) {}

    // Puts the mask under the window's canvas directly behind the window, and shows it.
    void SetData(eng::Transform* winTR);
    // Frees the mask and hides it; it stays under its last parent until reused.
    void ClearData();

    eng::Ref<eng::GameObject> ItemGO;
    UIMaskState State = UIMaskState::None;
};
