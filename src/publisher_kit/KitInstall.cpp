/*
 * Builds the kit in a scene and clears its process-wide state again. InstallPublisherKit registers
 * the component types, settles the services and only then activates the root object, because
 * components use the services as they wake: CrashCallBack::Awake calls the native bridge at once.
 * ResetPublisherKit undoes the static side, so that a later install does not start from an earlier
 * run's state.
 */
#include "publisher_kit/KitInstall.h"

#include <string>

#include "data/save/LocalSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "publisher_kit/AdManager.h"
#include "publisher_kit/AdsHandler.h"
#include "publisher_kit/AnalyticsManager.h"
#include "publisher_kit/ConsentMgr.h"
#include "publisher_kit/CrashCallBack.h"
#include "publisher_kit/FBMgr.h"
#include "publisher_kit/QvCoDelegator.h"
#include "publisher_kit/QvSDKBundleBehaviour.h"
#include "publisher_kit/QvSDKTime.h"
#include "publisher_kit/SDKBundle.h"
#include "publisher_kit/Tracking.h"
#include "publisher_kit/services/KitServices.h"
#include "publisher_kit/services/LocalPlugins.h"

namespace Quorrel::Bundles::Internal {

void RegisterPublisherKitComponents() {
    eng::ComponentRegistry::Register<QvSDKBundleBehaviour>(QvSDKBundleBehaviour::CLASS_NAME);
    eng::ComponentRegistry::Register<CrashCallBack>(CrashCallBack::CLASS_NAME);
    eng::ComponentRegistry::Register<QvCoDelegator>(std::string(QvCoDelegator::CLASS_NAME));
    eng::ComponentRegistry::Register<QvSDKTime>(QvSDKTime::CLASS_NAME);
    eng::ComponentRegistry::Register<AdsHandler>(AdsHandler::CLASS_NAME);
    eng::ComponentRegistry::Register<Quorrel::AdManager>(Quorrel::AdManager::CLASS_NAME);
}

eng::GameObject* InstallPublisherKit(eng::Scene& scene, const KitOptions& options) {
    // One kit per process: a second call must not replace the services under the running one.
    if (QvSDKBundleBehaviour* running = QvSDKBundleBehaviour::Instance()) return running->gameObject();
    RegisterPublisherKitComponents();
    kitsvc::KitServices::SetDataDir(options.dataDir.empty() ? LocalSave::DataFolder() : options.dataDir);
    // Works on a local copy, so the overrides below leave the caller's options untouched. They
    // must be applied before UseLocal receives the settings.
    kitsvc::LocalServicesSettings services = options.services ? *options.services : kitsvc::LocalServicesSettings::Load();
    if (options.installerName) services.installerName = *options.installerName;
    // Only a negative delay is replaced, and only in a headless run: -1 becomes 0, while 2 stays
    // 2.
    if (options.headless && services.ads.closeAfterSeconds < 0.f) services.ads.closeAfterSeconds = 0.f;
    kitsvc::KitServices::UseLocal(services);

    // Has to precede the root's activation, since AnalyticsManager::InstantiateGameAnalytics finds
    // its scene through Scene::Current() and skips its scene object without one.
    eng::Scene::SetCurrent(&scene);
    eng::GameObject* root = scene.CreateGameObject(services.crashReceiver.empty() ? "QvSDKBundle" : services.crashReceiver);
    // Held inactive while the fields are set, so the kit's creation hook sees them.
    root->SetActive(false);
    root->AddComponent<QvSDKBundleBehaviour>()->logLevel = options.logLevel;
    root->AddComponent<CrashCallBack>();
    root->SetActive(true);
    return root;
}

void ResetPublisherKit() {
    kitsvc::LocalPlugins::UninstallCrashHandler();
    kitsvc::KitServices::Reset();
    SDKBundle::ReloadSettings();
    ConsentMgr::ResetForTests();
    Analytics::FBMgr::ResetForTests();
    Analytics::AnalyticsManager::Reset();
    QvSDKBundleBehaviour::ResetStatics();
    // Handlers left from an earlier run would otherwise still be called in the next one.
    Tracking::callBackEvent.Clear();
    QvSDKTime::SetClock({});
    // DEBUG is also the default of KitOptions::logLevel, so logging starts again from the same
    // level.
    QvLog::Initialize(QvLogLevel::DEBUG);
}

}  // namespace Quorrel::Bundles::Internal
