// Camera matrices and conversions between world, viewport (0..1) and screen (pixels) space.
// Viewport and screen are bottom-left origin like most engines; the *TopLeft variants match
// pointer events and UI, whose origin is the top-left pixel. The z of a viewport/screen point is
// the distance in world units along the camera's forward axis.
#pragma once

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/CameraParams.h"
#include "engine/core/Ray.h"

namespace eng {

glm::mat4 ViewMatrix(const CameraParams& camera);
// The tangent of half the vertical field of view as drawn (widened on screens narrower than
// `keepWidthOfAspect`).
float TanHalfFovY(const CameraParams& camera);
// Maps view z in [near, far] to GL clip depth -1..1; no handedness flip is needed because GL's
// clip space is itself left-handed.
glm::mat4 ProjectionMatrix(const CameraParams& camera);
glm::mat4 ViewProjectionMatrix(const CameraParams& camera);

glm::vec3 CameraForward(const CameraParams& camera);
glm::vec3 CameraRight(const CameraParams& camera);
glm::vec3 CameraUp(const CameraParams& camera);

glm::vec3 WorldToViewport(const CameraParams& camera, glm::vec3 world);
glm::vec3 ViewportToWorld(const CameraParams& camera, glm::vec3 viewport);
Ray ViewportToWorldRay(const CameraParams& camera, glm::vec2 viewport);

glm::vec3 WorldToScreen(const CameraParams& camera, glm::vec2 screenSize, glm::vec3 world);
glm::vec3 ScreenToWorld(const CameraParams& camera, glm::vec2 screenSize, glm::vec3 screen);
// The ray starts on the near plane.
Ray ScreenToWorldRay(const CameraParams& camera, glm::vec2 screenSize, glm::vec2 screen);

// Same conversions with the screen's origin at the top-left pixel.
glm::vec2 FlipScreenY(glm::vec2 screen, glm::vec2 screenSize);
glm::vec3 WorldToScreenTopLeft(const CameraParams& camera, glm::vec2 screenSize, glm::vec3 world);
Ray ScreenTopLeftToWorldRay(const CameraParams& camera, glm::vec2 screenSize, glm::vec2 screenTopLeft);

}  // namespace eng
