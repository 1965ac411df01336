/*
 * Builds and tears down the scene of a level. SetData must come first: it stores the level and
 * play models and binds two callbacks. StartBattle leads to InitView, which takes the scene root
 * from the pool, finds its children and fills the parts, then starts a routine that works out the
 * colour demand from the pile. That routine hands the demand to the enemies, readies the pile and
 * raises demandReady. Clear returns the scene to the pool, while Forget drops references to a
 * scene already gone.
 */
#include "puzzle/view/GameView.h"

#include <algorithm>
#include <string>

#include "battle/archers/ArcheryProxy.h"
#include "battle/archers/ArrowProxy.h"
#include "data/tables/RefBox.h"
#include "data/types/GuideStatus.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "frame/CoDelegator.h"
#include "frame/pool/ObjectPool.h"
#include "frame/bus/TypedBus.h"
#include "puzzle/box/BoxView.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/pile/BoxRowLayer.h"
#include "puzzle/play/GameInfo.h"

#if QK_PUZZLE_KIT_EVENTS
#include "publisher_kit/SDKBundle.h"
#endif

namespace {
eng::GameObject* ChildGO(eng::GameObject* root, const char* path) {
    eng::Transform* t = root ? root->transform().Find(path) : nullptr;
    // A missing child is logged and gives null, so the other lookups go on; a null root gives null
    // without a log line.
    if (root && !t) eng::Log::Error(std::string("Game root lacks ") + path);
    return t ? t->gameObject() : nullptr;
}

int ArrowsOf(const BoxView& box) {
    const RefBox* row = RefBox::GetRefBox(box.data().BoxType);
    // The table row of the crate's type comes first, then the row stored with the crate; with
    // neither, the crate adds nothing to the demand.
    return row ? row->Count : (box.data().refBox ? box.data().refBox->Count : 0);
}
}  // namespace

// The class declares pace before enemyView, so pace is already built when MakeEnemyView hands it
// over. Keep that order.
GameView::GameView() : enemyView(MakeEnemyView()) {}

std::unique_ptr<EnemyView> GameView::MakeEnemyView() {
    auto view = std::make_unique<EnemyView>(pace);
    // The first formation in range freezes the field while the tutorial waits for its first step.
    view->tutorialHold = [] { return GuideStatus::IsAt(GuideType::NormalGuide, GuideState::Normal_WaitInit); };
    return view;
}

GameView::~GameView() { Unbind(); }

void GameView::SetData(LevelInfo* level, GameInfo* game) {
    // Runs while gameInfo still points to the old play; after the assignment the old callbacks
    // could no longer be removed, and a repeated SetData would bind twice.
    Unbind();
    levelInfo = level;
    gameInfo = game;
    if (gameInfo) {
        gameInfo->reviveReset.Add(this, &GameView::ReviveReset);
        gameInfo->refreshBox.Add(this, &GameView::RefreshBox);
    }
}

void GameView::Unbind() {
    // Removal goes through the stored pointer, so the GameInfo must live until the view is unbound
    // or destroyed.
    if (!gameInfo) return;
    gameInfo->reviveReset.Remove(this, &GameView::ReviveReset);
    gameInfo->refreshBox.Remove(this, &GameView::RefreshBox);
}

void GameView::StartBattle() {
#if QK_PUZZLE_KIT_EVENTS
    Quorrel::SDKBundle::OnGameStarted(std::to_string(LevelMgr::Instance().GetLevel()));
#endif
    InitView();
}

void GameView::FindChildren() {
    eng::GameObject* root = itemGO.Get();
    eng::GameObject* arrows = ChildGO(root, "ArrowRoot");
    arrowRoot = arrows ? &arrows->transform() : nullptr;
    eng::GameObject* cam = ChildGO(root, "GameCamera");
    battleCameraPoint = cam ? &cam->transform() : nullptr;
    eng::GameObject* bg = ChildGO(root, "Ground/BGType");
    bgRoot = bg ? &bg->transform() : nullptr;
    eng::GameObject* atk = ChildGO(root, "AtkPoints");
    atkPointRoot = atk ? &atk->transform() : nullptr;
    boxGO = ChildGO(root, "Box");
    areaGO = ChildGO(root, "Area");
    enemyGO = ChildGO(root, "Enemy");
    groundGO = ChildGO(root, "Ground");
    boxPile.SetRoot(boxGO);
}

