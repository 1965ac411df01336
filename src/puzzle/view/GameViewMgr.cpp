/*
 * Connects the messages of a battle to the one GameView it owns and serves as the slots' target
 * finder. Init clears a scene still standing, subscribes, and binds the models after a short
 * delay; a battle then begins by message, by the tutorial or directly through StartLevel. Tick
 * drives the hit stop, the pile and the enemies. Taps are turned into a ray that reaches a crate
 * or a scene button. Handlers that need a view either create it through Bind or do nothing without
 * one.
 */
#include "puzzle/view/GameViewMgr.h"

#include "frame/timers/HitStop.h"
#include "engine/core/Time.h"

#include "battle/units/EnemyProxy.h"
#include "data/types/GuideStatus.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "frame/CoDelegator.h"
#include "frame/boot/BattleMgr.h"
#include "puzzle/PuzzleHooks.h"
#include "puzzle/box/BoxView.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/play/GameMgr.h"
#include "puzzle/play/VacanciesItemInfo.h"
#include "puzzle/view/GameView.h"
#include "puzzle/view/SceneButton.h"

// The view unbinds from the play's models and stops its routines when it goes: made first, they are
// released after this manager at exit.
GameViewMgr::GameViewMgr() {
    GameMgr::Instance();
    eng::Engine::Routines();
    // The slots keep a plain pointer to this manager, which the destructor takes back so that they
    // find no targets afterwards.
    VacanciesItemInfo::SetTargetFinder(this);
}
GameViewMgr::~GameViewMgr() { VacanciesItemInfo::SetTargetFinder(nullptr); }

void GameViewMgr::Init() {
    if (gameView && gameView->HasScene()) gameView->Clear();
    if (!gameView) gameView = std::make_unique<GameView>();
    // A second Init within the delay starts the wait again instead of leaving two routines that
    // both bind.
    CoDelegator::StopCoroutineEx(initGameView);
    initGameView = CoDelegator::Coroutine(InitGameView(), "GameViewMgr.InitGameView");
    InitMsg();
}

eng::Routine GameViewMgr::InitGameView() {
    co_await eng::WaitSeconds{BIND_DELAY};
    // Emptied before going on, so a StartLevel reached from the calls below does not stop the
    // routine it is running in.
    initGameView = {};
    Bind();
    // In this tutorial the battle starts by itself; otherwise the view is bound and waits for
    // StartBattle or StartLevel.
    if (GuideStatus::IsGuide(GuideType::NormalGuide)) {
        gameView->StartBattle();
        if (const auto& start = PuzzleHooks::Get().onGuideStart) start();
    }
}

void GameViewMgr::Bind() {
    if (!gameView) gameView = std::make_unique<GameView>();
    // Both models stay owned by their managers and may be null here, in which case InitView logs
    // an error and builds nothing.
    gameView->SetData(LevelMgr::Instance().levelInfo.get(), GameMgr::Instance().info.get());
}

void GameViewMgr::Clear() {
    CoDelegator::StopCoroutineEx(initGameView);
    initGameView = {};
    // The view and its scene stay as they are; Shutdown is the call that lets go of them.
    ClearMsg();
}

void GameViewMgr::Shutdown() {
    Clear();
    if (gameView) gameView->Forget();
    // Destroying the view unbinds it from the play's GameInfo, so that object must still exist at
    // this point.
    gameView.reset();
    targetOverride_ = nullptr;
}

void GameViewMgr::Tick(float deltaTime) {
    // Real time: the freeze it ends has stopped the scaled clock.
    HitStop::Instance().Tick(eng::Time::unscaledDeltaTime());
    // The hit stop above runs even without a view, so a freeze can end after the battle is gone.
    if (!gameView) return;
    gameView->boxPile.Tick(deltaTime);
    gameView->enemyView->Tick(deltaTime);
}

// The direct way into a level, without the screen mask. It does nothing until both the level and
// the play models exist.
void GameViewMgr::StartLevel(int level) {
    LevelInfo* info = LevelMgr::Instance().levelInfo.get();
    if (!info || !GameMgr::Instance().info) return;
    level = LevelInfo::ClampLevel(level);
    // A delayed start still pending would bind again, and in the tutorial start a second battle,
    // on top of this one.
    if (initGameView) {
        CoDelegator::StopCoroutineEx(initGameView);
        initGameView = {};
    }
    Bind();
    // Comes before the level data changes, because it stops the demand routine, which holds a
    // reference to that data.
    if (gameView->HasScene()) gameView->Clear();
    // Playing the same level again keeps its data and leaves canReset alone, so a demand list
    // already worked out can be used again.
    if (info->CurLevel() != level) {
        info->PlayLevel(level);
        info->InitAll();
        LevelMgr::Instance().canReset = true;
    }
    // A fresh play: slots back to their start, full hit points for this level.
    GameMgr::Instance().info->Clear();
    BattleMgr::Instance().SwitchState(BattleState::Battle);
    // GameView::Clear lowers this flag, so it is raised after the clearing above. The demand
    // routine then posts ShowLevelInit once the level is ready.
    gameView->showWhenReady = true;
    gameView->StartBattle();
    Post(msg::CameraToBattle{});
}

