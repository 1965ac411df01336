#include "city/ads/ADHelper.h"

#include <fmt/format.h>

#include "city/guide/GuideMgr.h"
#include "data/save/LocalSave.h"
#include "engine/core/Log.h"
#include "frame/bus/TypedBus.h"
#include "publisher_kit/AdManager.h"
#include "ui/WindowMgr.h"
#include "ui/windows/ScreenHooks.h"

void ADHelper::Init() {
    subs_.Clear();
    // A level built, rebuilt or left ends the play that was.
    auto playChange = [this] { ++play_; };
    subs_.Add(Subscribe<msg::StartBattle>(playChange));
    subs_.Add(Subscribe<msg::RestartLevel>(playChange));
    subs_.Add(Subscribe<msg::SetNewLevel>(playChange));
    subs_.Add(Subscribe<msg::ExitBattle>(playChange));
    subs_.Add(Subscribe<msg::BattleToCastle>(playChange));
}

void ADHelper::Clear() { subs_.Clear(); }

std::string_view ADHelper::WindowOf(AdType type) {
    switch (type) {
        case AdType::FreeSkill:
        case AdType::UnlockArea: return "BattleWindow";
        case AdType::Revive: return "ContinueWindow";
        case AdType::DoubleReward: return "WinWindow";
        default: return {};
    }
}

ADHelper::Asker ADHelper::CurrentAsker(AdType type) const {
    // Only a window open at the request can have asked; a placement may be reached without it.
    const std::string_view window = WindowOf(type);
    const bool asked = !window.empty() && WindowMgr::Instance().IsOpen(window);
    return Asker{play_, BattleMgr::Instance().state, asked ? std::string(window) : std::string()};
}

std::optional<std::string> ADHelper::Gone(const Asker& asker) const {
    if (asker.play != play_) return "the play that asked for it has ended";
    if (asker.state != BattleMgr::Instance().state)
        return fmt::format("the game has moved from {} to {}", EnumToString(asker.state),
                           EnumToString(BattleMgr::Instance().state));
    if (!asker.window.empty() && !WindowMgr::Instance().IsOpen(asker.window))
        return fmt::format("{} has closed", asker.window);
    return std::nullopt;
}

void ADHelper::CheckShowRewardAD(AdType type, Reward successAD) {
    Quorrel::AdManager* ads = Quorrel::AdManager::Existing();
    if (!ads || !ads->IsRewardADReady()) {
        ShowTip(TIP_NO_AD);
        return;
    }
    // A platform ad may call back late: the reward goes to the asker or to nobody, never elsewhere.
    ads->ShowRewardAD(EnumToString(type), [type, asker = CurrentAsker(type), successAD = std::move(successAD)] {
        if (const std::optional<std::string> why = ADHelper::Instance().Gone(asker)) {
            eng::Log::WarningF("Reward {} dropped: {}", EnumToString(type), *why);
            return;
        }
        // What the ad pays for (a skill, a slot, a revive, a doubled reward) is one store transaction.
        LocalSave::Group paid;
        if (successAD) successAD();
    });
}

ADHelper::Placement ADHelper::PlacementFor(AdType type) {
    return [type](Reward successAD) { ADHelper::Instance().CheckShowRewardAD(type, std::move(successAD)); };
}

bool ADHelper::CheckCanInter() const { return !GuideMgr::Instance().CheckIsGuide(GuideType::NormalGuide); }

void ADHelper::CheckShowInterAD(bool) {
    if (!CheckCanInter()) return;
    Quorrel::AdManager* ads = Quorrel::AdManager::Existing();
    if (ads && ads->IsInterstitialCanShow()) ads->ShowInterstitialAD();
}

void ADHelper::ShowTip(std::string_view text) const {
    if (const auto& show = ScreenHooks::Get().showTip) show(text);
    else eng::Log::Info(text);
}
