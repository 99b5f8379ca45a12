/*
 * Carries a collider's shape through scaling and placing, then decides whether two placed shapes
 * meet. ScaleShape applies the object's scale, and PlaceShape rotates and moves the result and
 * stores its world bounding box with it. ShapesOverlap picks a test by kind: two boxes go through
 * a separating-axis test, while other pairs compare a squared distance with a squared radius.
 * Nothing is kept between calls. The box tests rely on perpendicular unit axes, so PlaceShape
 * needs a unit quaternion.
 */
#include "platform/physics/ShapeGeometry.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Touching shapes count as overlapping, also after round-off.
constexpr float kSlack = 1e-5f;

Vector3 Axis(int direction) {
    return direction == 0 ? Vec3::right : direction == 2 ? Vec3::forward : Vec3::up;
}

// Needs a, b and radius set first, since the bounding box is derived from them.
void BoundSegment(WorldShape& w) {
    w.min = glm::min(w.a, w.b) - Vector3(w.radius);
    w.max = glm::max(w.a, w.b) + Vector3(w.radius);
}

// True when p lies in the box of these half extents centred at the origin.
bool Inside(const Vector3& p, const Vector3& half) {
    return std::abs(p.x) <= half.x && std::abs(p.y) <= half.y && std::abs(p.z) <= half.z;
}

// Separating-axis test in A's frame: the boxes are apart if, along one of 15 directions, the
// centres lie further apart than both half extents projected there. R[i][j] is the cosine between
// A's axis i and B's axis j.
bool BoxesOverlap(const WorldShape& A, const WorldShape& B) {
    float R[3][3], AbsR[3][3], t[3];
    const Vector3 d = B.a - A.a;
    for (int i = 0; i < 3; ++i) t[i] = glm::dot(d, A.axes[i]);
    // B's centre inside A passes every test below: each compares a sum of |t| times |R| with
    // the same sum of A's half extents times |R| + 1e-6, which is larger than the round-off.
    if (Inside({t[0], t[1], t[2]}, A.half)) return true;
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            R[i][j] = glm::dot(A.axes[i], B.axes[j]);
            AbsR[i][j] = std::abs(R[i][j]) + 1e-6f;  // keeps near-parallel edge axes from lying
        }
    }
    // A's three face normals: A reaches exactly half[i] along its own axis, and rb is how far B
    // reaches.
    for (int i = 0; i < 3; ++i) {
        const float rb = B.half[0] * AbsR[i][0] + B.half[1] * AbsR[i][1] + B.half[2] * AbsR[i][2];
        if (std::abs(t[i]) > A.half[i] + rb + kSlack) return false;
    }
    // B's three face normals, with the centre offset turned from A's frame into B's by the columns
    // of R.
    for (int j = 0; j < 3; ++j) {
        const float ra = A.half[0] * AbsR[0][j] + A.half[1] * AbsR[1][j] + A.half[2] * AbsR[2][j];
        const float dist = std::abs(t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j]);
        if (dist > ra + B.half[j] + kSlack) return false;
    }
    // The nine cross products of an edge of A with an edge of B, which catch boxes that pass each
    // other edge to edge. The axes are not normalised: both sides of the comparison scale alike.
    for (int i = 0; i < 3; ++i) {
        const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            const float ra = A.half[i1] * AbsR[i2][j] + A.half[i2] * AbsR[i1][j];
            const float rb = B.half[j1] * AbsR[i][j2] + B.half[j2] * AbsR[i][j1];
            const float dist = std::abs(t[i2] * R[i1][j] - t[i1] * R[i2][j]);
            if (dist > ra + rb + kSlack) return false;
        }
    }
    return true;
}

