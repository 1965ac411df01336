/*
 * Keeps the one ScreenHooks instance, made on first use, and the fallbacks for advertisements and
 * player switches.
 */
#include "ui/windows/ScreenHooks.h"

#include <array>
#include <cstddef>

ScreenHooks& ScreenHooks::Get() {
    static ScreenHooks hooks;
    return hooks;
}

void ScreenHooks::RewardedAd(std::string_view placement, std::function<void()> onSuccess) const {
    if (rewardedAd) rewardedAd(placement, std::move(onSuccess));
    else if (onSuccess) onSuccess();
}

namespace {
// The switches of a build without a settings store.
std::array<bool, 3>& RunSwitches() {
    // Indexed by PlayerSwitch, so a new enumerator needs another place here.
    static std::array<bool, 3> on{true, true, true};
    return on;
}
}  // namespace

bool ScreenHooks::SwitchOn(PlayerSwitch which) const {
    return switchOn ? switchOn(which) : RunSwitches()[static_cast<std::size_t>(which)];
}

// Reading and writing test different hooks, so switchOn and setSwitch must be set together for a
// read to see the stored value.
void ScreenHooks::SetSwitch(PlayerSwitch which, bool on) const {
    if (setSwitch) setSwitch(which, on);
    else RunSwitches()[static_cast<std::size_t>(which)] = on;
}
