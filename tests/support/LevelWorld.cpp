#include "LevelWorld.h"

#include "data/tables/RefDataMgr.h"
#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsWorld.h"
#include "frame/boot/BootTable.h"
#include "frame/pool/ObjectPool.h"
#include "game/BootWiring.h"
#include "game/GameComponents.h"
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
    eng::Log::SetSilenced(true);
    eng::Resources::SetRoot(QK_RESOURCES_DIR);
    eng::Resources::ClearCache();
    eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
    eng::Random::Seed(seed);
    eng::Audio::Start(eng::AudioBackend::Null);  // a fresh record of what the level played
    RegisterGameComponents();
    WireBoot(boot_);
    engine_ = std::make_unique<eng::Engine>();
    eng::PhysicsWorld::Install(*engine_);
    ObjectPool::Instance().Clear();
    ObjectPool::Instance().Init();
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
