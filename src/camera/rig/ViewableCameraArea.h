// A four-cornered ground area the rig keeps its camera in: inner corners around this object's ground
// point, and an outer band pushed out from them that easing may drag into.
#pragma once

#include <array>

#include "camera/rig/RigTypes.h"
#include "engine/core/Component.h"

namespace Quorrel::QvCamera {

class ViewableCameraArea : public eng::Component {
public:
    using Corners = std::array<eng::Vec2, CORNER_COUNT>;

    std::string_view TypeName() const override { return "ViewableCameraArea"; }
    void Deserialize(const eng::Json& fields, eng::PrefabContext& ctx) override;

    // Offsets from this object's ground point, in corner order.
    eng::Vec2 innerRightBot{13.7f, -15.f};
    eng::Vec2 innerLeftBot{-8.f, -15.f};
    eng::Vec2 innerLeftTop{-8.f, 38.f};
    eng::Vec2 innerRightTop{13.7f, 38.f};
    float EdgeRange = 10.f;
    AreaType areaType = AreaType::None;

    // Corners in Four_Angle order, computed once; `reset` recomputes both sets.
    const Corners& GetInnerPoints(bool reset = false);
    const Corners& GetOuterPoints(bool reset = false);
    // After the area's object or offsets change.
    void RefreshAreaPoints();

    eng::Vec2 OuterRightBot() { return GetOuterPoints()[0]; }
    eng::Vec2 OuterLeftBot() { return GetOuterPoints()[1]; }
    eng::Vec2 OuterLeftTop() { return GetOuterPoints()[2]; }
    eng::Vec2 OuterRightTop() { return GetOuterPoints()[3]; }

private:
    Corners basePoints{};
    Corners expandedPoints{};
    bool cached_ = false;
};

}  // namespace Quorrel::QvCamera
