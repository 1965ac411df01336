/*
 * Stateless geometry for the camera rig: it turns screen points into view directions, cuts rays at
 * a given height, and tests or clamps a point against a four-cornered area. The quad functions
 * take their corners in order round the outline. IsPointInsideQuad tells whether a point is within
 * the area and FindClosestPoint gives the nearest spot on its edge, which together make up a
 * position limit. The last two functions work on world points, one testing visibility and one
 * casting a physics ray.
 */
#include "camera/rig/CameraTool.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/ui/EventSystem.h"

namespace Quorrel::QvCamera {
namespace {
constexpr float MIN_DETERMINANT = 0.0001f;
constexpr float COLLINEAR_AREA = 0.001f;
constexpr float EDGE_TOLERANCE = 0.01f;
constexpr float MIN_SEGMENT = 0.0001f;
}  // namespace

using eng::Vec2;
using eng::Vec3;

bool CameraTool::ScenePosOnUI(Vec2 scenePos) { return eng::EventSystem::IsPointerOverUI(scenePos); }

// A perspective camera's result is not of unit length, since it runs from the camera to the near
// plane. TruncatedLines accepts any length; other uses may need to normalize it.
Vec3 CameraTool::GetCameraDir(const eng::Camera& camera, Vec2 scenePos) {
    if (camera.orthographic) return camera.transform().forward();
    const Vec3 onNear = camera.ScreenToWorldPoint(Vec3(scenePos, camera.nearClipPlane));
    return onNear - camera.transform().position();
}

Vec3 CameraTool::TruncatedLines(Vec3 oriPos, Vec3 direction, float goalY) {
    // A ray parallel to the plane never meets it; staying put beats an infinite point.
    if (std::abs(direction.y) < 1e-6f) return oriPos;
    // Scales the direction to end exactly at goalY: from height 10 with direction.y = -2 down to 0
    // the factor is 5. A plane behind the origin gives a negative factor and a point behind it.
    return oriPos + direction * (-(oriPos.y - goalY) / direction.y);
}

bool CameraTool::IsPointInsideQuad(Vec2 point, Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4) {
    // A quad squashed into a line has no inside, so points within the tolerance of one of its
    // edges count instead.
    if (ArePointsCollinear(p1, p2, p3, p4)) {
        return PointLineDistance(point, p1, p2) <= EDGE_TOLERANCE || PointLineDistance(point, p2, p3) <= EDGE_TOLERANCE ||
               PointLineDistance(point, p3, p4) <= EDGE_TOLERANCE || PointLineDistance(point, p4, p1) <= EDGE_TOLERANCE;
    }
    // Splits the quad along the p1 to p3 diagonal, which is right for a convex quad with its
    // corners in order.
    return IsPointInsideTriangle(point, p1, p2, p3) || IsPointInsideTriangle(point, p1, p3, p4);
}

bool CameraTool::IsPointInsideTriangle(Vec2 point, Vec2 p1, Vec2 p2, Vec2 p3) {
    // Finds the point's weights for the three corners, which add up to 1; a negative one means
    // outside. For (0,0), (4,0), (0,4) and the point (1,1) det is 16 and the weights are 0.5, 0.25
    // and 0.25. Dividing by det makes either winding work, and the edges count as inside.
    const float det = (p2.y - p3.y) * (p1.x - p3.x) + (p3.x - p2.x) * (p1.y - p3.y);
    if (std::abs(det) < MIN_DETERMINANT) return false;
    const float a = ((p2.y - p3.y) * (point.x - p3.x) + (p3.x - p2.x) * (point.y - p3.y)) / det;
    const float b = ((p3.y - p1.y) * (point.x - p3.x) + (p1.x - p3.x) * (point.y - p3.y)) / det;
    const float c = 1.f - a - b;
    return a >= 0.f && b >= 0.f && c >= 0.f;
}

bool CameraTool::ArePointsCollinear(Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4) {
    // All four triples must be flat, because a real quad can have three corners in a row and still
    // enclose an area.
    return TriangleArea(p1, p2, p3) < COLLINEAR_AREA && TriangleArea(p1, p3, p4) < COLLINEAR_AREA &&
           TriangleArea(p2, p3, p4) < COLLINEAR_AREA && TriangleArea(p1, p2, p4) < COLLINEAR_AREA;
}

float CameraTool::TriangleArea(Vec2 p1, Vec2 p2, Vec2 p3) { return std::abs(CrossProduct(p1, p2, p3)) * 0.5f; }

float CameraTool::PointLineDistance(Vec2 point, Vec2 lineStart, Vec2 lineEnd) {
    if (glm::length(lineEnd - lineStart) < MIN_SEGMENT) return glm::length(point - lineStart);
    return glm::length(point - GetClosestPointOnLineSegment(point, lineStart, lineEnd));
}

Vec2 CameraTool::GetClosestPointOnLineSegment(Vec2 point, Vec2 lineStart, Vec2 lineEnd) {
    const Vec2 line = lineEnd - lineStart;
    const float len2 = glm::dot(line, line);
    if (len2 <= 0.f) return lineStart;
    // The clamp keeps the result between the ends: for (0,0) to (10,0) and the point (13,4), t is
    // 1.3, becomes 1 and gives (10,0).
    const float t = std::clamp(glm::dot(point - lineStart, line) / len2, 0.f, 1.f);
    return lineStart + line * t;
}

// Here the segment is given by its start and a vector whose length sets the far end, so t is a
// distance, not a fraction.
Vec2 CameraTool::GetClosestPointOnLineSegment_Dir(Vec2 point, Vec2 lineStart, Vec2 lineDirection) {
    const float length = glm::length(lineDirection);
    if (length <= 0.f) return lineStart;
    const Vec2 unit = lineDirection / length;
    const float t = std::clamp(glm::dot(point - lineStart, unit), 0.f, length);
    return lineStart + unit * t;
}

Vec2 CameraTool::FindClosestPoint(Vec2 point, Vec2 p1, Vec2 p2, Vec2 p3, Vec2 p4) {
    const Vec2 corners[] = {p1, p2, p3, p4};
    Vec2 best = p1;
    float bestDistance = INFINITY;
    for (int i = 0; i < 4; ++i) {
        // The modulo joins the last corner back to the first and so closes the outline.
        const Vec2 onEdge = GetClosestPointOnLineSegment(point, corners[i], corners[(i + 1) % 4]);
        const float d = glm::length(point - onEdge);
        if (d < bestDistance) {
            bestDistance = d;
            best = onEdge;
        }
    }
    return best;
}

bool CameraTool::IsPointInQuad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, Vec2 p) {
    const float c1 = CrossProduct(a, b, p), c2 = CrossProduct(b, c, p), c3 = CrossProduct(c, d, p),
                c4 = CrossProduct(d, a, p);
    // Inside means on the same side of all four edges. Accepting both signs allows either winding,
    // and a zero, on an edge line, fits both.
    return (c1 >= 0.f && c2 >= 0.f && c3 >= 0.f && c4 >= 0.f) || (c1 <= 0.f && c2 <= 0.f && c3 <= 0.f && c4 <= 0.f);
}

