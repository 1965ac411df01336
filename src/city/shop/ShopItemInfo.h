// One shop item: its unlock condition, whether it is locked, usable or in use, and its texts.
#pragma once

#include <string>
#include <string_view>

#include "frame/EnumNames.h"
#include "data/tables/RefShop.h"

enum class ShopItemState : int { InUse = 0, CanUse = 1, Lock = 2 };
enum class UnLockItemResult : int { Unlocked = 0, Fail = 1, Success = 2 };

template <>
struct EnumNames<ShopItemState> {
    static constexpr EnumEntry<ShopItemState> entries[] = {
        {ShopItemState::InUse, "InUse"}, {ShopItemState::CanUse, "CanUse"}, {ShopItemState::Lock, "Lock"}};
};

class ShopItemInfo {
public:
    static constexpr std::string_view UNLOCK_KEY = "UnLockItemId";
    static constexpr std::string_view NEW_ITEM_KEY = "NewItemId";

    explicit ShopItemInfo(const RefShop& ref);

    // Unlocked or locked from the store; the item named by the item in use reads InUse either way.
    void Refresh();
    // None: always; Gold: the balance reaches Param (nothing is spent); Task: task Param is complete.
    bool CanUnLock() const;
    // Stores the unlock, refreshes and sends UnLockItemSuccess [state].
    void UnLock();
    // Asks the manager through TryUnLockItem [id] when the condition holds.
    UnLockItemResult TryUnLockItem();
    // Usable and not yet seen.
    bool HasNewItem() const;
    // The player has had it in hand: it stops being announced as new.
    void MarkSeen();

    std::string GetDesc() const;
    // "<color=#00FF00>have</color>/need" when the condition holds, red when not.
    std::string GetProgress() const;

    int ItemId() const { return refShop.ItemId; }

    RefShop refShop;
    ShopItemState itemState = ShopItemState::Lock;

private:
    void LogUndefinedType() const;
};
