#include "app/AutoPlayer.h"

#include <algorithm>
#include <array>
#include <utility>

#include "battle/units/EnemyProxy.h"
#include "battle/waves/EnemyView.h"
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "publisher_kit/AdManager.h"
#include "puzzle/box/BoxView.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/play/GameMgr.h"
#include "puzzle/view/GameView.h"
#include "puzzle/view/GameViewMgr.h"

namespace app {
namespace {

// The level as the choice of crate sees it; empty while no level is built.
CrateDemand ReadDemand() {
    CrateDemand d;
    const GameView* view = GameViewMgr::Instance().View();
    const GameMgr& game = GameMgr::Instance();
    if (!view || !view->enemyView || !game.info) return d;
    EnemyView& enemies = *view->enemyView;
    for (const VacanciesItemInfo& slot : game.info->vacanciesInfo.infoList)
        if (slot.inUse && slot.colorNum >= 1 && slot.colorNum <= CrateDemand::COLOR_COUNT)
            d.held[static_cast<std::size_t>(slot.colorNum)] += slot.FreeAmmo();
    for (int c = 1; c <= CrateDemand::COLOR_COUNT; ++c)
        for (EnemyProxy* e : enemies.GetCanShootTargetList(c, true)) d.field.emplace_back(e->transform().position().z, c);
    for (ProductType c : enemies.useColorList) d.queue.push_back(static_cast<int>(c));
    return d;
}

}  // namespace

AutoPlayer::AutoPlayer(LevelFlow& flow, int levels, std::FILE* out) : flow_(flow), levels_(levels), out_(out) {
    flow_.onLevelStarted = [this](int level) { OnStarted(level); };
    flow_.onWin = [this](int level) { OnWin(level); };
    flow_.onCastleFallen = [this](int level) { OnFallen(level); };
}

AutoPlayer::~AutoPlayer() {
    flow_.onLevelStarted = nullptr;
    flow_.onWin = nullptr;
    flow_.onCastleFallen = nullptr;
}

std::vector<int> AutoPlayer::UncoveredDemand(const CrateDemand& demand, int lookahead) {
    std::vector<int> out;
    std::vector<std::pair<float, int>> field = demand.field;
    std::stable_sort(field.begin(), field.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::array<int, CrateDemand::COLOR_COUNT + 1> held = demand.held;
    auto take = [&](int c) {
        if (c < 1 || c > CrateDemand::COLOR_COUNT) return;
        int& h = held[static_cast<std::size_t>(c)];
        if (h > 0) {
            --h;
            return;
        }
        out.push_back(c);
    };
    for (const auto& [z, c] : field) {
        if (static_cast<int>(out.size()) >= lookahead) return out;
        take(c);
    }
    for (int c : demand.queue) {
        if (static_cast<int>(out.size()) >= lookahead) break;
        take(c);
    }
    return out;
}

std::optional<std::size_t> AutoPlayer::ChooseCrate(const std::vector<int>& demand, const std::vector<int>& freeColours) {
    for (int c : demand)
        for (std::size_t i = 0; i < freeColours.size(); ++i)
            if (freeColours[i] == c) return i;
    return std::nullopt;
}

BoxView* AutoPlayer::ChooseBox(const std::vector<BoxView*>& free) {
    if (free.empty()) return nullptr;
    std::vector<int> colours;
    colours.reserve(free.size());
    for (const BoxView* box : free) colours.push_back(static_cast<int>(box->data().ProductType));
    const std::optional<std::size_t> pick = ChooseCrate(UncoveredDemand(ReadDemand(), LOOKAHEAD), colours);
    return pick ? free[*pick] : nullptr;
}

std::optional<eng::Vec2> AutoPlayer::TapPoint(const BoxView& box) {
    // The camera the scene pointer picks through.
    const eng::Camera* camera = eng::Camera::main();
    const eng::BoxCollider* col = box.boxCol();
    if (!camera || !col) return std::nullopt;
    // The lid first (nothing rests on a free crate), then its middle: the point must pick this crate,
    // as the scene pointer would.
    const eng::Bounds b = col->bounds();
    const eng::Vec3 c = b.center();
    const eng::Vec3 half = b.size() * 0.5f;
    const float top = b.max.y - 0.01f;
    const std::array<eng::Vec3, 6> probes = {
        eng::Vec3(c.x, top, c.z),
        c,
        eng::Vec3(c.x - half.x * 0.5f, top, c.z - half.z * 0.5f),
        eng::Vec3(c.x + half.x * 0.5f, top, c.z - half.z * 0.5f),
        eng::Vec3(c.x - half.x * 0.5f, top, c.z + half.z * 0.5f),
        eng::Vec3(c.x + half.x * 0.5f, top, c.z + half.z * 0.5f),
    };
    const eng::Vec2 screen = eng::Input::screenSize();
    for (const eng::Vec3& p : probes) {
        const eng::Vec3 s = camera->WorldToScreenPoint(p);
        if (s.z <= 0.f || s.x < 0.f || s.y < 0.f || s.x >= screen.x || s.y >= screen.y) continue;
        eng::RaycastHit hit;
        if (eng::Physics::RaycastFromScreen(*camera, eng::Vec2(s.x, s.y), camera->farClipPlane,
                                            eng::Physics::DEFAULT_RAYCAST_LAYERS, hit) &&
            hit.collider == col)
            return eng::Vec2(s.x, s.y);
    }
    return std::nullopt;
}

bool AutoPlayer::PollEvents(eng::Engine&) {
    if (done_) return false;
    if (releasePending_) {
        eng::Input::QueuePointer(0, releaseAt_.x, eng::Input::screenSize().y - releaseAt_.y, eng::TouchPhase::Ended);
        releasePending_ = false;
        return true;
    }
    const double now = eng::Time::time();
    if (button_ != Button::None && now >= buttonAt_) {
        const Button b = button_;
        button_ = Button::None;
        if (b == Button::Next) flow_.NextLevel();
        else flow_.Replay();
        return true;
    }
    if (inPlay_) TryTap();
    return true;
}

void AutoPlayer::TryTap() {
    const double now = eng::Time::time();
    if (now - lastTap_ < REACTION_SECONDS) return;
    GameViewMgr& views = GameViewMgr::Instance();
    const GameMgr& game = GameMgr::Instance();
    if (!game.info || game.CheckDead() || !views.CheckCanCtrl()) return;
    const LevelInfo* level = LevelMgr::Instance().levelInfo.get();
    if (!level || level->canCountWin || level->TotalLockCount <= 0) return;
    // A full row only shows the bubble: wait for a slot instead.
    if (game.GetCanUseArea() < 0) return;

    std::vector<BoxView*> free = views.FreeBoxes();
    while (!free.empty()) {
        BoxView* box = ChooseBox(free);
        if (!box) return;
        if (std::optional<eng::Vec2> p = TapPoint(*box)) {
            eng::Input::QueuePointer(0, p->x, eng::Input::screenSize().y - p->y, eng::TouchPhase::Began);
            releasePending_ = true;
            releaseAt_ = *p;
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
    if (level != level_) revives_ = 0;
    level_ = level;
    levelStart_ = eng::Time::time();
}

void AutoPlayer::OnWin(int level) {
    if (!inPlay_) return;
    Finish(level, true);
    if (!done_) {
        button_ = Button::Next;
        buttonAt_ = eng::Time::time() + BUTTON_SECONDS;
    }
}

void AutoPlayer::OnFallen(int level) {
    if (!inPlay_ || reviving_) return;
    // The last arrow has landed: the win comes anyway.
    if (const LevelInfo* info = LevelMgr::Instance().levelInfo.get(); info && info->canCountWin) return;
    Quorrel::AdManager* ads = Quorrel::AdManager::Existing();
    if (revives_ < REVIVES_PER_LEVEL && ads && ads->IsRewardADReady()) {
        reviving_ = true;
        ++revives_;
        ++totalRevives_;
        ads->ShowRewardAD(
            "Revive",
            [this] {
                reviving_ = false;
                flow_.Revive();
            },
            [this, level] {
                reviving_ = false;
                Finish(level, false);
                if (!done_) {
                    button_ = Button::Replay;
                    buttonAt_ = eng::Time::time() + BUTTON_SECONDS;
                }
            });
        return;
    }
    Finish(level, false);
    if (!done_) {
        button_ = Button::Replay;
        buttonAt_ = eng::Time::time() + BUTTON_SECONDS;
    }
}

void AutoPlayer::Finish(int level, bool won) {
    inPlay_ = false;
    AutoPlayResult r;
    r.level = level;
    r.won = won;
    r.seconds = eng::Time::time() - levelStart_;
    if (const LevelInfo* info = LevelMgr::Instance().levelInfo.get()) {
        r.totalArrows = info->levelData ? info->levelData->LockCount : 0;
        r.arrows = std::max(0, r.totalArrows - std::max(0, info->TotalLockCount));
    }
    if (const GameInfo* g = GameMgr::Instance().info.get()) {
        r.hp = g->hpInfo.curHP();
        r.maxHp = g->hpInfo.curMax;
    }
    r.revives = revives_;
    results_.push_back(r);
    std::fprintf(out_, "LEVEL %d %s seconds=%.1f arrows=%d/%d hp=%d/%d revives=%d\n", r.level, won ? "WON" : "LOST",
                 r.seconds, r.arrows, r.totalArrows, r.hp, r.maxHp, r.revives);
    std::fflush(out_);
    if (levels_ > 0 && static_cast<int>(results_.size()) >= levels_) {
        done_ = true;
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
