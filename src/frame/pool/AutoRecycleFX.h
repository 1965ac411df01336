// On a particle effect's root: keeps its world orientation if asked and parks the effect when it stops.
#pragma once

#include "engine/core/Component.h"

class AutoRecycleFX : public eng::Component {
public:
    std::string_view TypeName() const override { return "AutoRecycleFX"; }
    void Deserialize(const eng::Json& fields, eng::PrefabContext& ctx) override;
    void Awake() override;
    void LateUpdate() override;
    void OnParticleSystemStopped() override;

    bool fixedAngle = false;
    eng::Vec3 defaultAngle{0.f};
};
