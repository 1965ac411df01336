/*
 * Answers alpha, pointer blocking and interactability for an object by climbing from it to the top
 * of the tree and combining the enabled groups on the way; with no groups the answers are 1 and
 * true.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

namespace eng {

void CanvasGroup::Deserialize(const Json& f, PrefabContext&) {
    alpha = json::Get<float>(f, "alpha", alpha);
    interactable = json::Get<bool>(f, "interactable", interactable);
    blocksRaycasts = json::Get<bool>(f, "blocksRaycasts", blocksRaycasts);
    ignoreParentGroups = json::Get<bool>(f, "ignoreParentGroups", ignoreParentGroups);
}

namespace {
template <class F>
void ForGroups(const Transform& t, F&& f) {
    // A group with ignoreParentGroups still counts, as do the others on its object; the climb ends
    // after that object. Alpha 0.5 with the flag under a parent of 0.2 gives 0.5, not 0.1.
    for (const Transform* p = &t; p; p = p->parent()) {
        bool stop = false;
        for (CanvasGroup* g : p->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            f(*g);
            stop = stop || g->ignoreParentGroups;
        }
        if (stop) return;
    }
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const Transform& t) {
    float a = 1.f;
    ForGroups(t, [&](const CanvasGroup& g) { a *= g.alpha; });
    return a;
}

bool CanvasGroup::BlocksRaycasts(const Transform& t) {
    bool b = true;
    ForGroups(t, [&](const CanvasGroup& g) { b = b && g.blocksRaycasts; });
    return b;
}

bool CanvasGroup::Interactable(const Transform& t) {
    bool b = true;
    ForGroups(t, [&](const CanvasGroup& g) { b = b && g.interactable; });
    return b;
}

}  // namespace eng
