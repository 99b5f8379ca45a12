#include "platform/render/Surface.hpp"

#include <algorithm>

namespace SurfaceOf {
Surface Shape(PrimitiveType type, const Color& c, const Vector3& extents) {
    switch (type) {
        case PrimitiveType::Stone: return Surface::Stone;
        case PrimitiveType::DeadTree:
        case PrimitiveType::ForkedTree:
        case PrimitiveType::Snag: return Surface::Bark;
        case PrimitiveType::Crate: return Surface::Planks;
        case PrimitiveType::Reeds:
        case PrimitiveType::Sphere:
        case PrimitiveType::Capsule:
        case PrimitiveType::Cone: return Surface::Plain;
        default: break;
    }
    const float hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
    const float chroma = hi - lo;
    // Bright or saturated shapes are signs, marks and lights: they stay as they are drawn.
    if (hi > 0.62f || hi < 0.05f || (c.a < 1.0f && type != PrimitiveType::Plane)) return Surface::Plain;
    if (c.b >= c.g && c.b > c.r + 0.04f) return type == PrimitiveType::Plane ? Surface::Water : Surface::Stone;
    if (chroma < 0.06f) return Surface::Stone;
    if (c.g >= c.r) return Surface::Moss;
    // Brown: a round log is bark; a sheet lying on the ground, or ground wider than any
    // boardwalk, is mud; anything else is wood.
    if (type == PrimitiveType::Cylinder) return Surface::Bark;
    const float across = std::min(extents.x, extents.z);
    const bool earth = (extents.y < 0.1f && across > 1.0f) || across > 6.0f;
    return earth || chroma / hi < 0.3f ? Surface::Mud : Surface::Planks;
}

bool ShadedAtFoot(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Stone:
        case PrimitiveType::DeadTree:
        case PrimitiveType::ForkedTree:
        case PrimitiveType::Snag:
        case PrimitiveType::Crate:
        case PrimitiveType::BevelBox:
        case PrimitiveType::Cylinder: return true;
        default: return false;
    }
}
}  // namespace SurfaceOf
