/*
 * Turns one frame of mouse state into hover, press, release and click calls. Process hit tests the
 * pointer position, takes the front-most hit, climbs to its nearest enabled pointer target,
 * updates the hover, then handles a release and last a press. The pressed and hovered objects are
 * kept between frames as Refs and looked up at each use.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/PointerEvents.h"
#include "engine/core/Scene.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerTarget.h"

namespace eng {

// True when a lies in front of b. Between testers, camera depth decides first, but only when both
// have a camera. An overlay has none, so its sorting order decides: even order 0 beats the INT_MIN
// of a camera canvas.
bool EventSystem::Less(const RaycastResult& a, const RaycastResult& b) {
    if (a.module != b.module) {
        Camera* ca = a.module ? a.module->eventCamera() : nullptr;
        Camera* cb = b.module ? b.module->eventCamera() : nullptr;
        if (ca && cb && ca != cb && ca->depth != cb->depth) return ca->depth > cb->depth;
        const int sa = a.module ? a.module->sortOrderPriority() : 0, sb = b.module ? b.module->sortOrderPriority() : 0;
        if (sa != sb) return sa > sb;
        const int ra = a.module ? a.module->renderOrderPriority() : 0, rb = b.module ? b.module->renderOrderPriority() : 0;
        if (ra != rb) return ra > rb;
    }
    if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
    // Depth counts within one sorting canvas's draw order, so it is not compared across testers.
    if (a.depth != b.depth && a.module == b.module) return a.depth > b.depth;
    if (a.distance != b.distance) return a.distance < b.distance;
    return a.index < b.index;
}

void EventSystem::RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results) {
    results.clear();
    // Each canvas tester asks for fresh graphics, which would walk its whole tree again; the scope
    // does that once for all of them.
    Canvas::RefreshScope fresh;
    // A hit tester may switch itself off while asked; work on a copy.
    const std::vector<BaseRaycaster*> testers = BaseRaycaster::All();
    for (BaseRaycaster* r : testers) {
        Ref<Component> alive(r);
        // The copy can still hold a tester that was switched off earlier in this loop.
        if (!alive || !r->isActiveAndEnabled()) continue;
        Scene::Guarded(r, "Raycast", [&] { r->Raycast(eventData, results); });
    }
    std::stable_sort(results.begin(), results.end(), Less);
}

bool EventSystem::IsPointerOverUI(Vec2 p) {
    std::vector<RaycastResult> hits;
    RaycastAll(PointerEventData{0, p, p}, hits);
    return !hits.empty();
}

GameObject* EventSystem::TargetOf(GameObject* hit) {
    // A hit on a plain graphic inside a button climbs to the button; a disabled target is passed
    // over in favour of one further up.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        for (Component* c : t->gameObject()->GetComponents<Component>())
            if (dynamic_cast<PointerTarget*>(c) && c->isActiveAndEnabled()) return t->gameObject();
    return nullptr;
}

void EventSystem::SetHovered(GameObject* target, const PointerEventData& data) {
    GameObject* old = hovered_.Get();
    if (old == target) return;
    // Stored before the hooks run, so a hook that reads hovered() sees the new target.
    hovered_ = target;
    if (old) SendPointerEvent(old, PointerHook::Exit, data);
    if (target) SendPointerEvent(target, PointerHook::Enter, data);
}

void EventSystem::Process() {
    const Vec2 pos = Input::mousePosition();
    const bool down = Input::GetMouseButtonDown(0), up = Input::GetMouseButtonUp(0);
    // An idle pointer costs no hit test. While a press is held the test runs every frame, so hover
    // also follows objects that move under a still finger.
    if (!down && !up && pos == lastPosition_ && !pressed_.Get()) return;
    lastPosition_ = pos;
    std::vector<RaycastResult> hits;
    RaycastAll(PointerEventData{0, pos, pos}, hits);
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
    currentHit_ = hit;
    GameObject* target = TargetOf(hit);
    // A press on nothing leaves the last hover alone until the pointer is over something else.
    SetHovered(target, PointerEventData{0, pos, pressPosition_});

    if (up) {
        bool canceled = false;
        // A canceled touch still sends Up, so the pressed object can return to rest, but no Click.
        for (int i = 0; i < Input::touchCount(); ++i)
            if (Input::GetTouch(i).fingerId == 0 && Input::GetTouch(i).phase == TouchPhase::Canceled) canceled = true;
        Ref<GameObject> was = pressed_;
        // Cleared before the hooks run, so they see no pressed object. The copy in was is asked
        // again after Up, whose handler may have destroyed the object.
        pressed_.Reset();
        if (GameObject* p = was.Get()) {
            const PointerEventData data{0, pos, pressPosition_};
            SendPointerEvent(p, PointerHook::Up, data);
            if (!canceled && target == p && was.Get()) SendPointerEvent(p, PointerHook::Click, data);
        }
    }
    if (down) {
        pressed_.Reset();
        pressPosition_ = pos;
        if (target) {
            pressed_ = target;
            SendPointerEvent(target, PointerHook::Down, PointerEventData{0, pos, pos});
        }
    }
}

}  // namespace eng