bool SweptOverlapsBox(const WorldShape& swept, const WorldShape& box) {
    // The axes are orthonormal, so the transpose is the inverse rotation, and the box becomes
    // axis-aligned at the origin.
    const glm::mat3 toLocal = glm::transpose(box.axes);
    const Vector3 p = toLocal * (swept.a - box.a);
    // The slack is added to a squared distance, so its effect depends on the radius: 0.5 reaches
    // about 0.50001, but 0 still reaches about 0.003.
    const float reach = swept.radius * swept.radius + kSlack;
    if (swept.kind == ShapeKind::Sphere) {
        // A ball needs only the box's nearest point (every trigger sphere meets the floor each step).
        const Vector3 gap = p - glm::clamp(p, -box.half, box.half);
        return glm::dot(gap, gap) <= reach;
    }
    const Vector3 q = toLocal * (swept.b - box.a);
    // An end inside the box is at distance 0, which the exact test finds too (give or take a
    // round-off far below the slack).
    if (Inside(p, box.half) || Inside(q, box.half)) return true;
    return SegmentBoxDistanceSq(p, q, box.half) <= reach;
}
}  // namespace

ScaledShape ScaleShape(const LocalShape& s, const Vector3& lossyScale) {
    const Vector3 k = glm::abs(lossyScale);
    ScaledShape out;
    out.kind = s.kind;
    // The centre keeps the scale's sign, so a mirrored object mirrors its offset, while the sizes
    // below use absolute values and never turn negative.
    out.center = s.center * lossyScale;
    switch (s.kind) {
        case ShapeKind::Box:
            out.half = glm::abs(s.size) * k * 0.5f;
            break;
        case ShapeKind::Sphere:
            out.radius = std::abs(s.radius) * std::max({k.x, k.y, k.z});
            break;
        // The radius follows the larger scale across the axis, the height the scale along it.
        // Radius 0.5, height 2 and scale (1, 3, 1) on axis y give radius 0.5, half height 3 and
        // halfSegment 2.5. A height below the diameter gives halfSegment 0, a ball.
        case ShapeKind::Capsule: {
            const int d = std::clamp(s.direction, 0, 2);
            out.direction = d;
            out.radius = std::abs(s.radius) * std::max(k[(d + 1) % 3], k[(d + 2) % 3]);
            const float halfHeight = std::max(std::abs(s.height) * k[d] * 0.5f, out.radius);
            out.halfSegment = halfHeight - out.radius;
            break;
        }
    }
    return out;
}

WorldShape PlaceShape(const ScaledShape& s, const Vector3& position, const Quaternion& rotation) {
    const Vector3 c = position + rotation * s.center;
    switch (s.kind) {
        case ShapeKind::Box: {
            WorldShape w;
            w.kind = ShapeKind::Box;
            w.a = w.b = c;
            w.axes = glm::mat3_cast(rotation);
            w.half = s.half;
            // Half extents of the upright box around the turned one: half (1, 1, 1) turned 45
            // degrees about y gives about (1.41, 1, 1.41).
            const Vector3 e = glm::abs(w.axes[0]) * s.half.x + glm::abs(w.axes[1]) * s.half.y +
                              glm::abs(w.axes[2]) * s.half.z;
            w.min = c - e;
            w.max = c + e;
            return w;
        }
        case ShapeKind::Sphere:
            return SphereShape(c, s.radius);
        case ShapeKind::Capsule: {
            const Vector3 axis = rotation * Axis(s.direction) * s.halfSegment;
            return CapsuleShape(c - axis, c + axis, s.radius);
        }
    }
    return {};
}

WorldShape CapsuleShape(const Vector3& a, const Vector3& b, float radius) {
    WorldShape w;
    w.kind = ShapeKind::Capsule;
    w.a = a;
    w.b = b;
    w.radius = radius;
    BoundSegment(w);
    return w;
}

WorldShape SphereShape(const Vector3& center, float radius) {
    WorldShape w = CapsuleShape(center, center, radius);
    w.kind = ShapeKind::Sphere;
    return w;
}

bool ShapesOverlap(const WorldShape& x, const WorldShape& y) {
    const bool xBox = x.kind == ShapeKind::Box, yBox = y.kind == ShapeKind::Box;
    if (xBox && yBox) return BoxesOverlap(x, y);
    if (xBox) return SweptOverlapsBox(y, x);
    if (yBox) return SweptOverlapsBox(x, y);
    const float r = x.radius + y.radius;
    // A sphere's ends coincide, so its point a stands for the whole segment.
    if (x.kind == ShapeKind::Sphere) return PointSegmentDistanceSq(x.a, y.a, y.b) <= r * r + kSlack;
    if (y.kind == ShapeKind::Sphere) return PointSegmentDistanceSq(y.a, x.a, x.b) <= r * r + kSlack;
    return SegmentSegmentDistanceSq(x.a, x.b, y.a, y.b) <= r * r + kSlack;
}

