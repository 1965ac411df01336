/*
 * Connects one slot's model to its scene object. The constructor finds the parts by path, and
 * InitView sets them from the unlock state and subscribes to the slot's events, which then drive
 * the archer, the held crates and the unlock button. Missing parts are tolerated throughout. Clear
 * returns crates and slot object to their pools; the destructor only unsubscribes.
 */
#include "puzzle/view/VacanciesItemView.h"

#include <vector>

#include "battle/archers/ArcheryProxy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "frame/pool/ObjectPool.h"
#include "puzzle/box/BoxView.h"
#include "puzzle/play/VacanciesItemInfo.h"
#include "puzzle/view/GameViewMgr.h"
#include "puzzle/view/SceneButton.h"
#include "frame/sound/SoundMgr.h"
#include "frame/sound/Sounds.h"

namespace {
eng::GameObject* FindGO(eng::GameObject* root, const char* path) {
    eng::Transform* t = root ? root->transform().Find(path) : nullptr;
    return t ? t->gameObject() : nullptr;
}

// Crates held at the box point, in child order.
std::vector<BoxView*> HeldBoxes(eng::Transform* point) {
    std::vector<BoxView*> out;
    if (!point) return out;
    for (eng::Transform* c : point->children())
        if (BoxView* b = c->gameObject()->GetComponent<BoxView>()) out.push_back(b);
    return out;
}
}  // namespace

VacanciesItemView::VacanciesItemView(eng::GameObject* go, VacanciesItemInfo* slot) : itemGO(go), info(slot) {
    lockGO = FindGO(go, "Bottom/Temporary");
    btnUnlock = FindGO(go, "Bottom/Temporary/btnUnlock");
    if (eng::Transform* p = go ? go->transform().Find("BoxPoint") : nullptr) boxPoint = p;
    if (eng::GameObject* crossbow = FindGO(go, "Crossbow")) archery = crossbow->GetComponentInChildren<ArcheryProxy>(true);
    tipGO = FindGO(go, "bubble");
    if (btnUnlock) {
        // A pooled slot object may still carry the button from an earlier use, so one is added
        // only when none is found.
        SceneButton* b = btnUnlock->GetComponent<SceneButton>();
        button_ = b ? b : btnUnlock->AddComponent<SceneButton>();
    }
    InitView();
}

VacanciesItemView::~VacanciesItemView() { Unbind(); }

void VacanciesItemView::InitView() {
    // Lock shows the cover without the button, WaitUnlock shows both, Unlock hides both. A view
    // without a slot counts as locked.
    const UnlockState state = info ? info->State : UnlockState::Lock;
    if (lockGO) lockGO->SetActive(state != UnlockState::Unlock);
    if (btnUnlock) btnUnlock->SetActive(state == UnlockState::WaitUnlock);
    if (archery) archery->SetData(info);
    if (tipGO) tipGO->SetActive(false);
    Bind();
}

void VacanciesItemView::Bind() {
    // The flag lets InitView run again without registering each handler twice.
    if (bound_ || !info) return;
    bound_ = true;
    info->shootOnce.Add(this, &VacanciesItemView::OnShootOnce);
    info->showRecycleBox.Add(this, &VacanciesItemView::OnShowRecycleBox);
    info->unlockAction.Add(this, &VacanciesItemView::Unlock);
    info->refreshBoxAmmo.Add(this, &VacanciesItemView::OnRefreshBoxAmmo);
    info->toWait.Add(this, &VacanciesItemView::OnToWait);
    info->resetAnim.Add(this, &VacanciesItemView::OnResetAnim);
    if (SceneButton* b = button_.Get()) b->onClick.Add(this, &VacanciesItemView::TryUnlock);
}

void VacanciesItemView::Unbind() {
    if (!bound_) return;
    bound_ = false;
    if (info) {
        info->shootOnce.Remove(this, &VacanciesItemView::OnShootOnce);
        info->showRecycleBox.Remove(this, &VacanciesItemView::OnShowRecycleBox);
        info->unlockAction.Remove(this, &VacanciesItemView::Unlock);
        info->refreshBoxAmmo.Remove(this, &VacanciesItemView::OnRefreshBoxAmmo);
        info->toWait.Remove(this, &VacanciesItemView::OnToWait);
        info->resetAnim.Remove(this, &VacanciesItemView::OnResetAnim);
    }
    // This can run from the destructor after the scene is gone, so the button is reached through
    // its Ref and tested first.
    if (SceneButton* b = button_.Get()) b->onClick.Remove(this, &VacanciesItemView::TryUnlock);
}

void VacanciesItemView::OnShootOnce(EnemyProxy* target) {
    if (archery) archery->ShootOnce(target);
}

void VacanciesItemView::OnShowRecycleBox() {
    // The held crates are read from the scene on each call, not cached, so a crate that has left
    // the point is not acted on.
    auto held = HeldBoxes(boxPoint);
    if (!held.empty()) held.back()->UseOut();
}

void VacanciesItemView::OnRefreshBoxAmmo() {
    auto held = HeldBoxes(boxPoint);
    if (!held.empty()) held.front()->ShootOnce();
}

void VacanciesItemView::OnToWait() {
    // The cover stays on; only the button appears over it, as for WaitUnlock in InitView.
    if (btnUnlock) btnUnlock->SetActive(true);
}

void VacanciesItemView::OnResetAnim() {
    if (archery) archery->ResetAnim();
}

void VacanciesItemView::TryUnlock() {
    if (!info) return;
    VacanciesItemInfo* slot = info;
    // The tap changes nothing by itself. The slot model is unlocked from the success callback, and
    // the cover comes off when unlockAction calls Unlock() here.
    GameViewMgr::Instance().RequestUnlockAd([slot] { slot->Unlock(); });
}

void VacanciesItemView::Unlock() {
    if (lockGO) lockGO->SetActive(false);
    if (archery) archery->Unlock();
    SoundMgr::Instance().PlaySound(Sounds::SLOT_UNLOCK);
    // The effect is optional: without a pooled particle the slot still opens.
    if (eng::GameObject* fx = ObjectPool::Instance().Get("Particle", "Unlock", false)) {
        if (boxPoint) fx->transform().SetPosition(boxPoint->position());
    }
}

void VacanciesItemView::ShowTip() {
    if (tipGO) tipGO->SetActive(true);
}

void VacanciesItemView::Clear() {
    // The loop runs over a separate list, so recycling may take crates off the point without
    // upsetting the iteration. Crates go before the slot object they hang under.
    for (BoxView* b : HeldBoxes(boxPoint)) b->Recycle();
    if (tipGO) tipGO->SetActive(false);
    Unbind();
    if (archery) archery->Clear();
    if (itemGO) ObjectPool::Instance().Recycle(itemGO, true);
    // Keeps a second Clear() from handing the same object to the pool again.
    itemGO = nullptr;
}
