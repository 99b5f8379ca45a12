#pragma once
// A mesh laid out for flat shading without per-pixel work: every triangle's last corner carries
// the triangle's outward normal, which the vertex shader turns into the face's light and GL hands
// unchanged to the whole face (a flat varying takes its value from a triangle's last vertex).
// Neighbouring triangles in one plane share that corner; a vertex is copied only when every
// corner of a triangle already speaks for another plane.
#include <cstdint>
#include <vector>

#include "platform/render/MeshData.hpp"

class FacetLayout {
public:
    // The mesh's triangles, each turned (never flipped) so its last corner holds its normal.
    static FacetLayout Build(const MeshData& mesh);

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;  // one per position; only last corners' are read
    std::vector<uint16_t> indices;
};
