#include "puzzle/view/GameViewMgr.h"

#include "battle/feel/HitStop.h"
#include "engine/core/Time.h"

#include "battle/BattleMgr.h"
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
    VacanciesItemInfo::SetTargetFinder(this);
}
GameViewMgr::~GameViewMgr() { VacanciesItemInfo::SetTargetFinder(nullptr); }

void GameViewMgr::Init() {
    if (gameView && gameView->HasScene()) gameView->Clear();
    if (!gameView) gameView = std::make_unique<GameView>();
    CoDelegator::StopCoroutineEx(initGameView);
    initGameView = CoDelegator::Coroutine(InitGameView(), "GameViewMgr.InitGameView");
    InitMsg();
}

eng::Routine GameViewMgr::InitGameView() {
    co_await eng::WaitSeconds{BIND_DELAY};
    initGameView = {};
    Bind();
    if (GuideStatus::IsGuide(GuideType::NormalGuide)) {
        gameView->StartBattle();
        if (onGuideStart) onGuideStart();
    }
}

void GameViewMgr::Bind() {
    if (!gameView) gameView = std::make_unique<GameView>();
    gameView->SetData(LevelMgr::Instance().levelInfo.get(), GameMgr::Instance().info.get());
}

void GameViewMgr::Clear() {
    CoDelegator::StopCoroutineEx(initGameView);
    initGameView = {};
    ClearMsg();
}

void GameViewMgr::Shutdown() {
    Clear();
    if (gameView) gameView->Forget();
    gameView.reset();
    targetOverride_ = nullptr;
}

void GameViewMgr::Tick(float deltaTime) {
    // Real time: the freeze it ends has stopped the scaled clock.
    HitStop::Instance().Tick(eng::Time::unscaledDeltaTime());
    if (!gameView) return;
    gameView->boxPile.Tick(deltaTime);
    gameView->enemyView->Tick(deltaTime);
}

void GameViewMgr::StartLevel(int level) {
    LevelInfo* info = LevelMgr::Instance().levelInfo.get();
    if (!info || !GameMgr::Instance().info) return;
    level = LevelInfo::ClampLevel(level);
    if (initGameView) {
        CoDelegator::StopCoroutineEx(initGameView);
        initGameView = {};
    }
    Bind();
    if (gameView->HasScene()) gameView->Clear();
    if (info->CurLevel() != level) {
        info->PlayLevel(level);
        info->InitAll();
        LevelMgr::Instance().canReset = true;
    }
    // A fresh play: slots back to their start, full hit points for this level.
    GameMgr::Instance().info->Clear();
    BattleMgr::Instance().SwitchState(BattleState::Battle);
    gameView->showWhenReady = true;
    gameView->StartBattle();
    Send::SendMsg(SendType::CameraToBattle, {});
}

EnemyProxy* GameViewMgr::GetCanShootTarget(int colorNum) {
    if (targetOverride_) return targetOverride_(colorNum);
    return gameView && gameView->HasScene() ? gameView->enemyView->GetCanShootTarget(colorNum) : nullptr;
}

eng::Ref<EnemyProxy> GameViewMgr::Reserve(EnemyProxy& target) {
    target.SetLock();
    return &target;
}

void GameViewMgr::Release(const eng::Ref<EnemyProxy>& target) {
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
    return eng::Camera::main();
}
}  // namespace

