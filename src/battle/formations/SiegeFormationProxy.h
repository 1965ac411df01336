// A formation that may push a siege vehicle ahead of its soldiers.
#pragma once

#include "battle/formations/FormationProxy.h"

class SiegeFormationProxy : public FormationProxy {
public:
    std::string_view TypeName() const override { return "SiegeFormationProxy"; }
    void Awake() override;
    void InitView() override;

    eng::Transform* siegePoint = nullptr;
};
