#include "city/view/FactoryViewMgr.h"

#include <string>
#include <vector>

#include "city/factory/FactoryMgr.h"
#include "data/types/GuideStatus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "frame/boot/BattleMgr.h"
#include "frame/pool/ObjectPool.h"

FactoryViewMgr::FactoryViewMgr() = default;
// Nothing is torn down at exit: the scene and the model may already be gone. The view is kept
// where it stays reachable to the end of the run (and is not reported as a leak).
FactoryViewMgr::~FactoryViewMgr() {
    static std::vector<FactoryView*>& kept = *std::make_unique<std::vector<FactoryView*>>().release();
    if (view_) kept.push_back(view_.release());
}

void FactoryViewMgr::Init() {
    if (!GuideStatus::IsGuide(GuideType::NormalGuide)) {
        InitView();
        PlaceUnlockUI();
    }
    ClearMsg();
    InitMsg();
}

void FactoryViewMgr::Clear() { ClearMsg(); }

void FactoryViewMgr::InitView() {
    if (view_) view_->Clear();
    else view_ = std::make_unique<FactoryView>();
    eng::GameObject* castle = ObjectPool::Instance().Get("Build", "Castle", nullptr, false);
    if (!castle) return;
    // Walkers come and go between the buildings and the castle; 13 were the most out at once over
    // 300 autoplayed levels (seeds 1 and 2), every building bought. Made asleep, so later levels reuse them.
    ObjectPool::Instance().WarmUp("Build", "BuildPeople", 13);
    // Every building not bought yet, asleep, so buying one later makes nothing new. Each is made once,
    // so its template goes straight away.
    if (FactoryInfo* info = FactoryMgr::Instance().info.get()) {
        for (const auto& f : info->infoList) {
            if (f->State() == UnlockState::Unlock) continue;
            const std::string name = "Build_" + std::to_string(f->curIndex + 1);
            ObjectPool::Instance().WarmUp("Build", name, 1);
            ObjectPool::Instance().ForgetTemplate("Build", name);
        }
    }
    view_->SetData(castle, FactoryMgr::Instance().info.get());
}

void FactoryViewMgr::PlaceUnlockUI() {
    if (view_) view_->factoryUI.EnterGame();
}

eng::Transform* FactoryViewMgr::GetNextUnlockFloorPoint() const {
    const FacilityInfo* next = FactoryMgr::Instance().GetNextUnlockFloor();
    return next ? GetFloorPointByIndex(next->curIndex) : nullptr;
}

eng::Transform* FactoryViewMgr::GetTargetMove(int floorIndex) const {
    if (!view_) return nullptr;
    std::vector<eng::Transform*> targets;
    if (view_->castlePoint) targets.push_back(view_->castlePoint);
    for (const auto& v : view_->viewList)
        if (v->info && v->info->curIndex != floorIndex && v->info->State() == UnlockState::Unlock && v->createPoint)
            targets.push_back(v->createPoint);
    if (targets.empty()) return nullptr;
    return targets[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(targets.size())))];
}

void FactoryViewMgr::InitMsg() {
    if (subs_.Listening()) return;  // subscribed already: the handlers keep their places
    subs_.Clear();
    auto on = [this](void (FactoryViewMgr::*fn)()) { return [this, fn] { (this->*fn)(); }; };
    subs_.Add(Subscribe<msg::StartBattle>(on(&FactoryViewMgr::OnStartBattle)));
    // A level entered without the screen transition (a direct start) still moves the camera there.
    subs_.Add(Subscribe<msg::CameraToBattle>(on(&FactoryViewMgr::OnStartBattle)));
    subs_.Add(Subscribe<msg::ExitBattle>(on(&FactoryViewMgr::OnExitBattle)));
    subs_.Add(Subscribe<msg::BattleToCastle>(on(&FactoryViewMgr::OnBattleToCastle)));
    subs_.Add(Subscribe<msg::DiamondChange>(on(&FactoryViewMgr::OnDiamondChange)));
    subs_.Add(Subscribe<msg::EnterCastle>(on(&FactoryViewMgr::OnRefreshCastleUI)));
    subs_.Add(Subscribe<msg::ExitCastle>(on(&FactoryViewMgr::OnRefreshCastleUI)));
}

void FactoryViewMgr::ClearMsg() { subs_.Clear(); }

void FactoryViewMgr::OnStartBattle() {
    if (view_) view_->Clear();
}

void FactoryViewMgr::OnExitBattle() {
    InitView();
    PlaceUnlockUI();
    Post(msg::CameraToMain{});
}

void FactoryViewMgr::OnBattleToCastle() {
    InitView();
    PlaceUnlockUI();
    if (view_) view_->RefreshCastleUI();
    Post(msg::CameraToIdle{false});
}

void FactoryViewMgr::OnDiamondChange() {
    if (view_ && BattleMgr::Instance().state == BattleState::Build) view_->factoryUI.DiamondRefresh();
}

void FactoryViewMgr::OnRefreshCastleUI() {
    if (view_) view_->RefreshCastleUI();
}
