/*
 * Places a pooled boss if the plan has a boss colour above zero, then the soldiers, and starts the
 * march. InitView relies on the base SetData having stored formationData first.
 */
#include "battle/formations/BossFormationProxy.h"

#include <string>

#include "battle/BossMgr.h"
#include "battle/units/BossProxy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "frame/pool/ObjectPool.h"

void BossFormationProxy::Awake() {
    FormationProxy::Awake();
    bossPoint = transform().Find("Boss");
}

void BossFormationProxy::InitView() {
    if (formationData->bossColor > 0) {
        const std::string model = "M" + std::to_string(BossMgr::Instance().GetRandomBoss());
        eng::GameObject* go = ObjectPool::Instance().Get("Enemy/Unit", model, enemyRoot, false);
        if (auto* boss = go ? go->GetComponent<BossProxy>() : nullptr) {
            eng::Transform& at = bossPoint ? *bossPoint : transform();
            go->transform().SetPosition(at.position());
            go->transform().SetRotation(at.rotation());
            boss->SetData(formationData->bossColor, formationData->bossHP, this);
            Adopt(boss);
        }
    }
    // The boss uses up no entry of the soldier colours, so they start at index 0 with or without
    // one.
    PlaceSoldiers(0);
    StartMove();
}
