#include "puzzle/authoring/LayoutAuthoring.h"

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "frame/pool/ObjectPool.h"
#include "puzzle/authoring/GM.h"

int RunLayoutAuthoring(const std::string& resourcesRoot) {
    const std::filesystem::path root(resourcesRoot);
    eng::Resources::SetRoot(root);

    eng::Engine engine;
    ObjectPool::Instance().Init();
    // The shipped library lives in the resources tree, not in a player's data folder.
    auto previous = GM::outputFile;
    GM::outputFile = root / "Refjson" / "BoxPileData.txt";
    eng::GameObject* host = engine.scene().CreateGameObject("GM");
    GM* gm = host->AddComponent<GM>();  // Awake does the work
    const bool written = gm->written;
    GM::outputFile = previous;
    ObjectPool::Instance().Clear();
    if (!written) eng::Log::Error("Layout library not written; see the errors above");
    return written ? 0 : 1;
}
