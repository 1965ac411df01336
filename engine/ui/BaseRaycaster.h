// A hit tester: the event system asks every enabled one for what lies under the pointer.
#pragma once

#include <vector>

#include "engine/core/Component.h"

namespace eng {

class BaseRaycaster;
class Camera;
class GameObject;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    BaseRaycaster* module = nullptr;
    float distance = 0.f;
    Vec2 screenPosition{0.f};
    int index = 0;
    int depth = 0;
    int sortingLayer = 0;
    int sortingOrder = 0;
};

class BaseRaycaster : public Component {
public:
    ~BaseRaycaster() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    virtual void Raycast(const PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) = 0;
    virtual Camera* eventCamera() const = 0;
    // Between modules: higher first (screen overlays by sorting order).
    virtual int sortOrderPriority() const;
    virtual int renderOrderPriority() const;

    static const std::vector<BaseRaycaster*>& All();
};

}  // namespace eng
