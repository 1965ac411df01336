/*
 * Converts between Euler degrees, quaternions and matrices, and steps values or angles toward a
 * target, keeping no state between calls. EulerToQuat and QuatToEuler share the order Ry * Rx *
 * Rz, so a change to that order in one must be matched in the other.
 */
#include "engine/core/Math.h"

#include <cmath>

namespace eng {

Quat EulerToQuat(const Vec3& e) {
    Quat qx = glm::angleAxis(e.x * DEG2RAD, Vec3(1, 0, 0));
    Quat qy = glm::angleAxis(e.y * DEG2RAD, Vec3(0, 1, 0));
    Quat qz = glm::angleAxis(e.z * DEG2RAD, Vec3(0, 0, 1));
    return glm::normalize(qy * qx * qz);
}

namespace {
float Wrap360(float a) {
    a = std::fmod(a, 360.f);
    if (a < 0.f) a += 360.f;
    // Snaps angles just under a full turn to 0, so rounding noise such as -0.00001 reads as 0
    // rather than about 359.99999.
    if (a >= 360.f - 1e-4f) a = 0.f;
    return a;
}
}  // namespace

Vec3 QuatToEuler(const Quat& qIn) {
    // R = Ry * Rx * Rz; read the angles back off the rotation matrix.
    glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // m[col][row]
    float sx = -m[2][1];
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    sx = sx > 1.f ? 1.f : (sx < -1.f ? -1.f : sx);
    float x = std::asin(sx);
    float y, z;
    // Beyond roughly 89.2 degrees of pitch both atan2 pairs shrink toward zero and stop giving
    // reliable angles.
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Gimbal lock: fold the roll into yaw.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.f;
    }
    return Vec3(Wrap360(x * RAD2DEG), Wrap360(y * RAD2DEG), Wrap360(z * RAD2DEG));
}

Quat LookRotation(const Vec3& forward, const Vec3& up) {
    if (glm::dot(forward, forward) < 1e-12f) return Quat(1, 0, 0, 0);
    Vec3 z = glm::normalize(forward);
    Vec3 x = glm::cross(up, z);
    // An up parallel to forward gives a zero cross product, so world x stands in, then world z if
    // forward lies along x.
    if (glm::dot(x, x) < 1e-12f) x = glm::cross(Vec3(1, 0, 0), z);
    if (glm::dot(x, x) < 1e-12f) x = glm::cross(Vec3(0, 0, 1), z);
    x = glm::normalize(x);
    Vec3 y = glm::cross(z, x);
    glm::mat3 m(x, y, z);
    return glm::normalize(glm::quat_cast(m));
}

Mat4 Trs(const Vec3& pos, const Quat& rot, const Vec3& scale) {
    Mat4 m = glm::mat4_cast(rot);
    m[0] *= scale.x;
    m[1] *= scale.y;
    m[2] *= scale.z;
    m[3] = Vec4(pos, 1.f);
    return m;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
    Vec3 d = target - current;
    float len = glm::length(d);
    if (len <= maxDelta || len < 1e-9f) return target;
    return current + d / len * maxDelta;
}

float DeltaAngle(float a, float b) {
    // fmod keeps the sign and leaves d within one turn, so one correction is enough: from 350 to
    // 10 gives -340, then 20.
    float d = std::fmod(b - a, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

}  // namespace eng
