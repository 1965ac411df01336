// One arrow in flight: straight to the point its target offered at launch, one hit on landing.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "frame/bus/TypedBus.h"

namespace eng {
class Trail;
}
class EnemyProxy;

class ArrowProxy : public eng::Component {
public:
    std::string_view TypeName() const override { return "ArrowProxy"; }

    void Awake() override;
    void OnDestroy() override;

    void MoveToEnemy(EnemyProxy* target);
    void Recycle();
    // The flight time to a point `distance` away.
    float FlightSeconds(float distance) const { return distance / moveSpeed; }

    float moveSpeed = 50.f;
    eng::Ref<EnemyProxy> targetEnemy;
    bool useFul = true;

private:
    void OnCheckEnemyTarget(const msg::CheckEnemyTarget& m);
    void Land();

    eng::Trail* trail = nullptr;
    Subscription checkTarget_;
};