bool GameViewMgr::TapScreen(eng::Vec2 screenPoint) {
    const eng::Camera* cam = TapCamera(gameView.get());
    if (!cam) return false;
    eng::RaycastHit hit;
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

eng::Vec2 GameViewMgr::ScreenPointOf(const BoxView& box) const {
    const eng::Camera* cam = TapCamera(gameView.get());
    if (!cam) return eng::Vec2(0.f);
    const eng::Vec3 centre = box.boxCol() ? box.boxCol()->WorldCenter() : box.transform().position();
    const eng::Vec3 p = cam->WorldToScreenPoint(centre);
    return eng::Vec2(p.x, p.y);
}

void GameViewMgr::RequestUnlockAd(std::function<void()> onSuccess) {
    // A reward is never paid without a watched advertisement, so a build without them keeps slots shut.
    if (unlockAd) unlockAd(std::move(onSuccess));
    else eng::Log::Warning("GameViewMgr: no rewarded advertisement to open a slot");
}

// --- messages ----------------------------------------------------------------------------------

namespace {
struct Route {
    SendType type;
    void (GameViewMgr::*handler)(const Payload&);
};
}  // namespace

#define QK_ROUTES(X)                                   \
    X(StartBattle, OnStartBattle)                      \
    X(ShowLevelInit, OnShowLevelInit)                  \
    X(StopAllEnemy, OnStopAllEnemy)                    \
    X(BackColor, OnBackColor)                          \
    X(SetNewLevel, OnSetNewLevel)                      \
    X(RestartLevel, OnRestartLevel)                    \
    X(InitBoxFinish, OnInitBoxFinish)                  \
    X(SkillTakeColor, OnSkillTakeColor)                \
    X(ShootToList, OnShootToList)                      \
    X(RemoveColor, OnRemoveColor)                      \
    X(ExitBattle, OnExitBattle)                        \
    X(BattleToCastle, OnBattleToCastle)                \
    X(CheckEnemyTarget, OnCheckEnemyTarget)            \
    X(ShowNoSpaceTip, OnShowNoSpaceTip)                \
    X(RefreshEnemyEnter, OnRefreshEnemyEnter)

void GameViewMgr::InitMsg() {
    if (msgUp_) return;
    msgUp_ = true;
#define QK_REGISTER(msg, fn) Send::RegisterMsg(SendType::msg, MakeCallback(this, &GameViewMgr::fn));
    QK_ROUTES(QK_REGISTER)
#undef QK_REGISTER
    sounds_.Listen();
}

void GameViewMgr::ClearMsg() {
    if (!msgUp_) return;
    msgUp_ = false;
#define QK_UNREGISTER(msg, fn) Send::UnregisterMsg(SendType::msg, MakeCallback(this, &GameViewMgr::fn));
    QK_ROUTES(QK_UNREGISTER)
#undef QK_UNREGISTER
    sounds_.Stop();
}

void GameViewMgr::OnStartBattle(const Payload&) {
    Bind();
    gameView->StartBattle();
    Send::SendMsg(SendType::CameraToBattle, {});
}

void GameViewMgr::OnShowLevelInit(const Payload&) {
    if (gameView) gameView->boxPile.ShowLevelInit();
}

void GameViewMgr::OnStopAllEnemy(const Payload& p) {
    if (gameView) gameView->enemyView->StopAllEnemy(p.GetBool(0));
}

void GameViewMgr::OnBackColor(const Payload& p) {
    if (!gameView) return;
    if (const auto* list = p.GetList<ProductType>(0)) gameView->enemyView->BackColor(*list);
}

void GameViewMgr::OnSetNewLevel(const Payload&) {
    Bind();
    gameView->Clear();
    gameView->StartBattle();
    Send::SendMsg(SendType::EnableDark, {MsgValue(DarkType::NextLevel), MsgValue(false)});
}

void GameViewMgr::OnRestartLevel(const Payload&) {
    Bind();
    gameView->RestartLevel();
}

void GameViewMgr::OnInitBoxFinish(const Payload&) {
    if (gameView) gameView->enemyView->RefreshProduct();
}

void GameViewMgr::OnSkillTakeColor(const Payload& p) {
    if (gameView) gameView->enemyView->SkillTakeColor(p.GetInt(0), p.GetInt(1), p.GetInt(2));
}

void GameViewMgr::OnShootToList(const Payload& p) {
    if (!gameView) return;
    if (const auto* targets = p.GetList<EnemyProxy*>(1))
        gameView->vacanciesView.ShootToList(p.GetInt(0), *targets, p.GetInt(2));
}

void GameViewMgr::OnRemoveColor(const Payload& p) {
    if (gameView) gameView->enemyView->RemoveColor(p.GetInt(0), p.GetInt(1));
}

void GameViewMgr::OnExitBattle(const Payload&) {
    if (gameView) gameView->Clear();
    Send::SendMsg(SendType::EnableDark, {MsgValue(DarkType::ExitLevel), MsgValue(false)});
}

void GameViewMgr::OnBattleToCastle(const Payload&) {
    if (gameView) gameView->Clear();
    Send::SendMsg(SendType::EnableDark, {MsgValue(DarkType::BattleToCastle), MsgValue(false)});
}

void GameViewMgr::OnCheckEnemyTarget(const Payload& p) {
    if (gameView) gameView->vacanciesView.CheckEnemyTarget(p.GetObject<EnemyProxy>(0));
}

void GameViewMgr::OnShowNoSpaceTip(const Payload&) {
    if (gameView) gameView->vacanciesView.ShowNoSpaceTip();
}
