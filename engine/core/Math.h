// Vector and rotation helpers; the world is Y-up, left-handed, +z forward.
#pragma once

#include <cstdint>

#define GLM_FORCE_SILENT_WARNINGS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace eng {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

constexpr float PI = 3.14159265358979f;
constexpr float DEG2RAD = PI / 180.f;
constexpr float RAD2DEG = 180.f / PI;

// Euler angles in degrees applied z, then x, then y (the data's convention).
Quat EulerToQuat(const Vec3& eulerDegrees);
// Inverse of EulerToQuat; each angle in [0, 360).
Vec3 QuatToEuler(const Quat& q);
// Rotation whose +z looks along `forward` with `up` as close to +y as possible.
Quat LookRotation(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0));
Mat4 Trs(const Vec3& pos, const Quat& rot, const Vec3& scale);

inline Vec3 Forward(const Quat& q) { return q * Vec3(0, 0, 1); }
inline Vec3 Right(const Quat& q) { return q * Vec3(1, 0, 0); }
inline Vec3 Up(const Quat& q) { return q * Vec3(0, 1, 0); }

// a + b, held at the int range's ends instead of wrapping (stored counters).
inline std::int32_t AddSaturated(std::int32_t a, std::int32_t b) {
    std::int32_t sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? INT32_MAX : INT32_MIN;
}

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
inline float Clamp01(float t) { return t < 0.f ? 0.f : (t > 1.f ? 1.f : t); }
float MoveTowards(float current, float target, float maxDelta);
Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta);
// Signed shortest difference between two angles in degrees, in (-180, 180].
float DeltaAngle(float a, float b);

}  // namespace eng
