// The city's scene side: builds the castle view from the facilities' model, rebuilds it around
// battles, and answers the camera's and the tutorial's questions about its points.
#pragma once

#include <memory>

#include "city/view/FactoryView.h"
#include "frame/bus/TypedBus.h"
#include "frame/Singleton.h"

class FactoryViewMgr : public Singleton<FactoryViewMgr> {
public:
    FactoryViewMgr();
    ~FactoryViewMgr();

    // Builds the city unless the first level's tutorial comes first.
    void Init();
    void Clear();
    void InitView();

    eng::Transform* GetMainCameraPoint() const { return view_ ? view_->mainCameraPoint : nullptr; }
    eng::Transform* GetCastleCameraPoint() const { return view_ ? view_->castleCameraPoint : nullptr; }
    eng::Transform* GetCameraPoint() const { return GetCastleCameraPoint(); }
    // The site of the next facility to buy; none when everything is bought.
    eng::Transform* GetNextUnlockFloorPoint() const;
    eng::Transform* GetFloorPointByIndex(int index) const { return view_ ? view_->GetPoint(index) : nullptr; }
    eng::Transform* GetPeopleRoot() const { return view_ ? view_->peopleRoot : nullptr; }
    eng::Vec3 GetUnlockUIPos() const { return view_ ? view_->factoryUI.GetUnlockUIPos() : eng::Vec3(0.f); }
    // Where a walker from facility `floorIndex` goes: the castle or the door of another bought one.
    eng::Transform* GetTargetMove(int floorIndex) const;

    FactoryView* View() const { return view_.get(); }

private:
    void InitMsg();
    void ClearMsg();
    void PlaceUnlockUI();
    void OnStartBattle();
    void OnExitBattle();
    void OnBattleToCastle();
    void OnDiamondChange();
    void OnRefreshCastleUI();

    std::unique_ptr<FactoryView> view_;
    Subscriptions subs_;
};
