// The one call that puts the publisher kit into a run, and what it needs from the program.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "publisher_kit/QvLog.h"
#include "publisher_kit/services/LocalServicesSettings.h"

namespace eng {
class GameObject;
class Scene;
}  // namespace eng

namespace Quorrel::Bundles::Internal {

struct KitOptions {
    // Where the local services keep "events.jsonl" and "consent.json"; empty: LocalSave's data folder.
    std::filesystem::path dataDir;
    // No one presses an advertisement's close button in a headless run: screens close by
    // themselves once their countdown is over.
    bool headless = false;
    // What the install-source plugin reports, instead of the local services' setting.
    std::optional<std::string> installerName;
    // The local services' settings, instead of the resource "SDKBundle/LocalServices".
    std::optional<kitsvc::LocalServicesSettings> services;
    QvLogLevel logLevel = QvLogLevel::DEBUG;
};

// Registers the kit's component types and creates its root object "QvSDKBundle" in `scene`
// (QvSDKBundleBehaviour and CrashCallBack), which starts everything else by itself. Call once at boot,
// after the preference store, LocalSave's data folder, the resources root and the random seed are set.
// Returns the root object (the running kit's, when one is already installed); the game plays on
// whether or not the kit could start.
eng::GameObject* InstallPublisherKit(eng::Scene& scene, const KitOptions& options = {});

// Component types by name, for scenes and prefabs that carry the kit themselves.
void RegisterPublisherKitComponents();

// Forgets every process-wide piece of the kit (services, settings, singletons, crash handler), as if
// the process had just started. For tests and for programs that run the engine more than once.
void ResetPublisherKit();

}  // namespace Quorrel::Bundles::Internal

namespace Quorrel {
using Bundles::Internal::InstallPublisherKit;
using Bundles::Internal::KitOptions;
}  // namespace Quorrel
