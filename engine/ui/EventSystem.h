// Routes touch 0 to the interface: asks every hit tester, sorts the hits, and sends pointer
// enter/exit, press, release and click to the nearest pointer target above the front-most hit.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/BaseRaycaster.h"

namespace eng {

class EventSystem {
public:
    // Every hit tester's hits, front-most first.
    static void RaycastAll(const PointerEventData& eventData, std::vector<RaycastResult>& results);
    // True when some interface element lies under a screen point (pixels, origin bottom-left).
    static bool IsPointerOverUI(Vec2 screenPoint);
    // The object that receives events for a hit: the hit itself or its nearest ancestor with a
    // pointer target; null when there is none.
    static GameObject* TargetOf(GameObject* hit);
    static bool Less(const RaycastResult& a, const RaycastResult& b);

    // One frame of pointer routing, from eng::Input (after Input::BeginFrame).
    void Process();

    GameObject* pressed() const { return pressed_.Get(); }
    GameObject* hovered() const { return hovered_.Get(); }
    // The front-most hit of the last Process; null when none.
    GameObject* currentHit() const { return currentHit_.Get(); }

private:
    void SetHovered(GameObject* target, const PointerEventData& data);
    Ref<GameObject> pressed_;
    Ref<GameObject> hovered_;
    Ref<GameObject> currentHit_;
    Vec2 pressPosition_{0.f};
    Vec2 lastPosition_{-1.f};
};

}  // namespace eng
