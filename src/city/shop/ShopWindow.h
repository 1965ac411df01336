// The shop's catalogue: one entry per item, its state shown fresh on opening and after every
// change of the item in use or an unlock.
#pragma once

#include <memory>
#include <vector>

#include "city/shop/ShopItemView.h"
#include "frame/bus/TypedBus.h"
#include "ui/BaseWindowWrapper.h"
#include "ui/TemplateList.h"

namespace eng {
class Button;
}

class ShopWindow : public BaseWindowWrapper<ShopWindow> {
public:
    static constexpr std::string_view CLASS_NAME = "ShopWindow";
    static constexpr std::string_view ITEM_TEMPLATE = "Root/BG/panelItem/itemPrefab";
    // The grid the prefab generator draws its template for.
    static constexpr float GAP = 20.f;
    static constexpr int COLUMNS = 2;

    void InitCtrl() override;
    void OnPreOpen() override;
    void InitMsg() override;
    void ClearMsg() override;

    // Also on every change of the item in use and every unlock: the manager does not refresh the
    // states then, so the list does.
    void SetList();

    eng::Button* btnClose = nullptr;
    TemplateListViews<ShopItemView> items;

private:
    Subscriptions subs_;
};
