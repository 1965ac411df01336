// The local consent service: a status stored in the data folder, an update that can fail, a form on the first run.
#pragma once

#include <filesystem>
#include <memory>

#include "publisher_kit/services/ConsentForm.h"
#include "publisher_kit/services/ConsentService.h"
#include "publisher_kit/services/LocalServicesSettings.h"

namespace Quorrel::Bundles::Internal::kitsvc {

class LocalConsentService final : public IConsentService {
public:
    LocalConsentService(LocalConsentSettings settings, std::filesystem::path dataDir);

    ConsentStatus GetConsentStatus() const override { return status_; }
    void Update(const ConsentRequestParameters& parameters, ConsentCallback onDone) override;
    void LoadAndShowConsentFormIfRequired(ConsentCallback onDismissed) override;

    LocalConsentSettings& Settings() { return settings_; }
    // Where the status lives between runs.
    std::filesystem::path StoreFile() const;
    int Updates() const { return updates_; }

    static constexpr const char* STORE_FILE = "consent.json";

private:
    void Load();
    void Store(ConsentChoice choice) const;

    LocalConsentSettings settings_;
    std::filesystem::path dataDir_;
    ConsentStatus status_ = ConsentStatus::Unknown;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    int updates_ = 0;
};

}  // namespace Quorrel::Bundles::Internal::kitsvc
