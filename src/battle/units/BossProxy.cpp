/*
 * Runs a multi-hit enemy whose health is kept as two numbers: curHP, the points left, and
 * offsetHP, the points promised to arrows in flight. The planner's queries read the difference
 * through GetLeftHP, so promised points are not offered twice. Awake gathers the parts, SetData
 * starts a life, and Damage settles one arrow per call until Dead detaches the body. The base
 * Update then counts down to ShowDead, whose shrink ends in Recycle.
 */
#include "battle/units/BossProxy.h"

#include <algorithm>

#include "battle/feel/HitFlash.h"
#include "frame/timers/HitStop.h"
#include "battle/feel/Streak.h"
#include "battle/formations/FormationProxy.h"
#include "battle/waves/EnemyView.h"
#include "engine/anim/Animator.h"
#include "engine/anim/NavAgent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderComponents.h"
#include "frame/pool/ObjectPool.h"
#include "frame/sound/SoundMgr.h"
#include "frame/sound/Sounds.h"

void BossProxy::Awake() {
    if (eng::Transform* bar = transform().Find("MBlood")) {
        hpGO = bar->gameObject();
        hpRoot = bar->Find("B");
        if (eng::Transform* t = bar->Find("Text")) txtHP = t->gameObject()->GetComponent<eng::TextMesh>();
    }
    fxPoint = transform().Find("FXPoint");
    BindCommon();
    // Every stuck-arrow object in child order; named "Arrow" in the model.
    std::vector<eng::Transform*> stack{&transform()};
    // Children are pushed last to first, so the stack pops them first to last and finishes each
    // subtree before the next sibling. The order of arrowList therefore follows the hierarchy, and
    // Damage and GetHitPoint index into it.
    while (!stack.empty()) {
        eng::Transform* t = stack.back();
        stack.pop_back();
        for (int i = t->childCount() - 1; i >= 0; --i) stack.push_back(t->GetChild(i));
        if (t != &transform() && t->gameObject()->name().starts_with("Arrow")) arrowList.push_back(t->gameObject());
    }
    defaultScale = transform().localScale();
    atkZ = 5.25f;
    atkPriority = 41;
}

void BossProxy::SetData(int color, int bossHP, FormationProxy* formation) {
    colorNum = color;
    formationProxy = formation;
    maxHP = curHP = bossHP;
    offsetHP = 0;
    state = EnemyState::MoveEnter;
    if (hpGO) hpGO->SetActive(true);
    imgBG = imgFill = nullptr;
    if (hpRoot) {
        for (int i = 0; i < hpRoot->childCount(); ++i) {
            eng::Transform* child = hpRoot->GetChild(i);
            // Colours count from 1 and bar children from 0: colour 3 shows child 2. A colour with
            // no matching child hides every bar and leaves imgFill null, which RefreshHP
            // tolerates.
            const bool mine = i == color - 1;
            child->gameObject()->SetActive(mine);
            if (!mine) continue;
            if (eng::Transform* bg = child->Find("imgBG")) imgBG = bg->gameObject()->GetComponent<eng::WorldBarRenderer>();
            if (eng::Transform* f = child->Find("imgFill")) imgFill = f->gameObject()->GetComponent<eng::WorldBarRenderer>();
        }
    }
    for (eng::GameObject* a : arrowList) a->SetActive(false);
    RefreshHP();
    if (animator) {
        animator->SetBool("Move", true);
        animator->SetFloat("Speed", 1.f);
    }
    if (navAgent) {
        navAgent->avoidancePriority = 40;
        navAgent->speed = NavSpeed();
    }
}

void BossProxy::RefreshHP() {
    if (imgFill) imgFill->fill = maxHP > 0 ? static_cast<float>(curHP) / static_cast<float>(maxHP) : 0.f;
    if (txtHP) txtHP->text = std::to_string(curHP) + "/" + std::to_string(maxHP);
}

