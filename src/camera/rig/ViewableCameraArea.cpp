/*
 * Turns four corner offsets into two sets of ground corners around the object, an inner one and
 * one pushed outward. One refresh builds both sets, and the getters hand out references to the
 * stored arrays. Reading new fields just marks the sets stale, so the work waits for the next
 * getter call.
 */
#include "camera/rig/ViewableCameraArea.h"

#include "engine/core/Prefab.h"
#include "engine/core/Transform.h"

namespace Quorrel::QvCamera {
namespace {
constexpr float SAME_POINT = 0.00001f;
}

void ViewableCameraArea::Deserialize(const eng::Json& fields, eng::PrefabContext&) {
    auto read = [&](const char* key, eng::Vec2& into) {
        if (fields.contains(key)) into = eng::json::ReadVec2(fields[key], into);
    };
    read("innerRightBot", innerRightBot);
    read("innerLeftBot", innerLeftBot);
    read("innerLeftTop", innerLeftTop);
    read("innerRightTop", innerRightTop);
    EdgeRange = eng::json::Get(fields, "EdgeRange", EdgeRange);
    areaType = static_cast<AreaType>(eng::json::Get(fields, "areaType", static_cast<int>(areaType)));
    cached_ = false;
}

const ViewableCameraArea::Corners& ViewableCameraArea::GetInnerPoints(bool reset) {
    if (reset || !cached_) RefreshAreaPoints();
    return basePoints;
}

const ViewableCameraArea::Corners& ViewableCameraArea::GetOuterPoints(bool reset) {
    if (reset || !cached_) RefreshAreaPoints();
    return expandedPoints;
}

void ViewableCameraArea::RefreshAreaPoints() {
    const eng::Vec3 p = transform().position();
    const eng::Vec2 ground(p.x, p.z);
    const Corners offsets{innerRightBot, innerLeftBot, innerLeftTop, innerRightTop};
    for (int i = 0; i < CORNER_COUNT; ++i) {
        // Each corner moves away from the one diagonally across.
        const eng::Vec2 away = offsets[i] - offsets[(i + 2) % CORNER_COUNT];
        const float length = glm::length(away);
        // A corner that coincides with its opposite has no direction; the zero vector avoids a
        // division by zero and leaves it unexpanded.
        const eng::Vec2 unit = length < SAME_POINT ? eng::Vec2(0.f) : away / length;
        basePoints[i] = ground + offsets[i];
        // By default right-bottom minus left-top is (21.7, -53), about 57.27 long, so a range of
        // 10 moves that corner from (13.7, -15) to about (17.49, -24.25).
        expandedPoints[i] = ground + offsets[i] + unit * EdgeRange;
    }
    cached_ = true;
}

}  // namespace Quorrel::QvCamera