// Finds the nearest points p1 + d1 * s and p2 + d2 * t with s and t held to 0..1. A segment of
// almost no length is treated as a point, which avoids dividing by its squared length.
float SegmentSegmentDistanceSq(const Vector3& p1, const Vector3& q1, const Vector3& p2, const Vector3& q2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = glm::dot(d1, d1), e = glm::dot(d2, d2), f = glm::dot(d2, r);
    constexpr float kTiny = 1e-12f;
    float s = 0, t = 0;
    if (a <= kTiny && e <= kTiny) {
        // both points
    } else if (a <= kTiny) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = glm::dot(d1, r);
        if (e <= kTiny) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = glm::dot(d1, d2);
            const float denom = a * e - b * b;
            // Parallel segments have no single nearest pair, so s starts at 0 and t follows from
            // it.
            s = denom > kTiny ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            t = (b * s + f) / e;
            // Once t is clamped, s must be found again for that end. For (0,0,0)-(2,0,0) and
            // (3,1,0)-(5,1,0), s = 0 gives t = -1.5; t becomes 0, s becomes 1 and the squared
            // distance is 2.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    const Vector3 gap = (p1 + d1 * s) - (p2 + d2 * t);
    return glm::dot(gap, gap);
}

float SegmentBoxDistanceSq(const Vector3& p, const Vector3& q, const Vector3& half) {
    // Along the segment the squared distance is a convex piecewise quadratic whose pieces change
    // where a coordinate crosses a face plane: minimise each piece exactly.
    const Vector3 u = q - p;
    float cuts[8];
    int n = 0;
    cuts[n++] = 0;
    for (int i = 0; i < 3; ++i) {
        // A segment that barely moves along this axis crosses neither face plane, and dividing by
        // u[i] would blow up.
        if (std::abs(u[i]) < 1e-12f) continue;
        for (float face : {-half[i], half[i]}) {
            const float t = (face - p[i]) / u[i];
            if (t > 0 && t < 1) cuts[n++] = t;
        }
    }
    cuts[n++] = 1;
    // At most eight cuts: an insertion sort orders them (std::sort here trips a false
    // array-bounds warning in g++ 12's sanitizer builds).
    for (int a = 1; a < n; ++a)
        for (int b = a; b > 0 && cuts[b - 1] > cuts[b]; --b) std::swap(cuts[b - 1], cuts[b]);
    float best = std::numeric_limits<float>::max();
    for (int k = 0; k + 1 < n; ++k) {
        const float t0 = cuts[k], t1 = cuts[k + 1];
        // No face plane is crossed within a piece, so its midpoint tells which side of the box
        // each axis is on. Axes within the box add nothing to the distance.
        const float mid = (t0 + t1) * 0.5f;
        float A = 0, B = 0, C = 0;
        for (int i = 0; i < 3; ++i) {
            const float x = p[i] + mid * u[i];
            float off;
            if (x > half[i]) off = p[i] - half[i];
            else if (x < -half[i]) off = p[i] + half[i];
            else continue;
            A += u[i] * u[i];
            B += 2 * off * u[i];
            C += off * off;
        }
        // The parabola's lowest point, held to the piece; a constant piece takes its start. With
        // half (1,1,1), the segment (-3,2,0)-(3,2,0) is cut at 1/3 and 2/3, and its middle piece
        // has A = B = 0 and C = 1.
        const float t = A > 1e-20f ? std::clamp(-B / (2 * A), t0, t1) : t0;
        best = std::min(best, (A * t + B) * t + C);
    }
    // Round-off in the polynomial can dip just below zero, which no squared distance may.
    return std::max(best, 0.0f);
}
