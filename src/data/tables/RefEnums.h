// Enumerations the table schemas introduce, and the type names the loader's messages print.
#pragma once

#include <string_view>

#include "data/types/SharedTypes.h"

// How a shop item is unlocked.
enum class UnLockType : int { None = 0, Gold = 1, Task = 2, Diamond = 3 };
// What a sign-in day pays.
enum class RewardType : int { Coin = 0, Item = 1 };
// The counter a task watches.
enum class TaskType : int { Nothing = 0, SignInDay = 1, GradeNum = 2, BestScore = 3, GameTimes = 4, ReliveTimes = 5 };

// Name lookups compare cell text with these strings, so an enumerator without an entry cannot be
// read by name. The text "diamond" finds Diamond through EnumByNameIgnoreCase but nothing through
// EnumByExactName.
template <>
struct EnumNames<UnLockType> {
    static constexpr EnumEntry<UnLockType> entries[] = {{UnLockType::None, "None"},
                                                        {UnLockType::Gold, "Gold"},
                                                        {UnLockType::Task, "Task"},
                                                        {UnLockType::Diamond, "Diamond"}};
};
template <>
struct EnumNames<RewardType> {
    static constexpr EnumEntry<RewardType> entries[] = {{RewardType::Coin, "Coin"}, {RewardType::Item, "Item"}};
};
template <>
struct EnumNames<TaskType> {
    static constexpr EnumEntry<TaskType> entries[] = {
        {TaskType::Nothing, "Nothing"},     {TaskType::SignInDay, "SignInDay"},
        {TaskType::GradeNum, "GradeNum"},   {TaskType::BestScore, "BestScore"},
        {TaskType::GameTimes, "GameTimes"}, {TaskType::ReliveTimes, "ReliveTimes"}};
};

// The enumeration's own name, for "... {1}枚举不存在 ..." style messages.
template <class E>
struct EnumTypeName {
    // Fallback for an enumeration without its own line below; ParseTableValue would then log its
    // type as "enum".
    static constexpr std::string_view value = "enum";
};
// #E turns the argument into text exactly as spelled, so BoxType prints as "BoxType" and a
// qualified name would print with its qualifier. The closing semicolon comes from the place of
// use.
#define QK_ENUM_TYPE_NAME(E)                            \
    template <>                                         \
    struct EnumTypeName<E> {                            \
        static constexpr std::string_view value = #E;   \
    }
// A specialization must be seen before the first use of EnumTypeName for that type, and a second
// line for the same type does not compile.
QK_ENUM_TYPE_NAME(ProductType);
QK_ENUM_TYPE_NAME(BoxType);
QK_ENUM_TYPE_NAME(UnlockState);
QK_ENUM_TYPE_NAME(SkillType);
QK_ENUM_TYPE_NAME(CurrencyType);
QK_ENUM_TYPE_NAME(BattleState);
QK_ENUM_TYPE_NAME(DarkType);
QK_ENUM_TYPE_NAME(UnLockType);
QK_ENUM_TYPE_NAME(RewardType);
QK_ENUM_TYPE_NAME(TaskType);
#undef QK_ENUM_TYPE_NAME
