/*
 * Builds the shop's items from the table and carries out their unlocks. A request from an item is
 * tested again in TryUnLockItem, while a completed task unlocks the items that name it directly.
 * The id in use is kept in LocalSave alone, without a copy here, so each read goes to the store.
 */
#include "city/shop/ShopMgr.h"

#include "data/save/LocalSave.h"
#include "engine/core/Log.h"

void ShopMgr::Init() {
    // Destroys the previous items, so pointers obtained from GetItemInfo or itemInfoList before
    // this call must not be used afterwards.
    itemInfoList.clear();
    for (const RefShop& ref : RefShop::cacheMap) itemInfoList.push_back(std::make_unique<ShopItemInfo>(ref));
    InitMsg();
}

void ShopMgr::Clear() { ClearMsg(); }

void ShopMgr::InitMsg() {
    if (subs_.Listening()) return;  // subscribed already: the handlers keep their places
    subs_.Clear();
    subs_.Add(Subscribe(this, &ShopMgr::OnUnLockItem));
    subs_.Add(Subscribe(this, &ShopMgr::OnTaskComplete));
}

void ShopMgr::ClearMsg() { subs_.Clear(); }

int ShopMgr::UseItemId() const { return LocalSave::GetInt(USE_ITEM_ID, 0); }

void ShopMgr::SetUseItemId(int value) {
    LocalSave::SetInt(USE_ITEM_ID, value);
    // Sent after the store is written, because listeners refresh their items by reading UseItemId.
    Post(msg::UseItemChange{value});
}

ShopItemInfo* ShopMgr::GetItemInfo(int itemId) {
    for (const auto& item : itemInfoList)
        if (item->ItemId() == itemId) return item.get();
    return nullptr;
}

void ShopMgr::TryUnLockItem(int itemId) {
    ShopItemInfo* item = GetItemInfo(itemId);
    if (!item) {
        eng::Log::ErrorF("iteminfo is null:{}", itemId);
    } else if (!item->CanUnLock()) {
        eng::Log::ErrorF("Condition is Fail:{}", itemId);
    } else {
        item->UnLock();
    }
}

void ShopMgr::OnUnLockItem(const msg::TryUnLockItem& m) { TryUnLockItem(m.itemId); }

void ShopMgr::OnTaskComplete(const msg::TaskComplete& m) {
    const int taskId = m.taskId;
    // The message itself counts as proof that the task is done, so CanUnLock is not asked.
    for (const auto& item : itemInfoList)
        if (item->refShop.UnLockType == UnLockType::Task && item->refShop.Param == taskId) item->UnLock();
}

bool ShopMgr::HasNewItem() const {
    for (const auto& item : itemInfoList)
        if (item->HasNewItem()) return true;
    return false;
}
