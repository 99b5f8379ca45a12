#pragma once
// Builds the primitive shapes. Each is centred on the origin inside a box of `size`:
// box, sphere (an ellipsoid for unequal sizes), cylinder and cone (apex up) with their axis on Y,
// a capsule whose round ends keep their shape (diameter size.x, full height size.y), a plane
// facing up at y = 0, a ramp rising toward +Z, and the props' shapes (PropMeshes).
#include "platform/core/Math.hpp"
#include "platform/render/MeshData.hpp"
#include "platform/render/PrimitiveType.hpp"

class PrimitiveMesh {
public:
    // The mesh of a primitive at a level of detail (MeshDetail's). Only the capsule depends on
    // `size`; the others are built at unit size and scaled by the model matrix. Spheres and
    // capsules are built with fewer facets at the coarser levels; other shapes are thinned.
    static MeshData Build(PrimitiveType type, const Vector3& size, int level = 0);
    // True when the shape's mesh depends on its size (so a cache must key on it).
    static bool DependsOnSize(PrimitiveType type) { return type == PrimitiveType::Capsule; }
    // The facets round a sphere's or a capsule's axis at a level; 0 for the other shapes.
    static int SlicesAround(PrimitiveType type, int level);

private:
    // The shapes with one tessellation, at full detail.
    static MeshData Fixed(PrimitiveType type);
};
