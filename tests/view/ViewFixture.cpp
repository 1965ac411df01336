/*
 * Builds a fresh world for each test and gives the view tests their shared steps. A test usually
 * stores a layout, boots, starts the level and waits, then shows the pile and waits until taps are
 * accepted. Time moves only through Step, in fixed frames, so waits are counted in frames and not
 * in real time.
 */
#include "ViewFixture.h"

#include "data/save/LocalSave.h"
#include "battle/units/EnemyProxy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "frame/bus/Send.h"
#include "puzzle/level/LevelInfo.h"
#include "puzzle/pile/BoxRowLayer.h"
#include "puzzle/view/GameView.h"
#include "puzzle/view/GameViewMgr.h"

void ViewFixture::SetUp() {
    world = std::make_unique<LevelWorld>(11);
    engine = &world->engine();
}

void ViewFixture::TearDown() {
    // Points into the world, so it is cleared before the world is destroyed.
    engine = nullptr;
    world.reset();
}

void ViewFixture::StoreLayout(const LevelData& level) {
    LocalSave::SetString(LevelInfo::LevelKey(level.LevelID), ToJsonText(level));
    LocalSave::SetInt(LevelInfo::CUR_LEVEL_KEY, level.LevelID);
}

void ViewFixture::Boot() { world->Boot(); }

void ViewFixture::StartAndWaitReady(int level) {
    GameView* view = GameViewMgr::Instance().View();
    // A direct start shows itself; the tests drive the show-in themselves.
    GameViewMgr::Instance().StartLevel(level);
    view = GameViewMgr::Instance().View();
    // Set before any frame is stepped, or the level could show itself as soon as it is ready.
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

// Tests the condition before each frame and once more after the last, so a condition already met
// costs no frame.
bool ViewFixture::StepUntil(const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        Step(1);
    }
    return done();
}

GameView& ViewFixture::View() { return *GameViewMgr::Instance().View(); }

EnemyProxy* ViewFixture::StandInTarget() {
    eng::GameObject* dummy = engine->scene().CreateGameObject("Target");
    dummy->transform().SetPosition(eng::Vec3(0.f, 0.3f, 10.f));
    EnemyProxy* target = dummy->AddComponent<EnemyProxy>();
    // Returns the same enemy whatever colour is asked for, so a crate of any colour can shoot.
    GameViewMgr::Instance().SetTargetFinder([target](int) { return target; });
    return target;
}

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
    // Sized from boxStack, as layers has already been moved from.
    d.LayerAngleList.assign(d.boxStack.size(), 0.f);
    static const int COUNTS[] = {2, 4, 8};
    for (const auto& layer : d.boxStack)
        for (const auto& b : layer) d.LockCount += COUNTS[static_cast<int>(b.BoxType)];
    return d;
}
