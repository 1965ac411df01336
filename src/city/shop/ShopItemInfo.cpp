/*
 * Works out an item's state from its stored unlock flag and from the id of the item in use. An
 * unlock makes a round trip: TryUnLockItem tests the condition and posts a request, ShopMgr tests
 * it again and calls UnLock, which stores the flag and announces the result. The unlock type
 * selects how the condition is tested, described and shown as progress. itemState is a cached
 * copy, so after another item is put in use it is out of date until Refresh runs.
 */
#include "city/shop/ShopItemInfo.h"

#include <fmt/format.h>

#include "city/economy/CurrencyMgr.h"
#include "city/shop/ShopMgr.h"
#include "city/tasks/TaskMgr.h"
#include "data/lang/LangArg.h"
#include "data/save/LocalSave.h"
#include "data/save/NumberText.h"
#include "engine/core/Log.h"
#include "frame/bus/TypedBus.h"

namespace {
// Gives each item its own entry in the store: item 7 uses "UnLockItemId7" and "NewItemId7".
std::string KeyOf(std::string_view prefix, int itemId) { return std::string(prefix) + std::to_string(itemId); }
}  // namespace

// Refresh asks ShopMgr only for the stored id in use, so it works while ShopMgr is still filling
// its list.
ShopItemInfo::ShopItemInfo(const RefShop& ref) : refShop(ref) { Refresh(); }

void ShopItemInfo::Refresh() {
    itemState = LocalSave::GetBool(KeyOf(UNLOCK_KEY, ItemId()), false) ? ShopItemState::CanUse : ShopItemState::Lock;
    // Runs last so that being in use overrides the unlock flag. Until a choice is stored UseItemId
    // answers 0, so an item with id 0 would start out in use.
    if (ItemId() == ShopMgr::Instance().UseItemId()) itemState = ShopItemState::InUse;
}

bool ShopItemInfo::CanUnLock() const {
    switch (refShop.UnLockType) {
        case UnLockType::None:
            return true;
        case UnLockType::Gold:
            // Param depends on the type: here it is the gold to reach, below it is the id of a
            // task.
            return CurrencyMgr::Instance().Gold() >= refShop.Param;
        case UnLockType::Task:
            return TaskMgr::Instance().TaskHasComplete(refShop.Param);
        default:
            LogUndefinedType();
            return false;
    }
}

void ShopItemInfo::UnLock() {
    // The order matters: Refresh reads this flag back from the store, and the message then carries
    // the refreshed state.
    LocalSave::SetBool(KeyOf(UNLOCK_KEY, ItemId()), true);
    Refresh();
    Post(msg::UnLockItemSuccess{itemState});
}

UnLockItemResult ShopItemInfo::TryUnLockItem() {
    if (itemState != ShopItemState::Lock) return UnLockItemResult::Unlocked;
    if (!CanUnLock()) return UnLockItemResult::Fail;
    // Success means that the condition held and the request was posted; the unlock itself is left
    // to ShopMgr's handler.
    Post(msg::TryUnLockItem{ItemId()});
    return UnLockItemResult::Success;
}

bool ShopItemInfo::HasNewItem() const {
    // The stored value defaults to true, so an item counts as new from the moment it becomes
    // usable until MarkSeen stores false.
    return itemState == ShopItemState::CanUse && LocalSave::GetBool(KeyOf(NEW_ITEM_KEY, ItemId()), true);
}

void ShopItemInfo::MarkSeen() { LocalSave::SetBool(KeyOf(NEW_ITEM_KEY, ItemId()), false); }

std::string ShopItemInfo::GetDesc() const {
    switch (refShop.UnLockType) {
        case UnLockType::None:
            return refShop.Desc;
        case UnLockType::Gold:
            return FormatLangText(refShop.Desc, {std::int64_t{refShop.Param}});
        case UnLockType::Task: {
            const RefTask* task = RefTask::GetRef(refShop.Param);
            // The text shows the task's target and not the id held in Param; a missing task row
            // shows 0.
            return FormatLangText(refShop.Desc, {std::int64_t{task ? task->Condition : 0}});
        }
        default:
            LogUndefinedType();
            return "";
    }
}

std::string ShopItemInfo::GetProgress() const {
    std::string have, need;
    switch (refShop.UnLockType) {
        case UnLockType::None:
            return "";
        case UnLockType::Gold:
            have = FormatDouble(CurrencyMgr::Instance().Gold());
            need = std::to_string(refShop.Param);
            break;
        case UnLockType::Task: {
            const TaskInfo* task = TaskMgr::Instance().GetTaskInfo(refShop.Param);
            have = std::to_string(task ? task->CurValue() : 0);
            need = std::to_string(task ? task->refTask.Condition : 0);
            break;
        }
        default:
            LogUndefinedType();
            return "";
    }
    // The colour comes from the same test that allows the unlock. With 250 gold against a Param of
    // 500 the first number is red, and at exactly 500 it turns green.
    return fmt::format("<color=#{}>{}</color>/{}", CanUnLock() ? "00FF00" : "FF0000", have, need);
}

void ShopItemInfo::LogUndefinedType() const {
    eng::Log::ErrorF("not define type:{}", EnumToString(refShop.UnLockType));
}
