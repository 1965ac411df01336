// Settles the player's privacy consent through the consent service before the kit starts its services.
#pragma once

#include <optional>
#include <string>

#include "frame/Singleton.h"
#include "publisher_kit/KitEvent.h"

namespace Quorrel::Bundles::Internal {

class ConsentMgr : public Singleton<ConsentMgr> {
public:
    static constexpr const char* TAG = "QvSDKBundle";

    // Raised when consent is settled, with or without success; possibly twice (stored status, then update).
    KitEvent<> ConsentCallBackEvent;

    bool CanRequestAds() const;
    void Init();
    void ConsentCallBack() { ConsentCallBackEvent.Invoke(); }
    bool IsShowTime() const { return true; }

private:
    void GatherConsent();
    void Complete(std::optional<std::string> error);
};

}  // namespace Quorrel::Bundles::Internal
