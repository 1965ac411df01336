#include "city/view/FactoryViewMgr.h"

#include <string>
#include <vector>

#include "battle/BattleMgr.h"
#include "city/factory/FactoryMgr.h"
#include "data/types/GuideStatus.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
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
    Send::RegisterMsg(SendType::StartBattle, MakeCallback(this, &FactoryViewMgr::OnStartBattle));
    // A level entered without the screen transition (a direct start) still moves the camera there.
    Send::RegisterMsg(SendType::CameraToBattle, MakeCallback(this, &FactoryViewMgr::OnStartBattle));
    Send::RegisterMsg(SendType::ExitBattle, MakeCallback(this, &FactoryViewMgr::OnExitBattle));
    Send::RegisterMsg(SendType::BattleToCastle, MakeCallback(this, &FactoryViewMgr::OnBattleToCastle));
    Send::RegisterMsg(SendType::DiamondChange, MakeCallback(this, &FactoryViewMgr::OnDiamondChange));
    Send::RegisterMsg(SendType::EnterCastle, MakeCallback(this, &FactoryViewMgr::OnRefreshCastleUI));
    Send::RegisterMsg(SendType::ExitCastle, MakeCallback(this, &FactoryViewMgr::OnRefreshCastleUI));
}

void FactoryViewMgr::ClearMsg() {
    Send::UnregisterMsg(SendType::StartBattle, MakeCallback(this, &FactoryViewMgr::OnStartBattle));
    Send::UnregisterMsg(SendType::CameraToBattle, MakeCallback(this, &FactoryViewMgr::OnStartBattle));
    Send::UnregisterMsg(SendType::ExitBattle, MakeCallback(this, &FactoryViewMgr::OnExitBattle));
    Send::UnregisterMsg(SendType::BattleToCastle, MakeCallback(this, &FactoryViewMgr::OnBattleToCastle));
    Send::UnregisterMsg(SendType::DiamondChange, MakeCallback(this, &FactoryViewMgr::OnDiamondChange));
    Send::UnregisterMsg(SendType::EnterCastle, MakeCallback(this, &FactoryViewMgr::OnRefreshCastleUI));
    Send::UnregisterMsg(SendType::ExitCastle, MakeCallback(this, &FactoryViewMgr::OnRefreshCastleUI));
}

void FactoryViewMgr::OnStartBattle(const Payload&) {
    if (view_) view_->Clear();
}

void FactoryViewMgr::OnExitBattle(const Payload&) {
    InitView();
    PlaceUnlockUI();
    Send::SendMsg(SendType::CameraToMain, {});
}

void FactoryViewMgr::OnBattleToCastle(const Payload&) {
    InitView();
    PlaceUnlockUI();
    if (view_) view_->RefreshCastleUI();
    Send::SendMsg(SendType::CameraToIdle, {false});
}

void FactoryViewMgr::OnDiamondChange(const Payload&) {
    if (view_ && BattleMgr::Instance().state == BattleState::Build) view_->factoryUI.DiamondRefresh();
}

void FactoryViewMgr::OnRefreshCastleUI(const Payload&) {
    if (view_) view_->RefreshCastleUI();
}
