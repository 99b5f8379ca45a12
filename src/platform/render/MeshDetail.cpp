/*
 * Picks a level of detail from a shape's size on screen and builds the thinner mesh for a given
 * level. The two choosers only return a level; Simplified works from the mesh and level alone, so
 * its result does not depend on the view.
 */
#include "platform/render/MeshDetail.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <numbers>
#include <set>
#include <tuple>

#include "platform/render/PrimitiveMesh.hpp"

namespace {
// Grid cells along each axis of the mesh's box, per level.
constexpr int kCells[MeshDetail::kLevels] = {0, 6, 3};
// Below this many triangles a mesh is already as plain as it can get.
constexpr size_t kWorthThinning = 40;
}  // namespace

bool MeshDetail::CanThin(size_t triangles) { return triangles >= kWorthThinning; }

int MeshDetail::ForScreenRadius(float radiusPixels) {
    if (radiusPixels >= 28.0f) return kFull;
    return radiusPixels >= 9.0f ? kCoarse : kCoarsest;
}

int MeshDetail::ForRoundBody(PrimitiveType type, float radiusPixels) {
    const float around = 2.0f * std::numbers::pi_v<float> * radiusPixels;
    // Tries the coarsest level first. A radius of 20 pixels gives about 126 round the body, so a
    // level needs at least 16 slices of 8 pixels; kFull is taken even if its facets are wider.
    for (int level = kCoarsest; level > kFull; --level)
        if (around <= kWidestFacet * static_cast<float>(PrimitiveMesh::SlicesAround(type, level))) return level;
    return kFull;
}

MeshData MeshDetail::Simplified(const MeshData& full, int level) {
    if (level <= kFull || level >= kLevels || !CanThin(full.triangleCount()) || full.positions.empty())
        return full;
    Vector3 lo = full.positions[0], hi = lo;
    for (const Vector3& p : full.positions) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    const float cells = static_cast<float>(kCells[level]);
    // A flat mesh has no extent on one axis; the floor prevents a division by zero.
    const Vector3 extent = glm::max(hi - lo, Vector3(1e-6f));
    using Cell = std::tuple<int, int, int>;
    std::map<Cell, uint16_t> cellIndex;
    std::vector<Vector3> sums;
    std::vector<int> counts;
    std::vector<uint16_t> remap(full.positions.size());
    for (size_t i = 0; i < full.positions.size(); ++i) {
        const Vector3 t = (full.positions[i] - lo) / extent * cells;
        // A vertex on the box's far side gives exactly 6 at level 1, so it is clamped into the
        // last cell, 5.
        auto c = [&](float v) { return std::min(static_cast<int>(v), kCells[level] - 1); };
        const Cell cell{c(t.x), c(t.y), c(t.z)};
        // The new index is the size of sums before the push, which keeps sums, counts and cell
        // indices in step.
        auto [it, added] = cellIndex.emplace(cell, static_cast<uint16_t>(sums.size()));
        if (added) {
            sums.push_back(Vector3(0));
            counts.push_back(0);
        }
        sums[it->second] += full.positions[i];
        ++counts[it->second];
        remap[i] = it->second;
    }
    MeshData out;
    out.positions.resize(sums.size());
    for (size_t i = 0; i < sums.size(); ++i) out.positions[i] = sums[i] / static_cast<float>(counts[i]);
    // Each surviving triangle keeps its corners' order, so it still faces out.
    std::set<std::array<uint16_t, 3>> seen;
    for (size_t t = 0; t + 2 < full.indices.size(); t += 3) {
        const uint16_t a = remap[full.indices[t]], b = remap[full.indices[t + 1]], c = remap[full.indices[t + 2]];
        if (a == b || b == c || a == c) continue;
        std::array<uint16_t, 3> key{a, b, c};
        // Turning the smallest index to the front makes (5, 2, 9) and (2, 9, 5) one key, while the
        // opposite-facing (2, 5, 9) stays distinct.
        std::rotate(key.begin(), std::min_element(key.begin(), key.end()), key.end());
        if (!seen.insert(key).second) continue;
        out.indices.insert(out.indices.end(), {a, b, c});
    }
    // If every triangle collapsed, the full mesh is kept so the shape does not vanish.
    return out.indices.empty() ? full : out;
}
