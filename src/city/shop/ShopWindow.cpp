#include "city/shop/ShopWindow.h"

#include "city/shop/ShopMgr.h"
#include "engine/ui/Button.h"

void ShopWindow::InitCtrl() {
    btnClose = EntryCtrl<eng::Button>(*gameObject(), "Root/BG/btnClose");
    items.Bind(*this, ITEM_TEMPLATE, COLUMNS, eng::Vec2(GAP));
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
    for (const auto& info : infos) info->Refresh();
    items.Fill(infos);
}
