#include "LevelWorld.h"

#include "data/tables/RefDataMgr.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "frame/boot/BootTable.h"
#include "frame/pool/ObjectPool.h"
#include "game/BootWiring.h"
#include "game/GameStart.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/play/GameMgr.h"
#include "puzzle/view/GameViewMgr.h"

namespace {
// Runs the wired main-loop ticks every frame, as the boot component does.
class MainLoopTicker : public eng::Component {
public:
    const BootTable* boot = nullptr;
    void Update() override { boot->TickMainLoop(); }
};
}  // namespace

LevelWorld::LevelWorld(std::uint64_t seed) {
    // What a test puts in place of the player's: a quiet log, the source tree's data, a store in
    // memory and the null sound driver (a fresh record of what the level played).
    eng::Log::SetSilenced(true);
    eng::Resources::SetRoot(QK_RESOURCES_DIR);
    eng::Resources::ClearCache();
    eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
    eng::Audio::Start(eng::AudioBackend::Null);
    // Then the game's own start, as the binary makes it.
    StartGame(seed);
    WireBoot(boot_);
    engine_ = std::make_unique<eng::Engine>();
    InstallWorldSystems(*engine_);
    // The boot's pool and tables at once, where the loading screen spreads them over frames.
    ObjectPool::Instance().Clear();
    boot_[BootStep::ObjectPool]();
    RefDataMgr::Instance().LoadAllNow();
    engine_->scene().CreateGameObject("MainLoop")->AddComponent<MainLoopTicker>()->boot = &boot_;
}

LevelWorld::~LevelWorld() {
    if (booted_) {
        GameViewMgr::Instance().Shutdown();
        GameMgr::Instance().Clear();
        LevelMgr::Instance().Clear();
    }
    ObjectPool::Instance().Clear();
    engine_.reset();
    eng::Log::SetSilenced(false);
}

void LevelWorld::Boot() {
    for (BootStep step : {BootStep::LevelMgr, BootStep::GameMgr, BootStep::GameViewMgr}) boot_[step]();
    booted_ = true;
}
