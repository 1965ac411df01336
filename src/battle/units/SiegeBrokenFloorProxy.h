// The debris of a destroyed vehicle floor: its pieces burst outwards, spin and shrink away.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class SiegeBrokenFloorProxy : public eng::Component {
public:
    static constexpr float BURST_SECONDS = 0.5f;

    std::string_view TypeName() const override { return "SiegeBrokenFloorProxy"; }
    void Awake() override;
    void SetBroken();
    void Recycle();

private:
    std::vector<eng::Vec3> pieceLocal;
};
