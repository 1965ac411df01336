/*
 * Shows the price of the facility on offer and puts the control on that facility's site. Bind
 * comes first, because it caches the object, site list and text that the other methods use;
 * SetInfo then supplies the facility whose cost and index they read.
 */
#include "city/view/FactoryUI.h"

#include "city/factory/FacilityInfo.h"
#include "data/lang/RefLanguage.h"
#include "engine/core/GameObject.h"
#include "engine/render/RenderComponents.h"
#include "frame/ToolMgr.h"
#include "frame/Util.h"
#include "frame/boot/BattleMgr.h"

void FactoryUI::Bind(eng::GameObject* go, eng::Transform* pointRoot) {
    go_ = go;
    pointRoot_ = pointRoot;
    txtCost = Util::GetChildControl<eng::TextMesh>(go, "Cost");
    info = nullptr;
}

void FactoryUI::SetInfo(FacilityInfo* facility) {
    info = facility;
    RefreshActive();
    if (!info) return;
    const double cost = info->GetUnlockCost();
    // A cost of exactly zero shows the language text for "Free" instead of a number.
    if (txtCost) txtCost->text = cost == 0.0 ? RefLanguage::GetValue("Free") : ToolMgr::Instance().ACNum(cost);
    DiamondRefresh();
}

void FactoryUI::RefreshActive() {
    Util::SetExpandActive(go_.Get(), info && BattleMgr::Instance().state == BattleState::Build);
}

void FactoryUI::DiamondRefresh() {
    if (txtCost && info) txtCost->color = info->CanUnlock() ? AFFORDABLE : TOO_DEAR;
}

void FactoryUI::EnterGame() {
    // With fifteen sites, index 14 moves the control and index 15 leaves it where it was.
    if (!info || !pointRoot_ || !go_.Alive() || info->curIndex >= pointRoot_->childCount()) return;
    go_->transform().SetPosition(pointRoot_->GetChild(info->curIndex)->position());
}

eng::Vec3 FactoryUI::GetUnlockUIPos() const { return go_.Alive() ? go_->transform().position() : eng::Vec3(0.f); }
