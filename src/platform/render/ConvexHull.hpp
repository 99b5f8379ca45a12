#pragma once
// The closed, outward-facing mesh around a small set of points (a few dozen at most): the
// building block of the prop shapes, which are unions of convex parts.
#include <vector>

#include "platform/render/MeshData.hpp"

class ConvexHull {
public:
    // Appends the hull of `points` to `mesh`; points inside the hull or on a face's edge add no
    // vertex. Fewer than four points not in one plane add nothing.
    static void AppendTo(MeshData& mesh, const std::vector<Vector3>& points);
};
