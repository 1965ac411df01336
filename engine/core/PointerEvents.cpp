/*
 * Delivers one pointer hook in two passes: it first snapshots the object's components as weak
 * references, then resolves each one just before calling its handler. The snapshot keeps the
 * iteration independent of changes to the component list.
 */
#include "engine/core/PointerEvents.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace eng {

void SendPointerEvent(GameObject* go, PointerHook hook, const PointerEventData& data) {
    if (!go || !go->activeInHierarchy()) return;
    std::vector<Ref<Component>> targets;
    for (Component* c : go->GetComponents<Component>()) targets.emplace_back(c);
    for (auto& r : targets) {
        // An earlier handler in this loop may have destroyed or disabled this component, so both
        // are checked right before its own call.
        Component* c = r.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        switch (hook) {
            case PointerHook::Enter: Scene::Guarded(c, "OnPointerEnter", [&] { c->OnPointerEnter(data); }); break;
            case PointerHook::Exit: Scene::Guarded(c, "OnPointerExit", [&] { c->OnPointerExit(data); }); break;
            case PointerHook::Down: Scene::Guarded(c, "OnPointerDown", [&] { c->OnPointerDown(data); }); break;
            case PointerHook::Up: Scene::Guarded(c, "OnPointerUp", [&] { c->OnPointerUp(data); }); break;
            case PointerHook::Click: Scene::Guarded(c, "OnPointerClick", [&] { c->OnPointerClick(data); }); break;
        }
    }
}

}  // namespace eng
