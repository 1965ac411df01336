#include "ViewFixture.h"

#include "battle/BattleComponents.h"
#include "data/save/LocalSave.h"
#include "data/tables/RefDataMgr.h"
#include "engine/anim/AnimComponents.h"
#include "engine/core/CoreComponents.h"
#include "engine/core/PrefStore.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderComponents.h"
#include "frame/FrameComponents.h"
#include "frame/ObjectPool.h"
#include "puzzle/PuzzleComponents.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/pile/BoxRowLayer.h"
#include "puzzle/play/GameMgr.h"
#include "puzzle/view/GameView.h"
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

void ViewFixture::SetUp() {
    eng::Log::SetSilenced(true);
    eng::Resources::SetRoot(QK_RESOURCES_DIR);
    eng::Resources::ClearCache();
    eng::PrefStore::SetCurrent(std::make_unique<eng::MemoryPrefStore>());
    eng::Random::Seed(11);
    eng::RegisterCoreComponents();
    RegisterFrameComponents();
    eng::RegisterAnimComponents();
    eng::RegisterPhysicsComponents();
    eng::RegisterRenderComponents();
    RegisterBattleComponents();
    RegisterPuzzleComponents();
    engine = std::make_unique<eng::Engine>();
    eng::PhysicsWorld::Install(*engine);
    ObjectPool::Instance().Clear();
    ObjectPool::Instance().Init();
    RefDataMgr::Instance().LoadAllNow();
    engine->scene().CreateGameObject("MainLoop")->AddComponent<MainLoopTicker>();
}

void ViewFixture::TearDown() {
    if (booted) {
        GameViewMgr::Instance().Shutdown();
        GameMgr::Instance().Clear();
        LevelMgr::Instance().Clear();
    }
    ObjectPool::Instance().Clear();
    engine.reset();
    eng::Log::SetSilenced(false);
}

void ViewFixture::StoreLayout(const LevelData& level) {
    LocalSave::SetString(LevelInfo::LevelKey(level.LevelID), ToJsonText(level));
    LocalSave::SetInt(LevelInfo::CUR_LEVEL_KEY, level.LevelID);
}

void ViewFixture::Boot() {
    LevelMgr::Instance().Init();
    GameMgr::Instance().Init();
    GameViewMgr::Instance().Init();
    booted = true;
}

void ViewFixture::StartAndWaitReady(int level) {
    GameView* view = GameViewMgr::Instance().View();
    // A direct start shows itself; the tests drive the show-in themselves.
    GameViewMgr::Instance().StartLevel(level);
    view = GameViewMgr::Instance().View();
    view->showWhenReady = false;
    ASSERT_TRUE(StepUntil([view] { return view->DemandReady(); }, 120));
}

void ViewFixture::ShowAndWaitEnabled() {
    Send::SendMsg(SendType::ShowLevelInit, {});
    ASSERT_TRUE(StepUntil([] { return GameViewMgr::Instance().CheckCanCtrl(); }, 600));
}

void ViewFixture::Step(int frames) {
    for (int i = 0; i < frames; ++i) engine->Frame(1.f / 60.f);
}

bool ViewFixture::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step(1);
    }
    return done();
}

GameView& ViewFixture::View() { return *GameViewMgr::Instance().View(); }

std::vector<BoxView*> ViewFixture::Layer(int index) { return View().boxPile.layerList.at(static_cast<std::size_t>(index))->Boxes(); }

BoxData ViewFixture::Crate(BoxType type, float x, float z, ProductType colour, float y, float rotationY) {
    BoxData b;
    b.BoxType = type;
    b.ProductType = colour;
    b.Pos = SerializableVector3(x, y, z);
    b.RotationY = rotationY;
    return b;
}

LevelData ViewFixture::Layout(int levelId, std::vector<BoxLayer> layers, bool special) {
    LevelData d;
    d.LevelID = levelId;
    d.IsSpecialStage = special;
    d.boxStack = std::move(layers);
    d.LayerAngleList.assign(d.boxStack.size(), 0.f);
    static const int COUNTS[] = {2, 4, 8};
    for (const auto& layer : d.boxStack)
        for (const auto& b : layer) d.LockCount += COUNTS[static_cast<int>(b.BoxType)];
    return d;
}
