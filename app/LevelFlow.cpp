#include "app/LevelFlow.h"

#include <utility>

#include "data/types/GuideStatus.h"
#include "data/types/SharedTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "frame/Send.h"
#include "frame/WindowOpener.h"
#include "puzzle/level/LevelMgr.h"
#include "puzzle/play/GameMgr.h"
#include "puzzle/view/GameView.h"
#include "puzzle/view/GameViewMgr.h"

namespace app {
namespace {
enum Tag : std::uintptr_t { ENTER_GAME = 1, ENABLE_DARK = 2 };
}

LevelFlow::LevelFlow(std::optional<int> startLevel) : startLevel_(startLevel) {
    Send::RegisterMsg(SendType::EnterGame, BroadcastCallBack(this, ENTER_GAME, [this](const Payload& p) { OnEnterGame(p); }));
    Send::RegisterMsg(SendType::EnableDark, BroadcastCallBack(this, ENABLE_DARK, [this](const Payload& p) { OnEnableDark(p); }));
    LevelInfo::onWinCountdownEnd.Add(this, 0, [this] { winPending_ = true; });
    GameMgr::onCastleFallen.Add(this, 0, [this] { fallPending_ = true; });
}

void LevelFlow::Install(eng::Engine& engine) {
    engine_ = &engine;
    system_ = engine.AddSystem(eng::FramePhase::Input, [this] { Step(); }, "LevelFlow");
}

LevelFlow::~LevelFlow() {
    if (engine_ && system_) engine_->RemoveSystem(system_);
    Send::UnregisterMsg(SendType::EnterGame, BroadcastCallBack(this, ENTER_GAME, {}));
    Send::UnregisterMsg(SendType::EnableDark, BroadcastCallBack(this, ENABLE_DARK, {}));
    LevelInfo::onWinCountdownEnd.Remove(this, 0);
    GameMgr::onCastleFallen.Remove(this, 0);
}

void LevelFlow::OnEnterGame(const Payload&) {
    booted_ = true;
    bootTime_ = eng::Time::time();
}

// The mask is dark and the scene is ready: reveal, which lets the crates come in.
void LevelFlow::OnEnableDark(const Payload& p) {
    if (p.GetBool(1)) return;
    const auto kind = p.GetEnum<DarkType>(0);
    if (kind == DarkType::EnterLevel || kind == DarkType::NextLevel || kind == DarkType::RestartLevel)
        revealPending_ = true;
}

void LevelFlow::Step() {
    GameViewMgr& views = GameViewMgr::Instance();
    if (booted_ && !started_ && startLevel_ && eng::Time::time() >= bootTime_ + START_DELAY) {
        started_ = true;
        views.StartLevel(*startLevel_ == CURRENT_LEVEL ? LevelMgr::Instance().GetLevel() : *startLevel_);
        startedPending_ = LevelMgr::Instance().GetLevel();
    }
    switch (std::exchange(pressed_, Press::None)) {
        case Press::None: break;
        case Press::Replay:
            Send::SendMsg(SendType::RestartLevel, {});
            startedPending_ = LevelMgr::Instance().GetLevel();
            break;
        case Press::Next:
            Send::SendMsg(SendType::SetNewLevel, {});
            startedPending_ = LevelMgr::Instance().GetLevel();
            break;
        case Press::Revive: Send::SendMsg(SendType::Revive, {}); break;
    }
    // With a window layer plugged in, its screen mask and win window do this themselves.
    const bool standIn = FrameWindows::Opener() == nullptr;
    if (revealPending_ && !standIn) revealPending_ = false;
    if (revealPending_) {
        // The mask brightens once the scene is ready: the demand is known and the pile hidden for
        // its show-in (a next level reports ready before its pile has been hidden).
        const GameView* view = views.View();
        if (!view || !view->HasScene() || view->boxPile.canCountInit || view->boxPile.createOver) {
            revealPending_ = false;
        } else if (view->DemandReady()) {
            revealPending_ = false;
            Send::SendMsg(SendType::ShowLevelInit, {});
        }
    }
    if (startedPending_) {
        const int level = *startedPending_;
        startedPending_.reset();
        if (onLevelStarted) onLevelStarted(level);
    }
    if (fallPending_) {
        fallPending_ = false;
        if (onCastleFallen) onCastleFallen(LevelMgr::Instance().GetLevel());
    }
    if (winPending_) {
        winPending_ = false;
        const int level = LevelMgr::Instance().GetLevel();
        if (onWin) onWin(level);
        // The win window advances the level as it opens, and ends the first tutorial once shown.
        if (standIn) {
            Send::SendMsg(SendType::NextLevel, {});
            if (GuideStatus::IsAt(GuideType::NormalGuide, GuideState::Normal_WaitFinish))
                Send::SendMsg(SendType::NextGuide, {MsgValue(GuideType::NormalGuide)});
        }
    }
}

}  // namespace app
