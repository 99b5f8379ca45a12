#pragma once
// Triangles on shared vertices, as the CPU builds them before they go to the GPU.
#include <cstdint>
#include <vector>

#include "platform/core/Math.hpp"

struct MeshData {
    std::vector<Vector3> positions;
    // Three indices per triangle; seen from outside each triangle turns counter-clockwise, so
    // cross(b - a, c - a) points out of the shape.
    std::vector<uint16_t> indices;

    size_t triangleCount() const { return indices.size() / 3; }
};
