#include "city/shop/ShopWindow.h"

#include "city/shop/ShopMgr.h"
#include "engine/ui/Button.h"

void ShopWindow::InitCtrl() {
    btnClose = EntryCtrl<eng::Button>(*gameObject(), "Root/BG/btnClose");
    itemList.Bind(*this, ITEM_TEMPLATE, COLUMNS, eng::Vec2(GAP));
}

void ShopWindow::OnPreOpen() { SetList(); }

void ShopWindow::InitMsg() {
    if (btnClose) btnClose->onClick.AddListener([this] { CloseWindow(); }, this);
    Send::RegisterMsg(SendType::UseItemChange, MakeCallback(this, &ShopWindow::OnItemChange));
    Send::RegisterMsg(SendType::UnLockItemSuccess, MakeCallback(this, &ShopWindow::OnItemChange));
}

void ShopWindow::ClearMsg() {
    if (btnClose) btnClose->onClick.RemoveListeners(this);
    Send::UnregisterMsg(SendType::UseItemChange, MakeCallback(this, &ShopWindow::OnItemChange));
    Send::UnregisterMsg(SendType::UnLockItemSuccess, MakeCallback(this, &ShopWindow::OnItemChange));
}

void ShopWindow::OnItemChange(const Payload&) { SetList(); }

void ShopWindow::SetList() {
    const auto& infos = ShopMgr::Instance().itemInfoList;
    const int count = static_cast<int>(infos.size());
    for (int i = 0; i < count; ++i) {
        infos[i]->Refresh();
        eng::GameObject* entry = itemList.Show(i);
        if (!entry) break;
        if (static_cast<int>(itemViews.size()) <= i) itemViews.push_back(std::make_unique<ShopItemView>(*entry));
        itemViews[i]->SetData(infos[i].get());
    }
    for (int i = count; i < static_cast<int>(itemViews.size()); ++i) itemViews[i]->ClearData();
}
