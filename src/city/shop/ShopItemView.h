// One entry of the shop list: pressing it puts a usable item in use; its texts say what it is.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class Button;
class Text;
}  // namespace eng
class ShopItemInfo;

class ShopItemView {
public:
    static constexpr const char* IN_USE = "In use";
    static constexpr const char* CAN_USE = "Use";
    static constexpr const char* LOCKED = "Locked";

    // Finds the entry's button (on the entry itself) and texts, and listens to the button.
    explicit ShopItemView(eng::GameObject& go);
    ~ShopItemView();
    ShopItemView(const ShopItemView&) = delete;
    ShopItemView& operator=(const ShopItemView&) = delete;

    // Shows the entry for `item`.
    void SetData(ShopItemInfo* item);
    // Hides the entry and forgets the item.
    void ClearData();
    // Only a usable item is put in use, and is no longer new; locked and in-use items ignore the press.
    void OnClick();

    ShopItemInfo* itemInfo = nullptr;
    eng::Ref<eng::GameObject> go;
    eng::Ref<eng::Button> button;
    eng::Ref<eng::Text> txtDesc;
    eng::Ref<eng::Text> txtState;
    eng::Ref<eng::Text> txtProgress;  // what is still missing, shown while locked
    eng::Ref<eng::GameObject> imgNew;
};
