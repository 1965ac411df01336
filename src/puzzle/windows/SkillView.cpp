/*
 * Ties one skill's data to its button. The constructor finds the parts once and binds the clicks;
 * Refresh then shows the count and the lock from the skill's info, which is looked up by index on
 * each use and may be null. Missing parts are skipped.
 */
#include "puzzle/windows/SkillView.h"

#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "puzzle/skills/SkillMgr.h"

namespace {
eng::GameObject* Child(eng::GameObject& go, std::string_view path) {
    eng::Transform* t = go.transform().Find(path);
    return t ? t->gameObject() : nullptr;
}
template <class T>
T* Ctrl(eng::GameObject& go, std::string_view path) {
    eng::GameObject* c = Child(go, path);
    return c ? c->GetComponent<T>() : nullptr;
}
}  // namespace

SkillView::SkillView(eng::GameObject& go, int index) : gameObject(&go), skillIndex(index) {
    btnUse = Ctrl<eng::Button>(go, "btnUse");
    btnLock = Ctrl<eng::Button>(go, "Unlock");
    lockGO = Child(go, "Unlock");
    txtLockLevel = Ctrl<eng::Text>(go, "Unlock/Text");
    tipGO = Child(go, "count");
    txtCount = Ctrl<eng::Text>(go, "count/Text");
    adGO = Child(go, "count/AddIcon");
    if (txtLockLevel)
        if (SkillInfo* info = Info()) txtLockLevel->SetText("Level " + std::to_string(info->refSkill.UnlockLevel));
    Refresh();
    if (btnUse) btnUse->onClick.AddListener([this] { OnUseClick(); }, this);
    if (btnLock) btnLock->onClick.AddListener([this] { OnLockClick(); }, this);
}

// The listeners capture this, so they must go before the view does. The buttons are raw pointers,
// so they are touched only while the Ref still finds the object.
SkillView::~SkillView() {
    if (!gameObject) return;
    if (btnUse) btnUse->onClick.RemoveListeners(this);
    if (btnLock) btnLock->onClick.RemoveListeners(this);
}

SkillInfo* SkillView::Info() const { return SkillMgr::Instance().GetInfoByIndex(skillIndex); }

void SkillView::Refresh() {
    const SkillInfo* info = Info();
    if (!info) return;
    const int left = info->LeftCount();
    // With 0 left the advertisement mark shows and the number hides; with 3 left it is the other
    // way round.
    if (adGO) adGO->SetActive(left <= 0);
    if (txtCount) {
        txtCount->gameObject()->SetActive(left > 0);
        txtCount->SetText(std::to_string(left));
    }
    if (lockGO) lockGO->SetActive(!info->IsUnlock());
    // The badge is the parent of both number and mark, so a locked skill shows neither.
    if (tipGO) tipGO->SetActive(info->IsUnlock());
}

void SkillView::OnUseClick() {
    SkillInfo* info = Info();
    if (!info) return;
    if (info->CheckUse()) info->UseSkill();
    if (!btnUse) return;
    eng::Transform& tr = btnUse->transform();
    // A tap during a running press drops it, or two sequences would pull at the same scale. The
    // press also plays when CheckUse refuses the skill.
    eng::tween::Kill(tr);
    eng::Sequence press = eng::tween::NewSequence();
    press.Append(eng::tween::Scale(tr, PRESS_SCALE, PRESS_TIME).SetEase(eng::Ease::Linear));
    press.Append(eng::tween::Scale(tr, 1.f, PRESS_TIME).SetEase(eng::Ease::Linear));
    // Ties the sequence to the transform, so that the Kill of the next tap can find it.
    press.SetTarget(&tr);
}

void SkillView::OnLockClick() { SkillMgr::Instance().ShowTip(SkillMgr::TIP_NOT_UNLOCKED); }