void BossProxy::SetSlow() {
    if (animator) animator->SetFloat("Speed", 0.5f);
}

eng::GameObject* BossProxy::GetHitPoint() {
    const int i = GetLeftHP();
    if (arrowList.empty()) return nullptr;
    // The clamp keeps the index in range: with 10 arrows, 10 free points select index 9, and zero
    // or less selects index 0.
    return arrowList[static_cast<std::size_t>(std::clamp(i, 0, static_cast<int>(arrowList.size()) - 1))];
}

std::vector<ProductType> BossProxy::GetRemainProduct() {
    return std::vector<ProductType>(static_cast<std::size_t>(std::max(0, GetLeftHP())), static_cast<ProductType>(colorNum));
}

void BossProxy::AddShootTargets(int c, bool, std::vector<EnemyProxy*>& out) {
    if (c != colorNum || state == EnemyState::Dead) return;
    // One entry per unpromised point: curHP 5 with offsetHP 2 adds this boss three times. The max
    // stops a negative count from turning into a huge size_t.
    out.insert(out.end(), static_cast<std::size_t>(std::max(0, GetLeftHP())), this);
}

void BossProxy::Damage() {
    if (state == EnemyState::Dead) return;
    --curHP;
    // Both counters drop together, so a landing leaves GetLeftHP unchanged: going from curHP 5 and
    // offsetHP 1 to 4 and 0, it stays 4.
    --offsetHP;  // the landed arrow's reservation is used up
    RefreshHP();
    if (curHP <= 0) {
        Dead();
    } else {
        // A second hit within 0.2 seconds restarts the pulse. Both halves aim at multiples of
        // defaultScale, so quick hits do not compound the size.
        scaleTweener.Kill();
        scaleTweener = eng::tween::NewSequence()
                           .Append(eng::tween::Scale(transform(), defaultScale * 1.2f, 0.1f))
                           .Append(eng::tween::Scale(transform(), defaultScale, 0.1f));
        scaleTweener.SetTarget(&transform());
    }
    const int lost = maxHP - curHP;
    for (std::size_t i = 0; i < arrowList.size(); ++i) arrowList[i]->SetActive(static_cast<int>(i) < lost);
    if (eng::GameObject* fx = ObjectPool::Instance().Get("Particle", "BloodExplosion", true)) {
        if (fxPoint) fx->transform().SetPosition(fxPoint->position());
    }
    HitFlash::Play(*gameObject(), fxPoint ? fxPoint->position() : transform().position(), 1);
    if (formationProxy && formationProxy->enemyView) formationProxy->enemyView->MinusProduct(1);
}

void BossProxy::Dead() {
    SoundMgr::Instance().PlaySound(Sounds::ENEMY_DEATH);
    HitStop::Instance().Begin(HitStop::BOSS_KILL_SECONDS);
    Streak::Instance().Note(eng::Time::time());
    if (navAgent) navAgent->SetEnabled(false);
    state = EnemyState::Dead;
    if (hpGO) hpGO->SetActive(false);
    if (animator) animator->SetTrigger("Dead");
    FormationProxy* formation = formationProxy;
    // The body leaves its parent before RemoveEnemy, so it can play out its death even if the
    // formation is put away.
    transform().SetParent(nullptr, true);
    if (formation) formation->RemoveEnemy(this);
    canCountDead = true;
}

void BossProxy::Recycle() {
    state = EnemyState::None;
    if (navAgent) navAgent->SetEnabled(false);
    ResetCounters();
    offsetHP = 0;
    for (auto it = arrowList.rbegin(); it != arrowList.rend(); ++it) (*it)->SetActive(false);
    ObjectPool::Instance().Recycle(gameObject(), true);
    eng::tween::Kill(transform());
    // ShowDead shrank the root to zero, so the size is restored for the next life, after the kill
    // so that no tween overwrites it.
    transform().SetLocalScale(defaultScale);
}
