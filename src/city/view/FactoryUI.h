// The floating unlock control over the next site to buy: its price, red while unaffordable.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace eng {
class TextMesh;
class Transform;
}  // namespace eng
class FacilityInfo;

class FactoryUI {
public:
    static constexpr eng::Vec4 AFFORDABLE{1.f, 1.f, 1.f, 1.f};
    static constexpr eng::Vec4 TOO_DEAR{1.f, 0.f, 0.f, 1.f};

    // The "UnlockUI" object of the castle and the castle's site list.
    void Bind(eng::GameObject* go, eng::Transform* pointRoot);
    // None hides the control; otherwise it keeps the facility and shows its price.
    void SetInfo(FacilityInfo* info);
    // Visible only with a facility to offer and only in the city.
    void RefreshActive();
    void DiamondRefresh();
    // Moves the control onto its facility's site.
    void EnterGame();
    eng::Vec3 GetUnlockUIPos() const;

    FacilityInfo* info = nullptr;
    eng::TextMesh* txtCost = nullptr;

private:
    eng::Ref<eng::GameObject> go_;
    eng::Transform* pointRoot_ = nullptr;
};
