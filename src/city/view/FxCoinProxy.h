// One diamond (or coin) of the collect effect: bursts out to a point on a circle around its start,
// then flies to the counter and goes back to the pool. Positions are in the parent's plane, in
// units of UNIT reference units, so a radius of 0.75 is a visible burst on the window.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"

namespace eng {
class UiImage;
}

class FxCoinProxy : public eng::Component {
public:
    static constexpr std::string_view CLASS_NAME = "FxCoinProxy";
    static constexpr float UNIT = 100.f;  // reference units per unit of the effect's plane
    std::string_view TypeName() const override { return CLASS_NAME; }

    void SetData(std::string_view iconStr);
    void Spawn(eng::Vec3 spawn, eng::Vec3 target, float radius, float size);
    void Collect();
    void PointerEnter() { Collect(); }
    void ClearData();

    // Where the icon stands now, in the effect's units.
    eng::Vec3 Position() const;

    eng::UiImage* imgCoin = nullptr;
    eng::Vec3 spawnPos{0.f};
    eng::Vec3 flyPos{0.f};
    eng::Vec3 targetPos{0.f};
    eng::Tween tweener;
    bool canCollect = false;
    float speed = 5.f;

private:
    void Place(eng::Vec3 p);
    eng::Tween MoveTo(eng::Vec3 p, float duration);
};
