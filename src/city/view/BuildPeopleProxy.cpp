/*
 * Takes one walker from its pop-up back to the pool. StartMove scales it up from zero, the end of
 * that tween picks a target and switches the agent on, Update watches the distance, and Arrive
 * shrinks it before ClearData recycles it. The agent's enabled flag marks the walking phase, so
 * Update does nothing during either tween.
 */
#include "city/view/BuildPeopleProxy.h"

#include "city/view/FactoryViewMgr.h"
#include "engine/anim/Animator.h"
#include "engine/anim/NavAgent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Tween.h"
#include "engine/render/RenderComponents.h"
#include "frame/pool/ObjectPool.h"
#include "frame/Util.h"

namespace {
constexpr float POP_TIME = 0.2f;
// Townsfolk in different shirts, so a busy city does not look like one walker copied.
constexpr eng::Vec4 SHIRTS[] = {{0.90f, 0.33f, 0.24f, 1.f}, {0.25f, 0.50f, 0.85f, 1.f}, {0.25f, 0.64f, 0.30f, 1.f},
                                {1.00f, 0.78f, 0.24f, 1.f}, {0.56f, 0.36f, 0.84f, 1.f}, {0.95f, 0.55f, 0.70f, 1.f}};

// Height is left out, so a target whose origin lies above or below the walker still counts as
// reached.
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
    if (auto* shirt = Util::GetChildControl<eng::MeshRenderer>(gameObject(), "Body/Shirt"))
        shirt->color = SHIRTS[eng::Random::Range(0, static_cast<int>(std::size(SHIRTS)))];
    if (anim) anim->SetTrigger("Build");
    // A tween left on the transform would fight the new one over the scale.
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
    // Switched off first so that Update returns early; otherwise each frame within stopDis would
    // call Arrive again and restart the shrinking.
    nav->SetEnabled(false);
    eng::tween::Kill(transform());
    eng::tween::Scale(transform(), 0.f, POP_TIME).OnComplete([this] { ClearData(); });
}

void BuildPeopleProxy::ClearData() {
    if (nav) nav->SetEnabled(false);
    eng::tween::Kill(transform());
    // A raw pointer, dropped so that a pooled walker does not hold on to a building between walks.
    target = nullptr;
    ObjectPool::Instance().Recycle(gameObject(), true);
}
