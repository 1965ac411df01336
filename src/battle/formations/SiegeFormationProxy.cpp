/*
 * Spends the front of the formation's colour list on the riders of one pooled siege vehicle, then
 * hands PlaceSoldiers the count already used. InitView reads formationData throughout, so that
 * must be set before the call.
 */
#include "battle/formations/SiegeFormationProxy.h"

#include <vector>

#include "battle/units/SiegeProxy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "frame/pool/ObjectPool.h"

void SiegeFormationProxy::Awake() {
    FormationProxy::Awake();
    siegePoint = transform().Find("Siege");
}

void SiegeFormationProxy::InitView() {
    const auto& colors = formationData->soliderColorList;
    // With siegeFloor 2 and ten colours, min(10, 3 * 2) gives 6 riders; with four colours it gives
    // 4, so the slice below stays inside the list.
    const std::size_t riders =
        std::min(colors.size(), static_cast<std::size_t>(SiegeProxy::RIDERS_PER_FLOOR * formationData->siegeFloor));
    if (formationData->siegeFloor > 0) {
        eng::GameObject* go = ObjectPool::Instance().Get("Enemy/Unit", "Siege Vehicle", enemyRoot, false);
        if (auto* vehicle = go ? go->GetComponent<SiegeProxy>() : nullptr) {
            eng::Transform& at = siegePoint ? *siegePoint : transform();
            go->transform().SetPosition(at.position());
            go->transform().SetLocalScale(at.localScale());
            go->transform().SetRotation(at.rotation());
            // The pose has to be in place first, because SetData reads the world positions of the
            // floor markers.
            vehicle->SetData(formationData->siegeFloor,
                             std::vector<ProductType>(colors.begin(), colors.begin() + static_cast<long>(riders)), this);
            Adopt(vehicle);
        }
    }
    PlaceSoldiers(riders);
    StartMove();
}
