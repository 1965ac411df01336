/*
 * Shows ShopMgr's items as a list, filled just before the window opens and again whenever an
 * unlock or a change of the item in use is announced.
 */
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
    if (!subs_.Listening()) {  // subscribed already: the handlers keep their places
        subs_.Clear();
        subs_.Add(Subscribe<msg::UseItemChange>([this] { SetList(); }));
        subs_.Add(Subscribe<msg::UnLockItemSuccess>([this] { SetList(); }));
    }
}

void ShopWindow::ClearMsg() {
    if (btnClose) btnClose->onClick.RemoveListeners(this);
    subs_.Clear();
}

void ShopWindow::SetList() {
    const auto& infos = ShopMgr::Instance().itemInfoList;
    // Every item is refreshed, since a change of use alters two of them: the one taken up and the
    // one given up.
    for (const auto& info : infos) info->Refresh();
    items.Fill(infos);
}