eng::Camera* GameView::GameCamera() const {
    // The point is a plain pointer that may outlast the scene, so the root is checked before it is
    // followed.
    return battleCameraPoint && itemGO.Alive() ? battleCameraPoint->gameObject()->GetComponent<eng::Camera>() : nullptr;
}

void GameView::InitView() {
    if (!levelInfo || !gameInfo || !levelInfo->levelData) {
        eng::Log::Error("GameView has no level to build");
        return;
    }
    // A scene still standing is refilled in place; a root fresh from the pool needs its children
    // looked up again.
    if (!itemGO.Alive()) {
        itemGO = ObjectPool::Instance().Get("Game", "Game", nullptr, false);
        if (!itemGO.Alive()) return;
        FindChildren();
        // Once, with the first battle: later levels then take everything from the pools.
        if (levelInfo->layerTypeData) BoxRowLayer::WarmUpPool(*levelInfo->layerTypeData);
        EnemyView::WarmUpPools();
    }
    itemGO->SetActive(true);
    ArcheryProxy::arrowRoot = arrowRoot;
    demandReady = false;

    RefreshBG();
    boxPile.SetBoxPile(*levelInfo->levelData);
    vacanciesView.SetData(areaGO, &gameInfo->vacanciesInfo);
    enemyView->SetData(enemyGO);
    hpView.SetData(groundGO, &gameInfo->hpInfo);

    // Two runs at once would both write peelStages and the level's demand list, so an earlier one
    // is stopped first.
    CoDelegator::StopCoroutineEx(demandRoutine);
    demandRoutine = CoDelegator::Coroutine(CheckMoveOutBasketArrt(LevelMgr::Instance().canReset),
                                           "GameView.CheckMoveOutBasketArrt");
}

void GameView::RefreshBG() {
    if (!bgRoot || !levelInfo) return;
    // Backgrounds count from 1 and children from 0, so number 3 shows child 2. A number without a
    // child hides them all.
    const int active = levelInfo->GetBGName() - 1;
    for (int i = 0; i < bgRoot->childCount(); ++i) bgRoot->GetChild(i)->gameObject()->SetActive(i == active);
}

void GameView::ShuffleDemand(std::vector<ProductType>& list) {
    for (int d = static_cast<int>(list.size()); d >= 2; --d) {
        const int i = d - 1;
        // For i = 10 the lower bound is 4, for i = 3 it is 0. Position i is final once passed, so
        // an entry ends at most 6 places later than it began; towards the front, later swaps can
        // carry it further.
        const int j = eng::Random::Range(std::max(0, i - DisorderRange), i);
        std::swap(list[static_cast<std::size_t>(i)], list[static_cast<std::size_t>(j)]);
    }
}

eng::Routine GameView::CheckMoveOutBasketArrt(bool isReset) {
    // This reference is held across the waits below, so the routine has to be stopped before the
    // level data is replaced.
    LevelData& level = *levelInfo->levelData;
    // Without a reset a stored list is used again, and a replay of the level meets the same order
    // of colours.
    if (isReset || level.productTypeList.empty()) {
        LevelMgr::Instance().canReset = false;
        std::vector<BoxView*> work = boxPile.AllBoxes();
        peelStages.clear();
        // The crates' contacts come with a physics step after their placement. A build started between
        // frames (a direct start) meets its first step only in the next frame, after the routines.
        if (!work.empty()) {
            co_await eng::NextFrame{};
            co_await eng::NextFrame{};
        }
        while (!work.empty()) {
            std::vector<BoxView*> stage;
            // The whole stage is gathered before a collider goes off, so it holds the crates free
            // at the same moment. If crate A covers crate B, the first stage is A and the second
            // is B.
            for (BoxView* box : work)
                if (box->CanUse()) stage.push_back(box);
            // Crates remain but none is free, so waiting longer would loop forever. Those left
            // over join no stage and add no colours to the demand.
            if (stage.empty()) {
                eng::Log::Error("死局");
                break;
            }
            for (BoxView* box : stage) {
                // Taking the collider away, with the crate left in place, is what uncovers the
                // crates below at the next physics step.
                if (box->boxCol()) box->boxCol()->SetEnabled(false);
                work.erase(std::find(work.begin(), work.end(), box));
            }
            peelStages.push_back(std::move(stage));
            // CanUse depends on contacts, which change with a physics step, so the next pass waits
            // a frame.
            if (!work.empty()) co_await eng::NextFrame{};
        }
        std::vector<ProductType> demand;
        for (auto& stage : peelStages) {
            for (BoxView* box : stage) {
                // Switches back on what the peeling switched off; the crates are still in the pile
                // and need their colliders in play.
                if (box->boxCol()) box->boxCol()->SetEnabled(true);
                // One entry per arrow, stage by stage: a crate of 3 arrows adds its colour three
                // times. Colours that can be reached first are therefore asked for first, before
                // the shuffle loosens the order.
                demand.insert(demand.end(), static_cast<std::size_t>(ArrowsOf(*box)), box->data().ProductType);
            }
        }
        ShuffleDemand(demand);
        level.productTypeList = std::move(demand);
    }
    enemyView->AddProductList(level.productTypeList);
    levelInfo->ResetProductCount();
    co_await eng::WaitSeconds{SHOW_DELAY};
    boxPile.SetToShow();
    demandReady = true;
    // Emptied before the messages go out, so a handler that calls Clear or InitView does not stop
    // the routine it is running in.
    demandRoutine = {};
    Post(msg::EnableDark{DarkType::EnterLevel, false});
    if (showWhenReady) {
        showWhenReady = false;
        Post(msg::ShowLevelInit{});
    }
}

