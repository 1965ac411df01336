// The game's one door to rewarded advertisements: checks one is ready, names the placement, and pays
// the caller only once the advertisement was watched to its end. Also the game's interstitial rule.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "city/ads/AdType.h"
#include "frame/bus/TypedBus.h"
#include "frame/Singleton.h"
#include "frame/boot/BattleMgr.h"

class ADHelper : public Singleton<ADHelper> {
public:
    static constexpr std::string_view TIP_NO_AD = "No Ad Ready!";

    using Reward = std::function<void()>;
    // The shape of the placement hooks of the layers below (a slot's unlock, a skill's refill).
    using Placement = std::function<void(Reward successAD)>;

    // Who asked for a reward: the play it belongs to, the game's mode and the window whose button
    // asked (none for placements without one). A reward is paid only while all three still stand.
    struct Asker {
        int play = 0;
        BattleState state = BattleState::Main;
        std::string window;
    };

    // Starts counting plays (a level built, rebuilt, left): every reward asked for before belongs to
    // the play that asked.
    void Init();
    void Clear();

    // No advertisement ready: the tip, and `successAD` is never called. Otherwise the kit shows one;
    // closing it early or a failed show pays nothing, and a reward that arrives after its asker has
    // gone is dropped with one log line.
    void CheckShowRewardAD(AdType type, Reward successAD);
    Asker CurrentAsker(AdType type) const;
    // Why the asker can no longer take its reward; none while it can.
    std::optional<std::string> Gone(const Asker& asker) const;
    // The window whose button asks for the placement; empty for those asked from the scene alone.
    static std::string_view WindowOf(AdType type);
    int Play() const { return play_; }
    // A hook that asks for the advertisement of `type` through this helper.
    static Placement PlacementFor(AdType type);

    // No interstitial while the first battle's tutorial runs.
    bool CheckCanInter() const;
    void CheckShowInterAD(bool canCheckInterPush);

    // The message-tip window; unset, the tip goes to the log.

private:
    void ShowTip(std::string_view text) const;
    int play_ = 0;
    Subscriptions subs_;
};