EnemyProxy* GameViewMgr::GetCanShootTarget(int colorNum) {
    // When set, the override replaces the search completely, even with no view or scene.
    if (targetOverride_) return targetOverride_(colorNum);
    return gameView && gameView->HasScene() ? gameView->enemyView->GetCanShootTarget(colorNum) : nullptr;
}

eng::Ref<EnemyProxy> GameViewMgr::Reserve(EnemyProxy& target) {
    // The lock marks the enemy as taken for the slot's shot; Release undoes it if the shot is
    // broken off.
    target.SetLock();
    return &target;
}

void GameViewMgr::Release(const eng::Ref<EnemyProxy>& target) {
    // The enemy may be gone by now; the reference then gives null and there is nothing to unlock.
    if (EnemyProxy* enemy = target.Get()) enemy->SkillUnlocked();
}

eng::Transform* GameViewMgr::GetArrowRoot() const { return gameView ? gameView->arrowRoot : nullptr; }

bool GameViewMgr::CheckCanCtrl() const { return gameView && gameView->boxPile.createOver; }

eng::Transform* GameViewMgr::GetBoxPoint(int index) const {
    return gameView ? gameView->vacanciesView.GetBoxPoint(index) : nullptr;
}

eng::Transform* GameViewMgr::GetBattleCameraPoint() const { return gameView ? gameView->battleCameraPoint : nullptr; }

eng::Transform* GameViewMgr::GetMostColorBox() { return gameView ? gameView->GetMostColorBox() : nullptr; }

std::vector<BoxView*> GameViewMgr::FreeBoxes() const {
    return gameView ? gameView->boxPile.FreeBoxes() : std::vector<BoxView*>{};
}

namespace {
const eng::Camera* TapCamera(const GameView* view) {
    if (view)
        if (eng::Camera* c = view->GameCamera()) return c;
    // Without a view, or with a scene that has no camera, the main camera serves instead.
    return eng::Camera::main();
}
}  // namespace

// Returns true when a crate or a button took the tap, whatever it then does with it. No camera, no
// hit, or an object with neither component gives false.
bool GameViewMgr::TapScreen(eng::Vec2 screenPoint) {
    const eng::Camera* cam = TapCamera(gameView.get());
    if (!cam) return false;
    eng::RaycastHit hit;
    // The mask limits the ray to the click layer, so colliders on other layers cannot take the
    // tap.
    if (!eng::Physics::RaycastFromScreen(*cam, screenPoint, cam->farClipPlane, eng::Layers::Mask(CLICK_LAYER), hit))
        return false;
    eng::GameObject* go = hit.gameObject();
    if (BoxView* box = go->GetComponent<BoxView>()) {
        box->OnClick();
        return true;
    }
    if (SceneButton* button = go->GetComponent<SceneButton>()) {
        button->onClick.Invoke();
        return true;
    }
    return false;
}

// The counterpart of TapScreen, with the same camera: its result can be passed there to aim at
// this crate. Without a camera it gives (0, 0).
eng::Vec2 GameViewMgr::ScreenPointOf(const BoxView& box) const {
    const eng::Camera* cam = TapCamera(gameView.get());
    if (!cam) return eng::Vec2(0.f);
    // The ray is tested against colliders, so the collider's centre is the point to aim at; the
    // transform's position serves when there is none.
    const eng::Vec3 centre = box.boxCol() ? box.boxCol()->WorldCenter() : box.transform().position();
    const eng::Vec3 p = cam->WorldToScreenPoint(centre);
    return eng::Vec2(p.x, p.y);
}

void GameViewMgr::RequestUnlockAd(std::function<void()> onSuccess) {
    // A reward is never paid without a watched advertisement, so a build without them keeps slots shut.
    if (const auto& ad = PuzzleHooks::Get().unlockAd) ad(std::move(onSuccess));
    else eng::Log::Warning("GameViewMgr: no rewarded advertisement to open a slot");
}

// --- messages ----------------------------------------------------------------------------------

