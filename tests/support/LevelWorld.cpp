#include "LevelWorld.h"

#include "battle/BattleComponents.h"
#include "data/tables/RefDataMgr.h"
#include "engine/anim/AnimComponents.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "frame/FrameComponents.h"
#include "frame/ObjectPool.h"
#include "puzzle/PuzzleComponents.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/play/GameMgr.h"
#include "puzzle/view/GameViewMgr.h"

namespace {
// The boot component's main-loop ticks, in their order: game view, then level.
class MainLoopTicker : public eng::Component {
public:
    void Update() override {
        GameViewMgr::Instance().Tick(eng::Time::deltaTime());
        LevelMgr::Instance().Tick(eng::Time::deltaTime());
    }
};
}  // namespace

LevelWorld::LevelWorld(std::uint64_t seed) {
    eng::Log::SetSilenced(true);
    eng::Resources::SetRoot(QK_RESOURCES_DIR);
    eng::Resources::ClearCache();
    eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
    eng::Random::Seed(seed);
    eng::RegisterCoreComponents();
    RegisterFrameComponents();
    eng::RegisterAnimComponents();
    eng::RegisterPhysicsComponents();
    eng::RegisterRenderComponents();
    RegisterBattleComponents();
    RegisterPuzzleComponents();
    engine_ = std::make_unique<eng::Engine>();
    eng::PhysicsWorld::Install(*engine_);
    ObjectPool::Instance().Clear();
    ObjectPool::Instance().Init();
    RefDataMgr::Instance().LoadAllNow();
    engine_->scene().CreateGameObject("MainLoop")->AddComponent<MainLoopTicker>();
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
    LevelMgr::Instance().Init();
    GameMgr::Instance().Init();
    GameViewMgr::Instance().Init();
    booted_ = true;
}
