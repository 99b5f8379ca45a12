#pragma once
// Checks that a generated mesh is a closed surface facing outward, or back-face culling would
// show its insides.
#include <cmath>
#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/render/MeshData.hpp"

namespace mesh_checks {
// Vertices at the same place count as one, so seams shared by position are checked too.
inline std::vector<int> WeldedIds(const MeshData& m) {
    std::map<std::tuple<long, long, long>, int> ids;
    std::vector<int> out;
    for (const Vector3& p : m.positions) {
        auto key = std::make_tuple(std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4));
        out.push_back(ids.emplace(key, static_cast<int>(ids.size())).first->second);
    }
    return out;
}

// Every directed edge must meet its reverse exactly once: closed, and consistently turned.
inline int UnmatchedEdges(const MeshData& m) {
    const std::vector<int> id = WeldedIds(m);
    std::map<std::pair<int, int>, int> edges;
    for (size_t t = 0; t < m.indices.size(); t += 3)
        for (int k = 0; k < 3; ++k) {
            const int a = id[m.indices[t + k]], b = id[m.indices[t + (k + 1) % 3]];
            if (a != b) ++edges[{a, b}];
        }
    int bad = 0;
    for (auto& [e, n] : edges) {
        auto it = edges.find({e.second, e.first});
        if (n != 1 || it == edges.end() || it->second != 1) ++bad;
    }
    return bad;
}

// Positive for a closed mesh whose triangles face out.
inline float SignedVolume(const MeshData& m) {
    float v = 0;
    for (size_t t = 0; t < m.indices.size(); t += 3) {
        const Vector3& a = m.positions[m.indices[t]];
        const Vector3& b = m.positions[m.indices[t + 1]];
        const Vector3& c = m.positions[m.indices[t + 2]];
        v += glm::dot(a, glm::cross(b, c)) / 6.0f;
    }
    return v;
}
}  // namespace mesh_checks
