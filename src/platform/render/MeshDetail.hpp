#pragma once
// Coarser copies of a mesh for shapes that stand far off and cover few pixels: vertices are
// gathered into the cells of a grid over the mesh's box and each cell becomes one vertex at
// their average; triangles whose corners share a cell vanish. The outline stays, the facets go.
#include "platform/render/MeshData.hpp"
#include "platform/render/PrimitiveType.hpp"

class MeshDetail {
public:
    // How finely a shape is drawn: all its facets, or fewer for one seen small.
    enum Level : int { kFull = 0, kCoarse = 1, kCoarsest = 2, kLevels = 3 };
    // The mesh at `level` (a copy of it at kFull, or when it has too few triangles to thin out).
    static MeshData Simplified(const MeshData& full, int level);
    // Whether a mesh of this many triangles has facets to spare (a box has not).
    static bool CanThin(size_t triangles);
    // The level for a shape whose bounding sphere is `radiusPixels` across on screen.
    static int ForScreenRadius(float radiusPixels);
    // The level for a sphere or a capsule whose round part has a radius of `radiusPixels` on
    // screen: the coarsest whose facets round it are at most kWidestFacet pixels wide.
    static int ForRoundBody(PrimitiveType type, float radiusPixels);
    static constexpr float kWidestFacet = 8.0f;
};
