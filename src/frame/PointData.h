// A placement record: position, rotation angles and scale, copied to and from transforms.
#pragma once

#include "engine/core/Math.h"

namespace eng {
class Transform;
}

class PointData {
public:
    PointData() = default;
    // Scale stays zero in this form, as the stored layouts expect.
    PointData(const eng::Vec3& _pos, const eng::Vec3& _euler) : pos(_pos), euler(_euler), scale(0.f) {}
    PointData(const eng::Vec3& _pos, const eng::Vec3& _euler, const eng::Vec3& _scale)
        : pos(_pos), euler(_euler), scale(_scale) {}
    // Local values when `local`, otherwise world position, world angles and the world scale.
    PointData(const eng::Transform& model, bool local);

    void SetPos(const eng::Vec3& p) { pos = p; }
    void SetEuler(const eng::Vec3& e) { euler = e; }
    void SetData(const PointData& point) { *this = point; }
    void Reset() { *this = PointData(); }

    eng::Vec3 pos{0.f};
    eng::Vec3 euler{0.f};
    eng::Vec3 scale{1.f};
};
