// The enumerations every subsystem shares: colours, crate sizes, unlock states, screens, skills.
#pragma once

#include "frame/EnumNames.h"
#include "frame/boot/BattleState.h"

// The colour of a crate, an archer slot and an enemy; 0 only in the layout library (no colour yet).
enum class ProductType : int {
    None = 0,
    Soldier_1 = 1,
    Soldier_2 = 2,
    Soldier_3 = 3,
    Soldier_4 = 4,
    Soldier_5 = 5,
    Soldier_6 = 6,
    Soldier_7 = 7,
    Soldier_8 = 8,
    Soldier_9 = 9,
};
// Counts the colours 1 to 9 and leaves out None, so an array indexed directly by the enumeration's
// value needs 10 slots.
constexpr int PRODUCT_COLOR_COUNT = 9;

enum class BoxType : int { Small = 0, Medium = 1, Large = 2 };

enum class UnlockState : int { Lock = 0, WaitUnlock = 1, Unlock = 2 };

enum class DarkType : int { EnterLevel = 0, ExitLevel = 1, RestartLevel = 2, NextLevel = 3, BattleToCastle = 4 };

enum class CurrencyType : int { Gold = 0, Diamond = 1 };

enum class SkillType : int { ClearOnce = 0, Refresh = 1 };

// None has no entry, so EnumToString writes it as "0" and EnumParse reads that back through its
// number branch. The table starts at 1, which makes EnumListsZeroTo false for this type.
template <>
struct EnumNames<ProductType> {
    static constexpr EnumEntry<ProductType> entries[] = {
        {ProductType::Soldier_1, "Soldier_1"}, {ProductType::Soldier_2, "Soldier_2"},
        {ProductType::Soldier_3, "Soldier_3"}, {ProductType::Soldier_4, "Soldier_4"},
        {ProductType::Soldier_5, "Soldier_5"}, {ProductType::Soldier_6, "Soldier_6"},
        {ProductType::Soldier_7, "Soldier_7"}, {ProductType::Soldier_8, "Soldier_8"},
        {ProductType::Soldier_9, "Soldier_9"}};
};
// EnumParse takes "Medium" and "1" alike. It also takes "3", which has no member here, so a parsed
// value needs a range check before it indexes anything.
template <>
struct EnumNames<BoxType> {
    static constexpr EnumEntry<BoxType> entries[] = {
        {BoxType::Small, "Small"}, {BoxType::Medium, "Medium"}, {BoxType::Large, "Large"}};
};
// Listed in value order from 0, so EnumListsZeroTo(UnlockState::Unlock) holds: the count reaches
// 3, one more than the last value.
template <>
struct EnumNames<UnlockState> {
    static constexpr EnumEntry<UnlockState> entries[] = {
        {UnlockState::Lock, "Lock"}, {UnlockState::WaitUnlock, "WaitUnlock"}, {UnlockState::Unlock, "Unlock"}};
};
template <>
struct EnumNames<DarkType> {
    static constexpr EnumEntry<DarkType> entries[] = {{DarkType::EnterLevel, "EnterLevel"},
                                                      {DarkType::ExitLevel, "ExitLevel"},
                                                      {DarkType::RestartLevel, "RestartLevel"},
                                                      {DarkType::NextLevel, "NextLevel"},
                                                      {DarkType::BattleToCastle, "BattleToCastle"}};
};
template <>
struct EnumNames<CurrencyType> {
    static constexpr EnumEntry<CurrencyType> entries[] = {{CurrencyType::Gold, "Gold"},
                                                          {CurrencyType::Diamond, "Diamond"}};
};
// A skill added without an entry here leaves EnumCount at 2 and is written as its number instead
// of its name.
template <>
struct EnumNames<SkillType> {
    static constexpr EnumEntry<SkillType> entries[] = {{SkillType::ClearOnce, "ClearOnce"},
                                                       {SkillType::Refresh, "Refresh"}};
};
