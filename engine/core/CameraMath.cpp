// Camera conversions, written analytically so they are exact and need no GL. Picking and drawing
// both come here, so a tap always lands on what was drawn under it.
#include "engine/core/CameraMath.h"

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// Degenerate settings (zero or inverted clip range, a closed or flat field of view, no size) are
// clamped to the nearest usable camera, so no conversion divides by zero or yields NaN.
float SafeAspect(const CameraParams& c) { return c.aspect > 1e-6f ? c.aspect : 1.0f; }
float SafeFov(const CameraParams& c) { return std::clamp(c.fieldOfView, 0.01f, 179.0f); }
// How much taller the view is drawn than asked, so a narrow screen keeps the width of a wider one.
float WidthKept(const CameraParams& c) {
    const float a = c.aspect > 1e-6f ? c.aspect : 1.0f;
    return c.keepWidthOfAspect > a ? c.keepWidthOfAspect / a : 1.0f;
}
float SafeOrthoSize(const CameraParams& c) { return std::max(c.orthographicSize, 1e-4f) * WidthKept(c); }
float NearClip(const CameraParams& c) { return std::max(c.nearClip, 1e-4f); }
float FarClip(const CameraParams& c) { return std::max(c.farClip, NearClip(c) + 1e-3f); }

float TanHalfFov(const CameraParams& c) { return std::tan(glm::radians(SafeFov(c)) * 0.5f) * WidthKept(c); }

// View-space position of a viewport point at the given forward distance.
glm::vec3 ViewportToView(const CameraParams& c, glm::vec3 viewport) {
    const glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    if (c.orthographic) {
        const float h = SafeOrthoSize(c);
        return {ndc.x * h * SafeAspect(c), ndc.y * h, viewport.z};
    }
    const float t = TanHalfFov(c);
    return {ndc.x * viewport.z * t * SafeAspect(c), ndc.y * viewport.z * t, viewport.z};
}

}  // namespace

glm::mat4 ViewMatrix(const CameraParams& c) {
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), c.position) * glm::mat4_cast(c.rotation);
    return glm::inverse(cameraToWorld);
}

glm::mat4 ProjectionMatrix(const CameraParams& c) {
    if (c.orthographic) {
        const float h = SafeOrthoSize(c);
        const float w = h * SafeAspect(c);
        return glm::orthoLH_NO(-w, w, -h, h, NearClip(c), FarClip(c));
    }
    const float fovY = WidthKept(c) > 1.0f ? 2.0f * std::atan(TanHalfFov(c)) : glm::radians(SafeFov(c));
    return glm::perspectiveLH_NO(fovY, SafeAspect(c), NearClip(c), FarClip(c));
}

float TanHalfFovY(const CameraParams& c) { return TanHalfFov(c); }

glm::mat4 ViewProjectionMatrix(const CameraParams& c) { return ProjectionMatrix(c) * ViewMatrix(c); }

glm::vec3 CameraForward(const CameraParams& c) { return glm::normalize(c.rotation * glm::vec3(0, 0, 1)); }
glm::vec3 CameraRight(const CameraParams& c) { return glm::normalize(c.rotation * glm::vec3(1, 0, 0)); }
glm::vec3 CameraUp(const CameraParams& c) { return glm::normalize(c.rotation * glm::vec3(0, 1, 0)); }

glm::vec3 WorldToViewport(const CameraParams& c, glm::vec3 world) {
    const glm::vec3 view = glm::vec3(ViewMatrix(c) * glm::vec4(world, 1.0f));
    glm::vec2 ndc;
    if (c.orthographic) {
        ndc = {view.x / (SafeOrthoSize(c) * SafeAspect(c)), view.y / SafeOrthoSize(c)};
    } else {
        // Points behind the camera come out mirrored, as with any projection; z < 0 tells callers.
        const float z = std::abs(view.z) > 1e-6f ? view.z : 1e-6f;
        const float t = TanHalfFov(c);
        ndc = {view.x / (z * t * SafeAspect(c)), view.y / (z * t)};
    }
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

glm::vec3 ViewportToWorld(const CameraParams& c, glm::vec3 viewport) {
    const glm::vec3 view = ViewportToView(c, viewport);
    return c.position + c.rotation * view;
}

Ray ViewportToWorldRay(const CameraParams& c, glm::vec2 viewport) {
    const glm::vec3 origin = ViewportToWorld(c, {viewport, NearClip(c)});
    if (c.orthographic) return {origin, CameraForward(c)};
    const glm::vec3 further = ViewportToWorld(c, {viewport, NearClip(c) + 1.0f});
    return {origin, glm::normalize(further - origin)};
}

glm::vec3 WorldToScreen(const CameraParams& c, glm::vec2 screenSize, glm::vec3 world) {
    const glm::vec3 v = WorldToViewport(c, world);
    return {v.x * screenSize.x, v.y * screenSize.y, v.z};
}

glm::vec3 ScreenToWorld(const CameraParams& c, glm::vec2 screenSize, glm::vec3 screen) {
    const glm::vec2 size = glm::max(screenSize, glm::vec2(1.0f));
    return ViewportToWorld(c, {screen.x / size.x, screen.y / size.y, screen.z});
}

Ray ScreenToWorldRay(const CameraParams& c, glm::vec2 screenSize, glm::vec2 screen) {
    const glm::vec2 size = glm::max(screenSize, glm::vec2(1.0f));
    return ViewportToWorldRay(c, screen / size);
}

glm::vec2 FlipScreenY(glm::vec2 screen, glm::vec2 screenSize) { return {screen.x, screenSize.y - screen.y}; }

glm::vec3 WorldToScreenTopLeft(const CameraParams& c, glm::vec2 screenSize, glm::vec3 world) {
    const glm::vec3 s = WorldToScreen(c, screenSize, world);
    return {FlipScreenY(glm::vec2(s), screenSize), s.z};
}

Ray ScreenTopLeftToWorldRay(const CameraParams& c, glm::vec2 screenSize, glm::vec2 screenTopLeft) {
    return ScreenToWorldRay(c, screenSize, FlipScreenY(screenTopLeft, screenSize));
}

}  // namespace eng
