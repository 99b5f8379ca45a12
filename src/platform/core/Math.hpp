#pragma once
// The game's maths on GLM. Y is up, +Z forward, +X right; API angles are degrees.
// A yaw of θ turns forward into (sin θ, 0, cos θ); a positive pitch looks down.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;

// Linear RGBA colour, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    bool operator==(const Color&) const = default;
};

namespace Vec3 {
inline constexpr Vector3 zero{0, 0, 0};
inline constexpr Vector3 one{1, 1, 1};
inline constexpr Vector3 up{0, 1, 0};
inline constexpr Vector3 down{0, -1, 0};
inline constexpr Vector3 forward{0, 0, 1};
inline constexpr Vector3 back{0, 0, -1};
inline constexpr Vector3 right{1, 0, 0};
inline constexpr Vector3 left{-1, 0, 0};
}  // namespace Vec3

inline constexpr Quaternion QuatIdentity{1, 0, 0, 0};

// yaw(y) · pitch(x) · roll(z), all in degrees: roll is applied first, yaw last.
Quaternion Euler(float x, float y, float z);
// A turn about a unit axis: Euler angles are three of these, about y, x and z.
Quaternion AxisTurn(float degrees, const Vector3& unitAxis);
inline Quaternion Euler(const Vector3& e) { return Euler(e.x, e.y, e.z); }
// The Euler angles (pitch, yaw, roll) of a rotation, each in [0, 360).
Vector3 EulerAngles(const Quaternion& q);
// A rotation of `degrees` about `axis`.
Quaternion AngleAxis(float degrees, const Vector3& axis);
// The rotation that faces `forward` with the given up (world up when omitted).
Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vec3::up);
// Spherical interpolation, t clamped to 0..1.
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
// Turns from `from` toward `to` by at most `maxDegrees`.
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
// Angle between two rotations in degrees.
float AngleBetween(const Quaternion& a, const Quaternion& b);

// Moves `current` toward `target` by at most `maxDelta`, never past it.
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDelta);
float MoveTowards(float current, float target, float maxDelta);
// atan2 in degrees.
float Atan2Deg(float y, float x);
float Lerp(float a, float b, float t);
Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
float Clamp(float v, float lo, float hi);
float Clamp01(float v);
// Wraps an angle into (-180, 180].
float DeltaAngle(float current, float target);
float Distance(const Vector3& a, const Vector3& b);
// The vector with length one, or zero when it is too short to normalise.
Vector3 Normalized(const Vector3& v);
// The angle in degrees between two directions.
float AngleDeg(const Vector3& a, const Vector3& b);
