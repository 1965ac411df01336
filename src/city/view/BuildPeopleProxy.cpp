#include "city/view/BuildPeopleProxy.h"

#include "city/view/FactoryViewMgr.h"
#include "engine/anim/Animator.h"
#include "engine/anim/NavAgent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Tween.h"
#include "frame/ObjectPool.h"

namespace {
constexpr float POP_TIME = 0.2f;

float FlatDistance(const eng::Vec3& a, const eng::Vec3& b) { return glm::length(eng::Vec2(a.x - b.x, a.z - b.z)); }
}  // namespace

void BuildPeopleProxy::Awake() {
    nav = gameObject()->GetComponent<eng::NavAgent>();
    anim = gameObject()->GetComponent<eng::Animator>();
    // Agents walk only once they have popped up.
    if (nav) nav->SetEnabled(false);
}

void BuildPeopleProxy::StartMove(int index) {
    floorIndex = index;
    if (anim) anim->SetTrigger("Build");
    eng::tween::Kill(transform());
    transform().SetLocalScale(eng::Vec3(0.f));
    eng::tween::Scale(transform(), 1.f, POP_TIME).OnComplete([this] {
        target = FactoryViewMgr::Instance().GetTargetMove(floorIndex);
        if (!nav || !target) return;
        nav->SetEnabled(true);
        nav->SetDestination(target->position());
    });
}

void BuildPeopleProxy::Update() {
    if (!nav || !nav->enabled() || !nav->hasPath() || !target) return;
    if (FlatDistance(transform().position(), target->position()) <= stopDis) Arrive();
}

void BuildPeopleProxy::Arrive() {
    nav->SetEnabled(false);
    eng::tween::Kill(transform());
    eng::tween::Scale(transform(), 0.f, POP_TIME).OnComplete([this] { ClearData(); });
}

void BuildPeopleProxy::ClearData() {
    if (nav) nav->SetEnabled(false);
    eng::tween::Kill(transform());
    target = nullptr;
    ObjectPool::Instance().Recycle(gameObject(), true);
}
