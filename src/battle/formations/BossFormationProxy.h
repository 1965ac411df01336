// A formation that may bring a boss in front of its soldiers.
#pragma once

#include "battle/formations/FormationProxy.h"

class BossFormationProxy : public FormationProxy {
public:
    std::string_view TypeName() const override { return "BossFormationProxy"; }
    void Awake() override;
    void InitView() override;

    eng::Transform* bossPoint = nullptr;
};
