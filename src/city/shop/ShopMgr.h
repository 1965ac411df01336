// The shop's catalogue: one item per row of the shop table, the item in use, and unlocks asked for
// by the items themselves or earned by completed tasks.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "city/shop/ShopItemInfo.h"
#include "frame/bus/TypedBus.h"
#include "frame/Singleton.h"

class ShopMgr : public Singleton<ShopMgr> {
public:
    static constexpr std::string_view USE_ITEM_ID = "UseItemID";

    // Builds the catalogue from the rows loaded now, then listens for unlock requests and tasks.
    void Init();
    void Clear();

    int UseItemId() const;
    // Stores and sends UseItemChange [id]; the items' states are not refreshed here.
    void SetUseItemId(int value);

    ShopItemInfo* GetItemInfo(int itemId);
    // Unlocks when the item exists and its condition holds; logs why not otherwise.
    void TryUnLockItem(int itemId);
    void OnUnLockItem(const msg::TryUnLockItem& m);
    // Unlocks every task item naming the task.
    void OnTaskComplete(const msg::TaskComplete& m);
    bool HasNewItem() const;

    // In table order; entries keep their address while the catalogue lives.
    std::vector<std::unique_ptr<ShopItemInfo>> itemInfoList;

private:
    void InitMsg();
    void ClearMsg();

    Subscriptions subs_;
};
