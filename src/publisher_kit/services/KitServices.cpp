/*
 * Keeps one process-wide registry of services and fills each slot on first use with a local
 * implementation, unless Install has put another one there. Settings are loaded once and shared by
 * the local services, and the event log is created when the first service that writes to it is
 * made. Reset empties the slots, so the same lazy path runs again with new objects. References
 * handed out earlier end with the objects they name, except the native bridge, which stays in
 * place.
 */
#include "publisher_kit/services/KitServices.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "publisher_kit/services/LocalAdNetwork.h"
#include "publisher_kit/services/LocalAnalyticsService.h"
#include "publisher_kit/services/LocalAttributionService.h"
#include "publisher_kit/services/LocalConsentService.h"
#include "publisher_kit/services/LocalPlugins.h"
#include "publisher_kit/services/LocalSocialService.h"
#include "publisher_kit/services/MainThreadQueue.h"

namespace Quorrel::Bundles::Internal::kitsvc {
namespace {

// Members are destroyed in reverse order of declaration, so the analytics service, which keeps a
// reference to the event log, goes before the log. Keep events declared above it.
struct Registry {
    std::filesystem::path dataDir = "data";
    std::unique_ptr<LocalServicesSettings> settings;
    std::unique_ptr<EventLog> events;
    std::unique_ptr<IAdNetwork> ads;
    std::unique_ptr<IConsentService> consent;
    std::unique_ptr<IAnalyticsService> analytics;
    std::unique_ptr<IAttributionService> attribution;
    std::unique_ptr<ISocialService> social;
    // The bridge outlives everything: the crash handler may reach it from a signal at any time.
    NativeBridge native;
    bool pluginsRegistered = false;
};

// A function-local static is built on the first call, so code running during static initialization
// elsewhere can already use the registry.
Registry& R() {
    static Registry registry;
    return registry;
}

// Loads the settings only while the slot is empty. UseLocal fills the slot beforehand, which keeps
// Load() from being called.
const LocalServicesSettings& Settings() {
    Registry& r = R();
    if (!r.settings) r.settings = std::make_unique<LocalServicesSettings>(LocalServicesSettings::Load());
    return *r.settings;
}

void RegisterPlugins() {
    Registry& r = R();
    const LocalServicesSettings& s = Settings();
    LocalPlugins::Register(r.native, s.installerName, s.crashReceiver);
    // Native messages reach the components of the root object of that name, as on the device.
    r.native.SetMessageSink([](std::string_view objectName, std::string_view method) {
        // The scene is looked up for each message, not at registration, so a scene change needs no
        // new sink. With no current scene or no object of that name the message is dropped.
        eng::Scene* scene = eng::Scene::Current();
        eng::GameObject* go = scene ? scene->Find(objectName) : nullptr;
        if (!go) return;
        for (const auto& c : go->components())
            if (auto* receiver = dynamic_cast<NativeMessageReceiver*>(c.get())) receiver->OnNativeMessage(method);
    });
    r.pluginsRegistered = true;
}

}  // namespace

// The analytics, attribution and social services are all built on this one log, so their events
// share it. Replacing the log alone would leave the analytics service with a dangling reference.
EventLog& KitServices::Events() {
    Registry& r = R();
    if (!r.events) r.events = std::make_unique<EventLog>(r.dataDir);
    return *r.events;
}

IAdNetwork& KitServices::AdNetwork() {
    Registry& r = R();
    // Its own generator from the game's seed: the same seed gives the same fills and failures.
    if (!r.ads) r.ads = std::make_unique<LocalAdNetwork>(Settings().ads, eng::Random::CurrentSeed());
    return *r.ads;
}

IConsentService& KitServices::Consent() {
    Registry& r = R();
    if (!r.consent) r.consent = std::make_unique<LocalConsentService>(Settings().consent, r.dataDir);
    return *r.consent;
}

IAnalyticsService& KitServices::Analytics() {
    Registry& r = R();
    if (!r.analytics) r.analytics = std::make_unique<LocalAnalyticsService>(Events());
    return *r.analytics;
}

IAttributionService& KitServices::Attribution() {
    Registry& r = R();
    if (!r.attribution) r.attribution = std::make_unique<LocalAttributionService>(Events());
    return *r.attribution;
}

ISocialService& KitServices::Social() {
    Registry& r = R();
    if (!r.social) r.social = std::make_unique<LocalSocialService>(Events(), Settings().socialInitSeconds);
    return *r.social;
}

// Registers the plugins on the first call and again on the first call after Reset, since the flag
// is cleared there while the bridge object itself remains.
NativeBridge& KitServices::Native() {
    if (!R().pluginsRegistered) RegisterPlugins();
    return R().native;
}

void KitServices::SetDataDir(std::filesystem::path dir) { R().dataDir = std::move(dir); }
const std::filesystem::path& KitServices::DataDir() { return R().dataDir; }

// Reset has to come first because it also drops the settings slot. No service is built here; each
// one picks up the new settings when it is next asked for.
void KitServices::UseLocal(const LocalServicesSettings& settings) {
    Reset();
    R().settings = std::make_unique<LocalServicesSettings>(settings);
}

// The previous service is destroyed at once, so references obtained from AdNetwork() must not be
// kept across this call. A null pointer empties the slot, and the next use makes the local service
// again. The same holds for the overloads below.
void KitServices::Install(std::unique_ptr<IAdNetwork> network) { R().ads = std::move(network); }
void KitServices::Install(std::unique_ptr<IConsentService> consent) { R().consent = std::move(consent); }
void KitServices::Install(std::unique_ptr<IAnalyticsService> analytics) { R().analytics = std::move(analytics); }
void KitServices::Install(std::unique_ptr<IAttributionService> attribution) {
    R().attribution = std::move(attribution);
}
void KitServices::Install(std::unique_ptr<ISocialService> social) { R().social = std::move(social); }

// Goes through AdNetwork(), so asking for the local service creates it when the slot is empty.
LocalAdNetwork* KitServices::LocalAds() { return dynamic_cast<LocalAdNetwork*>(&AdNetwork()); }
LocalConsentService* KitServices::LocalConsent() { return dynamic_cast<LocalConsentService*>(&Consent()); }
LocalAnalyticsService* KitServices::LocalAnalytics() { return dynamic_cast<LocalAnalyticsService*>(&Analytics()); }
LocalAttributionService* KitServices::LocalAttribution() {
    return dynamic_cast<LocalAttributionService*>(&Attribution());
}
LocalSocialService* KitServices::LocalSocial() { return dynamic_cast<LocalSocialService*>(&Social()); }

// The queue is cleared before the services go, so no pending callback is left to run against their
// replacements. The event log is released after the services built on it. The data folder and the
// bridge are kept.
void KitServices::Reset() {
    Registry& r = R();
    MainThreadQueue::Instance().Clear();
    r.ads.reset();
    r.consent.reset();
    r.analytics.reset();
    r.attribution.reset();
    r.social.reset();
    r.events.reset();
    r.settings.reset();
    r.pluginsRegistered = false;
}

}  // namespace Quorrel::Bundles::Internal::kitsvc
