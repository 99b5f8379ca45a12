#include "platform/render/FacetLayout.hpp"

#include <algorithm>

namespace {
// Normals this close point the same way (coplanar triangles of one quad).
constexpr float kSamePlane = 0.9999f;
}  // namespace

FacetLayout FacetLayout::Build(const MeshData& mesh) {
    FacetLayout out;
    out.positions = mesh.positions;
    out.normals.assign(mesh.positions.size(), Vector3(0));
    std::vector<bool> taken(mesh.positions.size(), false);
    out.indices.reserve(mesh.indices.size());
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        uint16_t c[3] = {mesh.indices[t], mesh.indices[t + 1], mesh.indices[t + 2]};
        const Vector3 edge = glm::cross(out.positions[c[1]] - out.positions[c[0]], out.positions[c[2]] - out.positions[c[0]]);
        const float length = glm::length(edge);
        const Vector3 n = length > 1e-12f ? edge / length : Vector3(0, 1, 0);
        // A corner already holding this plane's normal, else a free one, else a copy of the first.
        int pick = -1;
        for (int k = 0; k < 3 && pick < 0; ++k)
            if (taken[c[k]] && glm::dot(out.normals[c[k]], n) > kSamePlane) pick = k;
        for (int k = 0; k < 3 && pick < 0; ++k)
            if (!taken[c[k]]) pick = k;
        if (pick < 0) {
            out.positions.push_back(out.positions[c[0]]);
            out.normals.push_back(n);
            taken.push_back(true);
            c[0] = static_cast<uint16_t>(out.positions.size() - 1);
            pick = 0;
        }
        out.normals[c[pick]] = n;
        taken[c[pick]] = true;
        // Turning the corners keeps the triangle's winding.
        std::rotate(c, c + (pick + 1) % 3, c + 3);
        out.indices.insert(out.indices.end(), {c[0], c[1], c[2]});
    }
    return out;
}
