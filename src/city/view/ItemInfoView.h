// The information panel of a collectible item: its description, its unlock progress and, while it
// is locked, the button that unlocks it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Button;
class Text;
}  // namespace eng
class ItemInfo;

class ItemInfoView {
public:
    // Finds the panel's texts and buttons and hides it.
    explicit ItemInfoView(eng::GameObject* panel);
    ~ItemInfoView();
    ItemInfoView(const ItemInfoView&) = delete;
    ItemInfoView& operator=(const ItemInfoView&) = delete;

    void OpenInfo(ItemInfo* item);
    void OnUnLockClick();
    void OnCloseClick();

    eng::Ref<eng::GameObject> go;
    ItemInfo* itemInfo = nullptr;
    eng::Text* txtDesc = nullptr;
    eng::Text* txtProgress = nullptr;
    eng::Button* btnClose = nullptr;
    eng::Button* btnUnLock = nullptr;
};
