/*
 * Ties the controls of one list entry to a shop item and turns a press into a change of the item
 * in use. SetData copies the item's texts and state into the controls once, so later changes show
 * only when it is called again. The item is borrowed, not owned, and a control that is not there
 * is skipped.
 */
#include "city/shop/ShopItemView.h"

#include <string>

#include "city/shop/ShopMgr.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/TemplateList.h"

namespace {

const char* StateText(ShopItemState state) {
    switch (state) {
        case ShopItemState::InUse:
            return ShopItemView::IN_USE;
        case ShopItemState::CanUse:
            return ShopItemView::CAN_USE;
        default:
            return ShopItemView::LOCKED;
    }
}

}  // namespace

ShopItemView::ShopItemView(eng::GameObject& entry)
    : go(&entry),
      button(entry.GetComponent<eng::Button>()),
      txtDesc(EntryCtrl<eng::Text>(entry, "txtDesc")),
      txtState(EntryCtrl<eng::Text>(entry, "txtState")),
      txtProgress(EntryCtrl<eng::Text>(entry, "txtProgress")),
      imgNew(EntryChild(entry, "imgNew")) {
    // The callback captures this, so it is registered with this as its owner; the destructor uses
    // the same key to remove it before the view is gone.
    if (eng::Button* b = button.Get()) b->onClick.AddListener([this] { OnClick(); }, this);
}

ShopItemView::~ShopItemView() {
    if (eng::Button* b = button.Get()) b->onClick.RemoveListeners(this);
}

void ShopItemView::SetData(ShopItemInfo* item) {
    itemInfo = item;
    if (eng::GameObject* g = go.Get()) g->SetActive(item != nullptr);
    if (!item) return;
    if (eng::Text* t = txtDesc.Get()) t->SetText(item->GetDesc());
    if (eng::Text* t = txtState.Get()) t->SetText(StateText(item->itemState));
    if (eng::GameObject* g = imgNew.Get()) g->SetActive(item->HasNewItem());
    if (eng::Text* t = txtProgress.Get()) {
        // GetProgress is also empty for a locked item without a condition, so the text object is
        // hidden in that case too.
        const std::string progress = item->itemState == ShopItemState::Lock ? item->GetProgress() : "";
        t->SetText(progress);
        t->gameObject()->SetActive(!progress.empty());
    }
}

void ShopItemView::ClearData() { SetData(nullptr); }

void ShopItemView::OnClick() {
    if (!itemInfo || itemInfo->itemState != ShopItemState::CanUse) return;
    // Without this the item would be announced as new again once another item takes its place and
    // it returns to CanUse.
    itemInfo->MarkSeen();
    if (eng::GameObject* g = imgNew.Get()) g->SetActive(false);
    // Comes last because the change message makes ShopWindow refill its list, which may give this
    // view other data.
    ShopMgr::Instance().SetUseItemId(itemInfo->ItemId());
}
