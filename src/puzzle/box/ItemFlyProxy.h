// Moves its object along an arc to a target that may itself be moving, then hands it over.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Tween.h"

class ItemFlyProxy : public eng::Component {
public:
    std::string_view TypeName() const override { return "ItemFlyProxy"; }
    void OnDestroy() override { StopFly(); }

    // The arc peaks `flyHeight` above the straight line halfway; on arrival the object is parked
    // (isRecycle) or becomes a child of `finishPoint`, then `finishAction` runs.
    void FlyTo(eng::Transform* finishPoint, float flyHeight, float flyTime, bool isRecycle,
               std::function<void()> finishAction);
    // Stops without calling the finish action.
    void StopFly();
    bool IsFlying() const { return flyTweener.IsActive(); }

    eng::Tween flyTweener;
};
