// Small enumerations shaped like the game's, named for the stored-text tests.
#pragma once

#include "frame/EnumNames.h"

#include <cstdint>

namespace storage_test {
// Three enums and the EnumNames specialisations that tie their values to text, so name lookups can
// be tried on a zero-based enum, one that starts at 1 and one stored in a byte.
enum class UnlockState { Lock = 0, WaitUnlock = 1, Unlock = 2 };
enum class TaskType { SignInDay = 1, GradeNum = 2, BestScore = 3, GameTimes = 4, ReliveTimes = 5 };
enum class Tiny : std::uint8_t { Zero = 0, Max = 255 };
}  // namespace storage_test

template <>
struct EnumNames<storage_test::UnlockState> {
    using E = storage_test::UnlockState;
    static constexpr EnumEntry<E> entries[] = {{E::Lock, "Lock"}, {E::WaitUnlock, "WaitUnlock"}, {E::Unlock, "Unlock"}};
};

template <>
struct EnumNames<storage_test::TaskType> {
    using E = storage_test::TaskType;
    static constexpr EnumEntry<E> entries[] = {{E::SignInDay, "SignInDay"},
                                               {E::GradeNum, "GradeNum"},
                                               {E::BestScore, "BestScore"},
                                               {E::GameTimes, "GameTimes"},
                                               {E::ReliveTimes, "ReliveTimes"}};
};

template <>
struct EnumNames<storage_test::Tiny> {
    using E = storage_test::Tiny;
    // Only both ends of the uint8_t range are named, so a value such as 7 is valid in the type yet
    // has no entry.
    static constexpr EnumEntry<E> entries[] = {{E::Zero, "Zero"}, {E::Max, "Max"}};
};
