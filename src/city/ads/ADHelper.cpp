#include "city/ads/ADHelper.h"

#include "city/guide/GuideMgr.h"
#include "data/save/LocalSave.h"
#include "engine/core/Log.h"
#include "publisher_kit/AdManager.h"

void ADHelper::CheckShowRewardAD(AdType type, Reward successAD) {
    Quorrel::AdManager* ads = Quorrel::AdManager::Existing();
    if (!ads || !ads->IsRewardADReady()) {
        ShowTip(TIP_NO_AD);
        return;
    }
    ads->ShowRewardAD(EnumToString(type), [successAD = std::move(successAD)] {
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
    if (showTip) showTip(text);
    else eng::Log::Info(text);
}
