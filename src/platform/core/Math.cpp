/*
 * Turns angles in degrees into quaternions and back, and steps or blends numbers, vectors and
 * rotations. The functions keep no state and build on each other: Euler multiplies three AxisTurn
 * results, RotateTowards measures with AngleBetween and moves with Slerp, and the blends limit
 * their factor through Clamp01. Several return a fixed fallback for input too short to have a
 * direction, where a division would give NaN.
 */
#include "platform/core/Math.hpp"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kEpsilon = 1e-6f;

float Wrap360(float deg) {
    // fmod keeps the sign of its input, so -30 stays -30 here and the next line makes it 330.
    float r = std::fmod(deg, 360.0f);
    if (r < 0) r += 360.0f;
    if (r >= 360.0f - 1e-4f) r = 0.0f;  // keeps 359.99998 from round-off at 0
    return r;
}
}  // namespace

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

Quaternion Euler(float x, float y, float z) {
    return AxisTurn(y, Vec3::up) * AxisTurn(x, Vec3::right) * AxisTurn(z, Vec3::forward);
}

// The axes are unit already; posing rigs turns angles into rotations many times a step.
Quaternion AxisTurn(float degrees, const Vector3& unitAxis) { return glm::angleAxis(glm::radians(degrees), unitAxis); }

Vector3 EulerAngles(const Quaternion& q) {
    // Decompose R = Ry(yaw) · Rx(pitch) · Rz(roll).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm is column-major: m[col][row].
    const float r12 = m[2][1];  // row 1, col 2 = -sin(pitch)
    // Round-off can push the entry just past 1, where asin would give NaN.
    const float sp = std::clamp(-r12, -1.0f, 1.0f);
    float pitch = std::asin(sp);
    float yaw, roll;
    // Beyond about 89.2 degrees of pitch, the atan2 arguments below shrink toward zero and yaw and
    // roll turn about the same axis.
    if (std::abs(sp) < 0.9999f) {
        yaw = std::atan2(m[2][0], m[2][2]);   // r02, r22
        roll = std::atan2(m[0][1], m[1][1]);  // r10, r11
    } else {
        // Looking straight up or down: fold roll into yaw.
        yaw = std::atan2(-m[0][2], m[0][0]);
        roll = 0.0f;
    }
    return {Wrap360(glm::degrees(pitch)), Wrap360(glm::degrees(yaw)), Wrap360(glm::degrees(roll))};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = Normalized(forward);
    if (glm::length(f) < kEpsilon) return QuatIdentity;
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < kEpsilon) r = glm::cross(Vec3::forward, f);  // forward parallel to up
    // Reached when forward lies along z and up gives no other direction; x is perpendicular to it.
    if (glm::length(r) < kEpsilon) r = Vec3::right;
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

float AngleBetween(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, hence the abs. The dot product is the cosine of half the
    // angle: 0.7071 gives 45, doubled to 90.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = AngleBetween(from, to);
    if (angle < kEpsilon) return to;
    // With 90 degrees between them and a limit of 30, t is 1/3; the cap at 1 stops it at the
    // target.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta) {
    const Vector3 d = target - current;
    const float len = glm::length(d);
    if (len <= maxDelta || len < kEpsilon) return target;
    return current + d / len * maxDelta;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float Atan2Deg(float y, float x) { return glm::degrees(std::atan2(y, x)); }
float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * Clamp01(t); }
float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

float DeltaAngle(float current, float target) {
    // From 350 to 10 the difference is -340, which the wrap below turns into 20, the short way
    // round.
    float d = std::fmod(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    if (d <= -180.0f) d += 360.0f;
    return d;
}

float Distance(const Vector3& a, const Vector3& b) { return glm::length(a - b); }

Vector3 Normalized(const Vector3& v) {
    const float len = glm::length(v);
    return len < 1e-5f ? Vec3::zero : v / len;
}

float AngleDeg(const Vector3& a, const Vector3& b) {
    const float d = glm::length(a) * glm::length(b);
    if (d < kEpsilon) return 0.0f;
    return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / d, -1.0f, 1.0f)));
}
