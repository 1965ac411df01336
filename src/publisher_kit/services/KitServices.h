// Where the kit finds its outside services; local stand-ins unless a platform build installs the real ones.
#pragma once

#include <filesystem>
#include <memory>

#include "publisher_kit/services/AdNetwork.h"
#include "publisher_kit/services/ConsentService.h"
#include "publisher_kit/services/EventLog.h"
#include "publisher_kit/services/EventServices.h"
#include "publisher_kit/services/LocalServicesSettings.h"
#include "publisher_kit/services/NativeBridge.h"

namespace Quorrel::Bundles::Internal::kitsvc {

class LocalAdNetwork;
class LocalConsentService;
class LocalAnalyticsService;
class LocalAttributionService;
class LocalSocialService;

class KitServices {
public:
    // Services are made on first use: the local ones, from "SDKBundle/LocalServices" and the data folder.
    static IAdNetwork& AdNetwork();
    static IConsentService& Consent();
    static IAnalyticsService& Analytics();
    static IAttributionService& Attribution();
    static ISocialService& Social();
    static NativeBridge& Native();
    static EventLog& Events();

    // Where the local services keep their files ("events.jsonl", "consent.json"); "data" below the working
    // folder until the program sets the one it was given. Takes effect for services made afterwards.
    static void SetDataDir(std::filesystem::path dir);
    static const std::filesystem::path& DataDir();

    // Replaces every service with fresh local ones using `settings` (tests, tools, the headless program).
    static void UseLocal(const LocalServicesSettings& settings);
    // A platform build puts its own in place of the local ones.
    static void Install(std::unique_ptr<IAdNetwork> network);
    static void Install(std::unique_ptr<IConsentService> consent);
    static void Install(std::unique_ptr<IAnalyticsService> analytics);
    static void Install(std::unique_ptr<IAttributionService> attribution);
    static void Install(std::unique_ptr<ISocialService> social);

    // The local services in use, or null when another implementation is installed.
    static LocalAdNetwork* LocalAds();
    static LocalConsentService* LocalConsent();
    static LocalAnalyticsService* LocalAnalytics();
    static LocalAttributionService* LocalAttribution();
    static LocalSocialService* LocalSocial();

    // Drops every service and every callback still on its way; the next use starts afresh.
    static void Reset();
};

}  // namespace Quorrel::Bundles::Internal::kitsvc
