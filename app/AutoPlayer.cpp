#include "app/AutoPlayer.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "app/CrateChooser.h"
#include "app/TapPoint.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Layers.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectLayout.h"
#include "camera/CameraMgr.h"
#include "city/factory/FacilityInfo.h"
#include "city/factory/FactoryMgr.h"
#include "city/guide/GuideWindow.h"
#include "city/view/FacilityView.h"
#include "city/view/FactoryView.h"
#include "city/view/FactoryViewMgr.h"
#include "publisher_kit/AdManager.h"
#include "puzzle/box/BoxView.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/play/GameMgr.h"
#include "puzzle/view/GameView.h"
#include "puzzle/view/GameViewMgr.h"
#include "puzzle/view/VacanciesItemView.h"
#include "data/types/GuideStatus.h"
#include "frame/bus/TypedBus.h"
#include "ui/UiControlLocator.h"
#include "ui/WindowMgr.h"
#include "ui/windows/AdWindow.h"

namespace app {
namespace {

constexpr std::uintptr_t WIN_TAG = 1, FALL_TAG = 2;
constexpr const char* MAIN_WINDOW = "MainWindow";
constexpr const char* WIN_WINDOW = "WinWindow";
constexpr const char* CONTINUE_WINDOW = "ContinueWindow";
constexpr const char* CITY_WINDOW = "CityWindow";
constexpr const char* MASK_WINDOW = "WorldMaskWindow";
constexpr const char* AD_WINDOW = "AdWindow";
constexpr const char* AD_CLOSE = "Root/Top/btnClose";
constexpr const char* WIN_NEXT = "Root/BG/btnNext";
constexpr const char* WIN_CITY = "Root/btnCity";
constexpr const char* UNLOCK_TRIGGER = "UnlockUI/Click";

}  // namespace

AutoPlayer::AutoPlayer(int levels, std::FILE* out, double pace) : levels_(levels), out_(out), pace_(pace) {
    subs_.Add(Subscribe<msg::EnterGame>([this] { OnEnterGame(); }));
    subs_.Add(Subscribe<msg::ShowLevelInit>([this] { OnShowLevelInit(); }));
    LevelInfo::onWinCountdownEnd.Add(this, WIN_TAG, [this] { winPending_ = true; });
    GameMgr::onCastleFallen.Add(this, FALL_TAG, [this] { fallPending_ = true; });
}

AutoPlayer::~AutoPlayer() {
    subs_.Clear();
    LevelInfo::onWinCountdownEnd.Remove(this, WIN_TAG);
    GameMgr::onCastleFallen.Remove(this, FALL_TAG);
}

void AutoPlayer::OnEnterGame() {
    booted_ = true;
    bootTime_ = eng::Time::time();
}

// The screen has brightened on a new play (or the first level of a first start shows).
void AutoPlayer::OnShowLevelInit() { startPending_ = true; }

bool AutoPlayer::Press(const char* window, const char* control) {
    const std::optional<eng::Vec2> at = UiControlCentre(window, control);
    if (!at) return false;
    Touch(eng::Vec2(at->x, eng::Input::screenSize().y - at->y));
    return true;
}

void AutoPlayer::Touch(eng::Vec2 at) {
    eng::Input::QueuePointer(0, at.x, eng::Input::screenSize().y - at.y, eng::TouchPhase::Began);
    releasePending_ = true;
    releaseAt_ = at;
}

void AutoPlayer::PressLater(const char* window, const char* control, double at) {
    buttonWindow_ = window;
    buttonControl_ = control;
    buttonAt_ = at;
}

bool AutoPlayer::PollEvents(eng::Engine&) {
    // The last level's window finishes opening before the run ends (a win moves the tutorial on then).
    if (done_) return eng::Time::time() < doneAt_ + BUTTON_SECONDS;
    if (releasePending_) {
        eng::Input::QueuePointer(0, releaseAt_.x, eng::Input::screenSize().y - releaseAt_.y, eng::TouchPhase::Ended);
        releasePending_ = false;
        return true;
    }
    // An advertisement holds the game still: watch it, then close it as soon as it lets you.
    if (AdWindow::Showing()) {
        Press(AD_WINDOW, AD_CLOSE);
        return true;
    }
    const double now = eng::Time::time();
    const int level = LevelMgr::Instance().GetLevel();
    if (std::exchange(startPending_, false) && !inPlay_) OnStarted(level);
    if (std::exchange(fallPending_, false)) OnFallen(level);
    if (std::exchange(winPending_, false)) OnWin(level);
    if (inPlay_) Observe();
    if (awaitingAd_) WaitForReviveAd();
    if (reviving_) WatchRevive();
    if (buttonWindow_ && now >= buttonAt_) {
        // The win window's way on is chosen when it is pressed: the reward has been paid by then.
        const char* control = buttonControl_;
        if (!control) control = GuideStatus::IsAt(GuideType::BuildGuide, GuideState::Build_ClickToBuild) || WantsCity()
                                    ? WIN_CITY
                                    : WIN_NEXT;
        // Pressed once it is on screen (a window may still be opening).
        if (Press(buttonWindow_, control)) buttonWindow_ = nullptr;
        return true;
    }
    const WindowMgr& windows = WindowMgr::Instance();
    // The city stands behind the main screen too: its own window tells a visit.
    const bool inCity = windows.IsOpen(CITY_WINDOW);
    if (!inCity) cityAt_ = -1.0;
    // Nothing is pressed through a screen transition.
    const bool masked = windows.IsOpen(MASK_WINDOW);
    if (inCity && !masked) {
        CityStep();
        return true;
    }
    const bool mainReady = booted_ && now >= bootTime_ + START_SECONDS && now >= lastCityTap_ + BUTTON_SECONDS;
    if (!inPlay_ && !inCity && !masked && mainReady && windows.IsOpen(MAIN_WINDOW)) {
        // While the city's tutorial waits, the start button does nothing.
        const bool toCity = GuideStatus::IsAt(GuideType::BuildGuide, GuideState::Build_ClickToBuild) || WantsCity();
        if (Press(MAIN_WINDOW, toCity ? "Root/Bottom/btnCity" : "Root/Bottom/btnStart") && toCity)
            lastCityTap_ = now;
        return true;
    }
    if (inPlay_) TryTap();
    return true;
}

bool AutoPlayer::WantsCity() const {
    // The city is built only after the first battle's tutorial (and set aside during a level).
    return !cityVisited_ && !GuideStatus::IsGuide(GuideType::NormalGuide) && FactoryMgr::Instance().CheckCanTip();
}

void AutoPlayer::CityStep() {
    const double now = eng::Time::time();
    if (cityAt_ < 0.0) {
        cityAt_ = now;
        cityVisited_ = true;
    }
    // The camera's glide and the window's opening first, then one tap at a time.
    if (now < cityAt_ + BUTTON_SECONDS || now < lastCityTap_ + BUTTON_SECONDS) return;
    bool tapped = false;
    const bool guidedPurchase = GuideStatus::IsAt(GuideType::BuildGuide, GuideState::Build_ClickUnlock);
    if (guidedPurchase && !FactoryMgr::Instance().IsLastFloorCanUnlock()) {
        // The tutorial's purchase is out of reach: back to the levels to earn it.
        tapped = Press(CITY_WINDOW, "Root/btnBack");
    } else if (GuideStatus::IsGuide(GuideType::BuildGuide)) {
        // Only what the hand points at leads on; a hand gone on an earlier visit, the sign itself.
        if (guidedPurchase || GuideStatus::IsAt(GuideType::BuildGuide, GuideState::Build_ClickBack)) {
            if (const std::optional<eng::Vec2> p = HandPoint()) {
                Touch(*p);
                tapped = true;
            } else if (guidedPurchase) {
                tapped = TapPurchase();
            }
        }
    } else if (now < cityAt_ + CITY_SECONDS && (TapFullBar() || TapPurchase())) {
        tapped = true;
    } else {
        tapped = Press(CITY_WINDOW, "Root/btnBack");
    }
    if (tapped) lastCityTap_ = now;
}

std::optional<eng::Vec2> AutoPlayer::HandPoint() {
    const GuideWindow* guide = GuideWindow::Instance();
    if (!guide || !WindowMgr::Instance().IsOpen(GuideWindow::CLASS_NAME) || !guide->hand ||
        !guide->hand->gameObject()->activeInHierarchy())
        return std::nullopt;
    // The fingertip is the top middle of the hand's rectangle (its pivot).
    const eng::Rect r = eng::RectLayout::ScreenRect(*guide->hand);
    const eng::Vec2 tip(r.x + r.width * 0.5f, r.y + r.height);
    if (r.width <= 0.f || !OnScreen(tip)) return std::nullopt;
    return tip;
}

// The sign when it is in view, else the window's button that brings the camera to it.
bool AutoPlayer::TapPurchase() {
    return FactoryMgr::Instance().IsLastFloorCanUnlock() && (TapUnlockSign() || Press(CITY_WINDOW, "Root/btnNew"));
}

// Through the main camera onto the sign's trigger, which the camera's own tap check picks.
bool AutoPlayer::TapUnlockSign() {
    const FactoryView* view = FactoryViewMgr::Instance().View();
    if (!view || !view->HasScene() || !view->factoryUI.info) return false;
    const eng::Transform* trigger = view->itemGO->transform().Find(UNLOCK_TRIGGER);
    const eng::BoxCollider* col = trigger ? trigger->gameObject()->GetComponent<eng::BoxCollider>() : nullptr;
    if (!col || !trigger->gameObject()->activeInHierarchy()) return false;
    const std::optional<eng::Vec2> p =
        TapPoint(*col, eng::Layers::Mask(CameraMgr::CLICK_LAYER), CameraMgr::CLICK_DISTANCE, true);
    if (!p) return false;
    Touch(*p);
    return true;
}

// The collect button of the first full building on screen.
bool AutoPlayer::TapFullBar() {
    const FactoryView* view = FactoryViewMgr::Instance().View();
    if (!view) return false;
    for (const auto& f : view->viewList) {
        if (!f->HasBuilding() || !f->info || !f->info->CanCollect() || !f->btnCollect ||
            !f->btnCollect->gameObject()->activeInHierarchy())
            continue;
        const eng::Rect r = eng::RectLayout::ScreenRect(f->btnCollect->transform());
        if (r.width <= 0.f || !OnScreen(r.Center())) continue;
        Touch(r.Center());
        return true;
    }
    return false;
}

// The unlock button of the first closed slot that shows one, while a rewarded advertisement is ready.
bool AutoPlayer::TapUnlockSlot() {
    Quorrel::AdManager* ads = Quorrel::AdManager::Existing();
    const GameView* view = GameViewMgr::Instance().View();
    const GameInfo* game = GameMgr::Instance().info.get();
    if (!ads || ads->IsPlayingAD() || !ads->IsRewardADReady() || !view || !game) return false;
    for (const VacanciesItemInfo& slot : game->vacanciesInfo.infoList) {
        if (slot.State != UnlockState::WaitUnlock) continue;
        const VacanciesItemView* item = view->vacanciesView.Get(slot.curIndex);
        eng::GameObject* button = item ? item->btnUnlock : nullptr;
        const eng::BoxCollider* col = button ? button->GetComponent<eng::BoxCollider>() : nullptr;
        if (!col || !button->activeInHierarchy()) continue;
        const eng::Camera* camera = eng::Camera::main();
        if (!camera) return false;
        if (const std::optional<eng::Vec2> p =
                TapPoint(*col, eng::Physics::DEFAULT_RAYCAST_LAYERS, camera->farClipPlane, false)) {
            Touch(*p);
            return true;
        }
    }
    return false;
}

// Paid: the continue window closes and the castle stands again. Not paid in time: lost.
void AutoPlayer::WatchRevive() {
    if (!WindowMgr::Instance().IsOpen(CONTINUE_WINDOW) && !GameMgr::Instance().CheckDead()) {
        reviving_ = false;
        return;
    }
    if (eng::Time::time() < reviveAt_ + REVIVE_SECONDS) return;
    reviving_ = false;
    Finish(level_, false);
    if (!done_) PressLater(CONTINUE_WINDOW, "Root/BG/btnRE", eng::Time::time());
}

void AutoPlayer::TryTap() {
    const double now = eng::Time::time();
    if (now - lastTap_ < pace_) return;
    GameViewMgr& views = GameViewMgr::Instance();
    const GameMgr& game = GameMgr::Instance();
    if (!game.info || game.CheckDead() || !views.CheckCanCtrl()) return;
    const LevelInfo* level = LevelMgr::Instance().levelInfo.get();
    if (!level || level->canCountWin || level->TotalLockCount <= 0) return;
    // A full row only shows the bubble: open a closed slot when a crate is waiting, else wait.
    if (game.GetCanUseArea() < 0) {
        if (CrateChooser::ChooseBox(views.FreeBoxes()) && TapUnlockSlot()) lastTap_ = now;
        return;
    }

    // The tutorial's hand points at a crate: a tap where it points.
    if (GuideStatus::IsAt(GuideType::NormalGuide, GuideState::Normal_TipClick))
        if (const std::optional<eng::Vec2> p = HandPoint()) {
            Touch(*p);
            lastTap_ = now;
            return;
        }
    std::vector<BoxView*> free = views.FreeBoxes();
    while (!free.empty()) {
        BoxView* box = CrateChooser::ChooseBox(free);
        if (!box) return;
        if (std::optional<eng::Vec2> p = TapPoint(*box)) {
            Touch(*p);
            lastTap_ = now;
            return;
        }
        // Hidden behind another crate from where the player looks: try the next best.
        free.erase(std::find(free.begin(), free.end(), box));
    }
}

void AutoPlayer::OnStarted(int level) {
    inPlay_ = true;
    reviving_ = false;
    awaitingAd_ = false;
    if (level != level_) revives_ = 0;
    cityVisited_ = false;
    level_ = level;
    levelStart_ = eng::Time::time();
}

void AutoPlayer::OnWin(int level) {
    if (!inPlay_) return;
    // The win window advances the level as it opens: this play was the one before.
    Finish(level_, true);
    // While the city's tutorial waits for it, only the city button leads on; later the city only
    // when there is something to do there.
    if (!done_) PressLater(WIN_WINDOW, nullptr, eng::Time::time() + BUTTON_SECONDS);
}

void AutoPlayer::OnFallen(int level) {
    if (!inPlay_ || reviving_ || awaitingAd_) return;
    // The last arrow has landed: the win comes anyway.
    if (const LevelInfo* info = LevelMgr::Instance().levelInfo.get(); info && info->canCountWin) return;
    if (revives_ < REVIVES_PER_LEVEL && Quorrel::AdManager::Existing()) {
        awaitingAd_ = true;
        fallenAt_ = eng::Time::time();
        return;
    }
    Finish(level, false);
    if (!done_) PressLater(CONTINUE_WINDOW, "Root/BG/btnRE", eng::Time::time() + BUTTON_SECONDS);
}

// A slot's advertisement may still be playing or the next one loading: the continue window waits.
void AutoPlayer::WaitForReviveAd() {
    const double now = eng::Time::time();
    const Quorrel::AdManager* ads = Quorrel::AdManager::Existing();
    if (ads && !ads->IsPlayingAD() && ads->IsRewardADReady()) {
        awaitingAd_ = false;
        reviving_ = true;
        reviveAt_ = now;
        ++revives_;
        ++totalRevives_;
        PressLater(CONTINUE_WINDOW, "Root/BG/btnAds", std::max(now, fallenAt_ + BUTTON_SECONDS));
        return;
    }
    if (now < fallenAt_ + AD_WAIT_SECONDS) return;
    awaitingAd_ = false;
    Finish(level_, false);
    if (!done_) PressLater(CONTINUE_WINDOW, "Root/BG/btnRE", now);
}

// The play's figures while it is still the current level (the win window moves the level on).
void AutoPlayer::Observe() {
    const LevelInfo* info = LevelMgr::Instance().levelInfo.get();
    if (!info || info->CurLevel() != level_) return;
    seen_.totalArrows = info->levelData ? info->levelData->LockCount : 0;
    seen_.arrows = std::max(0, seen_.totalArrows - std::max(0, info->TotalLockCount));
    if (const GameInfo* g = GameMgr::Instance().info.get()) {
        seen_.hp = g->hpInfo.curHP();
        seen_.maxHp = g->hpInfo.curMax;
    }
}

void AutoPlayer::Finish(int level, bool won) {
    inPlay_ = false;
    AutoPlayResult r;
    r.level = level;
    r.won = won;
    r.seconds = eng::Time::time() - levelStart_;
    Observe();
    r.arrows = seen_.arrows;
    r.totalArrows = seen_.totalArrows;
    r.hp = seen_.hp;
    r.maxHp = seen_.maxHp;
    r.revives = revives_;
    results_.push_back(r);
    std::fprintf(out_, "LEVEL %d %s seconds=%.1f arrows=%d/%d hp=%d/%d revives=%d\n", r.level, won ? "WON" : "LOST",
                 r.seconds, r.arrows, r.totalArrows, r.hp, r.maxHp, r.revives);
    std::fflush(out_);
    if (levels_ > 0 && static_cast<int>(results_.size()) >= levels_) {
        done_ = true;
        doneAt_ = eng::Time::time();
        PrintSummary();
    }
}

void AutoPlayer::PrintSummary() {
    if (summaryPrinted_) return;
    summaryPrinted_ = true;
    int won = 0;
    for (const AutoPlayResult& r : results_) won += r.won ? 1 : 0;
    std::fprintf(out_, "AUTOPLAY won=%d lost=%d levels=%d revives=%d\n", won, static_cast<int>(results_.size()) - won,
                 static_cast<int>(results_.size()), totalRevives_);
    std::fflush(out_);
}

}  // namespace app