void GameViewMgr::InitMsg() {
    // Init can run more than once; subscribing again would make each handler run twice per
    // message.
    if (subs_.Size()) return;
    // Wraps a handler that takes no message. The pointer fn is copied into the inner lambda, which
    // lives on in the subscription after this call returns.
    auto on = [this](void (GameViewMgr::*fn)()) { return [this, fn] { (this->*fn)(); }; };
    subs_.Add(Subscribe<msg::StartBattle>(on(&GameViewMgr::OnStartBattle)));
    subs_.Add(Subscribe<msg::ShowLevelInit>(on(&GameViewMgr::OnShowLevelInit)));
    subs_.Add(Subscribe(this, &GameViewMgr::OnStopAllEnemy));
    subs_.Add(Subscribe(this, &GameViewMgr::OnBackColor));
    subs_.Add(Subscribe<msg::SetNewLevel>(on(&GameViewMgr::OnSetNewLevel)));
    subs_.Add(Subscribe<msg::RestartLevel>(on(&GameViewMgr::OnRestartLevel)));
    subs_.Add(Subscribe<msg::InitBoxFinish>(on(&GameViewMgr::OnInitBoxFinish)));
    subs_.Add(Subscribe(this, &GameViewMgr::OnSkillTakeColor));
    subs_.Add(Subscribe(this, &GameViewMgr::OnShootToList));
    subs_.Add(Subscribe(this, &GameViewMgr::OnRemoveColor));
    subs_.Add(Subscribe<msg::ExitBattle>(on(&GameViewMgr::OnExitBattle)));
    subs_.Add(Subscribe<msg::BattleToCastle>(on(&GameViewMgr::OnBattleToCastle)));
    subs_.Add(Subscribe(this, &GameViewMgr::OnCheckEnemyTarget));
    subs_.Add(Subscribe<msg::ShowNoSpaceTip>(on(&GameViewMgr::OnShowNoSpaceTip)));
    subs_.Add(Subscribe<msg::RefreshEnemyEnter>([] {}));  // heard, and nothing to do
    sounds_.Listen();
}

void GameViewMgr::ClearMsg() {
    if (!subs_.Size()) return;
    subs_.Clear();
    sounds_.Stop();
}

void GameViewMgr::OnStartBattle() {
    // The level or play objects may have been replaced since the last bind, so the view gets the
    // current ones before it builds.
    Bind();
    gameView->StartBattle();
    Post(msg::CameraToBattle{});
}

void GameViewMgr::OnShowLevelInit() {
    if (gameView) gameView->boxPile.ShowLevelInit();
}

void GameViewMgr::OnStopAllEnemy(const msg::StopAllEnemy& m) {
    if (gameView) gameView->enemyView->StopAllEnemy(m.stop);
}

void GameViewMgr::OnBackColor(const msg::BackColor& m) {
    if (!gameView) return;
    if (m.colors) gameView->enemyView->BackColor(*m.colors);
}

void GameViewMgr::OnSetNewLevel() {
    Bind();
    // The old scene goes back to the pool first, so StartBattle builds from a fresh root and the
    // old demand routine is stopped.
    gameView->Clear();
    gameView->StartBattle();
    Post(msg::EnableDark{DarkType::NextLevel, false});
}

void GameViewMgr::OnRestartLevel() {
    Bind();
    // Rebuilds through InitView rather than StartBattle, so a restart does not report another game
    // start to the publisher kit.
    gameView->RestartLevel();
}

void GameViewMgr::OnInitBoxFinish() {
    if (gameView) gameView->enemyView->RefreshProduct();
}

void GameViewMgr::OnSkillTakeColor(const msg::SkillTakeColor& m) {
    // Follows a slot's ClearOnce: the colour and arrows it gave up go to the enemy side, with the
    // slot's index to tell where they came from.
    if (gameView) gameView->enemyView->SkillTakeColor(m.color, m.arrows, m.slot);
}

void GameViewMgr::OnShootToList(const msg::ShootToList& m) {
    if (!gameView) return;
    // The message carries its target list by pointer; without one there is nothing to shoot at.
    if (m.targets) gameView->vacanciesView.ShootToList(m.slot, *m.targets, m.color);
}

void GameViewMgr::OnRemoveColor(const msg::RemoveColor& m) {
    if (gameView) gameView->enemyView->RemoveColor(m.color, m.count);
}

void GameViewMgr::OnExitBattle() {
    // The scene goes but the view and the subscriptions stay, so a later StartBattle message can
    // build the next battle.
    if (gameView) gameView->Clear();
    Post(msg::EnableDark{DarkType::ExitLevel, false});
}

void GameViewMgr::OnBattleToCastle() {
    if (gameView) gameView->Clear();
    Post(msg::EnableDark{DarkType::BattleToCastle, false});
}

void GameViewMgr::OnCheckEnemyTarget(const msg::CheckEnemyTarget& m) {
    if (gameView) gameView->vacanciesView.CheckEnemyTarget(m.enemy);
}

void GameViewMgr::OnShowNoSpaceTip() {
    if (gameView) gameView->vacanciesView.ShowNoSpaceTip();
}