float CameraTool::CrossProduct(Vec2 a, Vec2 b, Vec2 c) { return CrossProduct(b - a, c - a); }

float CameraTool::CrossProduct(Vec2 v1, Vec2 v2) { return v1.x * v2.y - v1.y * v2.x; }

bool CameraTool::IsInCameraView(Vec3 worldPosition, const eng::Camera& camera) {
    const Vec3 v = camera.WorldToViewportPoint(worldPosition);
    // The depth check is needed because a point behind a perspective camera can still project into
    // the 0 to 1 range.
    return v.z > 0.f && v.x >= 0.f && v.x <= 1.f && v.y >= 0.f && v.y <= 1.f;
}

eng::GameObject* CameraTool::RayCLick(const eng::Camera& camera, Vec3 globlePos) {
    const eng::Transform& t = camera.transform();
    eng::Ray ray;
    if (camera.orthographic) {
        // Straight down the view axis, from the camera's plane to the point.
        ray.direction = t.forward();
        // Removes the depth from the point: a camera at the origin facing +z and a point at (3, 2,
        // 8) give the origin (3, 2, 0).
        ray.origin = globlePos - ray.direction * glm::dot(globlePos - t.position(), ray.direction);
    } else {
        ray.origin = t.position();
        const Vec3 toPoint = globlePos - ray.origin;
        // A point at the camera has no direction, and normalizing a zero vector would give NaN.
        if (glm::length(toPoint) <= 0.f) return nullptr;
        ray.direction = glm::normalize(toPoint);
    }
    eng::RaycastHit hit;
    // The object returned is the one the ray hits, which need not be at globlePos.
    if (!eng::Physics::Raycast(ray, hit)) return nullptr;
    eng::GameObject* go = hit.gameObject();
    eng::Log::Info("击中物体: " + (go ? go->name() : std::string()));
    return go;
}

}  // namespace Quorrel::QvCamera
