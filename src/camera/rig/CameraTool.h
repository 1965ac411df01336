// The rig's geometry: view rays, ground planes, quads and their outlines, all on ground (x, z) points.
#pragma once

#include "engine/core/Math.h"

namespace eng {
class Camera;
class GameObject;
}  // namespace eng

namespace Quorrel::QvCamera {

class CameraTool {
public:
    // Whether the interface's event system finds anything under a screen point (bottom-left pixels).
    static bool ScenePosOnUI(eng::Vec2 scenePos);
    // The view ray's direction through a screen point: forward for an orthographic camera, else from the
    // camera to the point on the near plane (not normalised).
    static eng::Vec3 GetCameraDir(const eng::Camera& camera, eng::Vec2 scenePos);
    // Where the line through oriPos along direction reaches height goalY.
    static eng::Vec3 TruncatedLines(eng::Vec3 oriPos, eng::Vec3 direction, float goalY);

    // Corners in outline order; a quad whose corners lie on one line counts a point on any edge as inside.
    static bool IsPointInsideQuad(eng::Vec2 point, eng::Vec2 p1, eng::Vec2 p2, eng::Vec2 p3, eng::Vec2 p4);
    // Edges included; a triangle without area contains nothing.
    static bool IsPointInsideTriangle(eng::Vec2 point, eng::Vec2 p1, eng::Vec2 p2, eng::Vec2 p3);
    static bool ArePointsCollinear(eng::Vec2 p1, eng::Vec2 p2, eng::Vec2 p3, eng::Vec2 p4);
    static float TriangleArea(eng::Vec2 p1, eng::Vec2 p2, eng::Vec2 p3);
    static float PointLineDistance(eng::Vec2 point, eng::Vec2 lineStart, eng::Vec2 lineEnd);
    static eng::Vec2 GetClosestPointOnLineSegment(eng::Vec2 point, eng::Vec2 lineStart, eng::Vec2 lineEnd);
    static eng::Vec2 GetClosestPointOnLineSegment_Dir(eng::Vec2 point, eng::Vec2 lineStart, eng::Vec2 lineDirection);
    // The nearest point of the closed outline p1 -> p2 -> p3 -> p4 -> p1; the earlier edge wins a tie.
    static eng::Vec2 FindClosestPoint(eng::Vec2 point, eng::Vec2 p1, eng::Vec2 p2, eng::Vec2 p3, eng::Vec2 p4);
    // P on the same side of all four edges (either winding).
    static bool IsPointInQuad(eng::Vec2 a, eng::Vec2 b, eng::Vec2 c, eng::Vec2 d, eng::Vec2 p);
    // (b - a) x (c - a), and v1 x v2.
    static float CrossProduct(eng::Vec2 a, eng::Vec2 b, eng::Vec2 c);
    static float CrossProduct(eng::Vec2 v1, eng::Vec2 v2);

    // Inside the viewport and in front of the camera.
    static bool IsInCameraView(eng::Vec3 worldPosition, const eng::Camera& camera);
    // The first collider on the ray from the camera towards a world point; logs what it hit.
    static eng::GameObject* RayCLick(const eng::Camera& camera, eng::Vec3 globlePos);
};

}  // namespace Quorrel::QvCamera
