#include "ui/windows/ScreenHooks.h"

#include "frame/Effects.h"

ScreenHooks& ScreenHooks::Get() {
    static ScreenHooks hooks;
    return hooks;
}

void ScreenHooks::RewardedAd(std::string_view placement, std::function<void()> onSuccess) const {
    if (rewardedAd) rewardedAd(placement, std::move(onSuccess));
    else if (onSuccess) onSuccess();
}

void ScreenHooks::SetEffectsReduced(bool reduced) const {
    if (setEffectsReduced) setEffectsReduced(reduced);
    else Effects::SetReduced(reduced);
}
