// A unit's answer to a landed arrow: its meshes flash bright for a moment and a small "-1" floats up.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {
class GameObject;
class TextMesh;
}  // namespace eng

class HitFlash {
public:
    static constexpr float FLASH_SECONDS = 0.08f;
    static constexpr float FLASH_TINT = 2.4f;  // the materials' colours, lifted towards white
    static constexpr float NUMBER_LIFT = 0.5f;  // above the hit point, so the burst does not hide it

    // The flash stays off while effects are reduced; the number, which tells the damage, does not.
    static void Play(eng::GameObject& unit, eng::Vec3 hitPoint, int damage);
};

// The floating damage number: rises, fades and goes back to the pool ("Particle/HitNumber").
class FloatNumber : public eng::Component {
public:
    static constexpr std::string_view CLASS_NAME = "FloatNumber";
    static constexpr float RISE = 0.7f;
    static constexpr float SECONDS = 0.6f;
    std::string_view TypeName() const override { return CLASS_NAME; }

    void Awake() override;
    void Show(int damage, eng::Vec3 at);

private:
    eng::TextMesh* text_ = nullptr;
};
