/*
 * Connects one reusable panel to whichever item OpenInfo received last. The constructor finds the
 * widgets and attaches the click handlers, OpenInfo fills and shows the panel, and the unlock
 * click is passed on to the item. The item is held by plain pointer, so it must stay alive as long
 * as the unlock button can be clicked.
 */
#include "city/view/ItemInfoView.h"

#include "city/view/ItemInfo.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "frame/Util.h"

ItemInfoView::ItemInfoView(eng::GameObject* panel) : go(panel) {
    txtDesc = Util::GetChildControl<eng::Text>(panel, "Message/info");
    txtProgress = Util::GetChildControl<eng::Text>(panel, "Message/process");
    btnClose = Util::GetChildControl<eng::Button>(panel, "Button/btnOK");
    btnUnLock = Util::GetChildControl<eng::Button>(panel, "Button/btnUnlock");
    // The second argument marks this view as the listeners' owner, which is how the destructor
    // removes just its own.
    if (btnClose) btnClose->onClick.AddListener([this] { OnCloseClick(); }, this);
    if (btnUnLock) btnUnLock->onClick.AddListener([this] { OnUnLockClick(); }, this);
    Util::SetExpandActive(go.Get(), false);
}

ItemInfoView::~ItemInfoView() {
    // The panel may outlive this view; its buttons must not call back into it.
    if (go.Alive()) {
        if (btnClose) btnClose->onClick.RemoveListeners(this);
        if (btnUnLock) btnUnLock->onClick.RemoveListeners(this);
    }
}

void ItemInfoView::OpenInfo(ItemInfo* item) {
    itemInfo = item;
    Util::SetExpandActive(go.Get(), true);
    if (!item) return;
    Util::SetText(txtDesc, item->GetDesc());
    Util::SetText(txtProgress, item->GetProgress());
    if (btnUnLock) Util::SetExpandActive(btnUnLock->gameObject(), item->IsLocked());
}

void ItemInfoView::OnUnLockClick() {
    // A refused unlock leaves the panel open.
    if (itemInfo && itemInfo->TryUnLockItem()) Util::SetExpandActive(go.Get(), false);
}

void ItemInfoView::OnCloseClick() { Util::SetExpandActive(go.Get(), false); }
