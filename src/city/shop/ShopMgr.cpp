#include "city/shop/ShopMgr.h"

#include "data/save/LocalSave.h"
#include "engine/core/Log.h"

void ShopMgr::Init() {
    itemInfoList.clear();
    for (const RefShop& ref : RefShop::cacheMap) itemInfoList.push_back(std::make_unique<ShopItemInfo>(ref));
    InitMsg();
}

void ShopMgr::Clear() { ClearMsg(); }

void ShopMgr::InitMsg() {
    Send::RegisterMsg(SendType::TryUnLockItem, MakeCallback(this, &ShopMgr::OnUnLockItem));
    Send::RegisterMsg(SendType::TaskComplete, MakeCallback(this, &ShopMgr::OnTaskComplete));
}

void ShopMgr::ClearMsg() {
    Send::UnregisterMsg(SendType::TryUnLockItem, MakeCallback(this, &ShopMgr::OnUnLockItem));
    Send::UnregisterMsg(SendType::TaskComplete, MakeCallback(this, &ShopMgr::OnTaskComplete));
}

int ShopMgr::UseItemId() const { return LocalSave::GetInt(USE_ITEM_ID, 0); }

void ShopMgr::SetUseItemId(int value) {
    LocalSave::SetInt(USE_ITEM_ID, value);
    Send::SendMsg(SendType::UseItemChange, {value});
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

void ShopMgr::OnUnLockItem(const Payload& objs) { TryUnLockItem(objs.GetInt(0)); }

void ShopMgr::OnTaskComplete(const Payload& objs) {
    const int taskId = objs.GetInt(0);
    for (const auto& item : itemInfoList)
        if (item->refShop.UnLockType == UnLockType::Task && item->refShop.Param == taskId) item->UnLock();
}

bool ShopMgr::HasNewItem() const {
    for (const auto& item : itemInfoList)
        if (item->HasNewItem()) return true;
    return false;
}
