#pragma once
// Thins a closed skin to a number of triangles by collapsing, one at a time, the edge whose loss
// bends the surface least (the sum of squared distances to the planes of the faces round it).
// A vertex collapses onto a neighbour and keeps that neighbour's joints and colours, so the skin
// stays bound as it was; a collapse that would fold a face over, pinch the surface or move a seam
// between two colours off its line is skipped.
#include "platform/render/BodySkin.hpp"

class SkinSimplify {
public:
    // `mesh` with at most about `triangles` triangles (fewer collapses when none is left safe).
    static SkinMesh To(const SkinMesh& mesh, size_t triangles);
};
