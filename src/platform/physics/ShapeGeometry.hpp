#pragma once
// Collider shapes in three stages (as edited, scaled, placed in the world) and exact overlap
// tests between placed shapes. Triggers and queries are decided here, not by Bullet's contacts.
#include <cstdint>

#include "platform/core/Math.hpp"
#include "platform/physics/Bounds.hpp"

enum class ShapeKind : uint8_t { Box, Sphere, Capsule };

// A collider's shape as its editor fields give it, in its object's frame before scaling.
struct LocalShape {
    ShapeKind kind = ShapeKind::Box;
    Vector3 center{0, 0, 0};
    Vector3 size{1, 1, 1};  // box
    float radius = 0.5f;    // sphere, capsule
    float height = 2.0f;    // capsule, end to end
    int direction = 1;      // capsule axis: 0 x, 1 y, 2 z
    bool operator==(const LocalShape&) const = default;
};

// The shape with its object's scale applied, still in the object's (unrotated) frame.
struct ScaledShape {
    ShapeKind kind = ShapeKind::Box;
    Vector3 center{0, 0, 0};
    Vector3 half{0.5f, 0.5f, 0.5f};  // box half extents
    float radius = 0.5f;
    float halfSegment = 0;  // capsule: from its centre to each cap's centre
    int direction = 1;
    bool operator==(const ScaledShape&) const = default;
};
ScaledShape ScaleShape(const LocalShape& s, const Vector3& lossyScale);

// A shape placed in the world. Spheres and capsules are a segment [a, b] swept by `radius`
// (a sphere's ends coincide); a box is `a` as its centre, `axes` as columns and `half` extents.
struct WorldShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vector3 a{0, 0, 0}, b{0, 0, 0};
    float radius = 0;
    glm::mat3 axes{1.0f};
    Vector3 half{0, 0, 0};
    Vector3 min{0, 0, 0}, max{0, 0, 0};  // world bounding box

    Bounds bounds() const { return {(min + max) * 0.5f, (max - min) * 0.5f}; }
};
WorldShape PlaceShape(const ScaledShape& s, const Vector3& position, const Quaternion& rotation);
WorldShape CapsuleShape(const Vector3& a, const Vector3& b, float radius);
WorldShape SphereShape(const Vector3& center, float radius);

// True when the two world bounding boxes share a point.
inline bool BoundsTouch(const WorldShape& x, const WorldShape& y) {
    return x.min.x <= y.max.x && y.min.x <= x.max.x && x.min.y <= y.max.y && y.min.y <= x.max.y &&
           x.min.z <= y.max.z && y.min.z <= x.max.z;
}
// True when the shapes share a point (touching counts).
bool ShapesOverlap(const WorldShape& x, const WorldShape& y);
// Squared distance from point p to segment [a, b] (inline: the trigger pass's hot loop).
inline float PointSegmentDistanceSq(const Vector3& p, const Vector3& a, const Vector3& b) {
    const Vector3 ab = b - a, ap = p - a;
    const float len = glm::dot(ab, ab);
    const float t = len > 1e-12f ? glm::clamp(glm::dot(ap, ab) / len, 0.0f, 1.0f) : 0.0f;
    const Vector3 gap = ap - ab * t;
    return glm::dot(gap, gap);
}
// Squared distance between segments [p1, q1] and [p2, q2].
float SegmentSegmentDistanceSq(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2);
// Squared distance from segment [p, q] to a box centred at the origin with these half extents.
float SegmentBoxDistanceSq(const Vector3& p, const Vector3& q, const Vector3& half);