void GameView::Clear() {
    CoDelegator::StopCoroutineEx(demandRoutine);
    demandRoutine = {};
    demandReady = false;
    showWhenReady = false;
    if (arrowRoot && itemGO.Alive()) {
        std::vector<ArrowProxy*> arrows;
        // Gathered into a list first, so that recycling an arrow cannot change the children while
        // they are being walked.
        for (eng::Transform* c : arrowRoot->children())
            if (ArrowProxy* a = c->gameObject()->GetComponent<ArrowProxy>()) arrows.push_back(a);
        for (auto it = arrows.rbegin(); it != arrows.rend(); ++it) (*it)->Recycle();
    }
    boxPile.Clear();
    vacanciesView.Clear();
    enemyView->Clear();
    hpView.Clear();
    peelStages.clear();
    // The root goes back last, after the parts have cleared what they hold in the scene.
    if (eng::GameObject* root = itemGO.Get()) ObjectPool::Instance().Recycle(root, true);
    itemGO.Reset();
    // The pointer is shared by the archers, so it is dropped only if it still belongs to this
    // view.
    if (ArcheryProxy::arrowRoot == arrowRoot) ArcheryProxy::arrowRoot = nullptr;
    arrowRoot = battleCameraPoint = bgRoot = atkPointRoot = nullptr;
    boxGO = areaGO = enemyGO = groundGO = nullptr;
}

void GameView::Forget() {
    CoDelegator::StopCoroutineEx(demandRoutine);
    demandRoutine = {};
    demandReady = false;
    // The pile's fields are emptied directly and the enemy view is made anew, because the Clear
    // calls used for a living scene would reach for objects that no longer exist.
    boxPile.layerList.clear();
    boxPile.createOver = boxPile.canCountInit = false;
    vacanciesView.Forget();
    enemyView = MakeEnemyView();
    hpView.Clear();
    peelStages.clear();
    itemGO.Reset();
    if (ArcheryProxy::arrowRoot == arrowRoot) ArcheryProxy::arrowRoot = nullptr;
    arrowRoot = battleCameraPoint = bgRoot = atkPointRoot = nullptr;
    boxGO = areaGO = enemyGO = groundGO = nullptr;
}

void GameView::RestartLevel() {
    Clear();
    InitView();
}

// Hands the enemies the arrows and colours the open slots still hold. It is bound as a callback of
// gameInfo; a direct caller needs SetData with a play first.
void GameView::ReviveReset() { enemyView->ReviveReset(gameInfo->vacanciesInfo.GetCurProductTypeList()); }

void GameView::RefreshBox() { boxPile.UseRefreshProp(); }

eng::Transform* GameView::GetMostColorBox() {
    // The enemy side picks one colour from those on the pile's first floor, then the pile looks
    // for a crate of that colour.
    const ProductType c = enemyView->GetMostColor(boxPile.GetFirstFloorColor());
    return boxPile.GetMostColorBox(static_cast<int>(c));
}
