// The game's one door to rewarded advertisements: checks one is ready, names the placement, and pays
// the caller only once the advertisement was watched to its end. Also the game's interstitial rule.
#pragma once

#include <functional>
#include <string_view>

#include "city/ads/AdType.h"
#include "frame/Singleton.h"

class ADHelper : public Singleton<ADHelper> {
public:
    static constexpr std::string_view TIP_NO_AD = "No Ad Ready!";

    using Reward = std::function<void()>;
    // The shape of the placement hooks of the layers below (a slot's unlock, a skill's refill).
    using Placement = std::function<void(Reward successAD)>;

    void Init() {}

    // No advertisement ready: the tip, and `successAD` is never called. Otherwise the kit shows one;
    // closing it early or a failed show pays nothing.
    void CheckShowRewardAD(AdType type, Reward successAD);
    // A hook that asks for the advertisement of `type` through this helper.
    static Placement PlacementFor(AdType type);

    // No interstitial while the first battle's tutorial runs.
    bool CheckCanInter() const;
    void CheckShowInterAD(bool canCheckInterPush);

    // The message-tip window; unset, the tip goes to the log.
    std::function<void(std::string_view text)> showTip;

private:
    void ShowTip(std::string_view text) const;
};
