// The publisher kit's outside files: SDKBundle/Settings.json, SDKBundle/LocalServices.json and the
// stored consent.json; the first byte picks which. None may crash the kit's start.
#include "FuzzSupport.h"
#include "engine/core/Json.h"
#include "publisher_kit/SDKBundleSettings.h"
#include "publisher_kit/services/LocalConsentService.h"
#include "publisher_kit/services/LocalServicesSettings.h"

#include <fstream>

namespace kitsvc = Quorrel::Bundles::Internal::kitsvc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzFreshStore();
    const std::size_t pick = FuzzPick(data, size, 3);
    const std::string text = FuzzText(data, size);
    if (pick == 2) {
        const std::filesystem::path& dir = FuzzScratch();
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the service gets the directory. The bytes go in unparsed, so text that is not JSON
        // reaches the service too.
        std::ofstream(dir / kitsvc::LocalConsentService::STORE_FILE, std::ios::binary) << text;
        kitsvc::LocalConsentService consent(kitsvc::LocalConsentSettings{}, dir);
        (void)consent.GetConsentStatus();
        return 0;
    }
    // With exceptions turned off, malformed text yields a discarded value instead of a throw. Any
    // valid JSON goes on, so FromJson also has to cope with a root that is a number or an array.
    const eng::Json json = eng::Json::parse(text, nullptr, false);
    if (json.is_discarded()) return 0;
    if (pick == 0) (void)Quorrel::Bundles::Internal::SDKBundleSettings::FromJson(json);
    else (void)kitsvc::LocalServicesSettings::FromJson(json);
    return 0;
}
