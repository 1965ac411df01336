#include "ui/windows/ScreenHooks.h"

ScreenHooks& ScreenHooks::Get() {
    static ScreenHooks hooks;
    return hooks;
}

void ScreenHooks::RewardedAd(std::string_view placement, std::function<void()> onSuccess) const {
    if (rewardedAd) rewardedAd(placement, std::move(onSuccess));
    else if (onSuccess) onSuccess();
}
