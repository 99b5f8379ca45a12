#include "platform/render/SkyGeometry.hpp"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kPi = 3.14159265f;
// Where the far water meets the sky, a little below the eye's level: the trees stand on it.
constexpr float kHorizon = -0.004f;

float Fract(float v) { return v - std::floor(v); }

float Hash(float n) {
    n = Fract(n * 0.1031f);
    n *= n + 33.33f;
    return Fract((n + n) * n);
}

// The direction at `azimuth` (radians, 0 along +Z) whose height is `e` (the sine of its elevation).
SkyGeometry::Vertex At(float azimuth, float e, float tree) {
    const float flat = std::sqrt(1 - e * e);
    return {flat * std::sin(azimuth), e, flat * std::cos(azimuth), tree};
}

// The low canopy along the far shore (in radians of elevation).
float Ridge(float azimuth, float seed, float scale) {
    return scale * (0.012f + 0.004f * std::sin(3 * azimuth + seed) + 0.003f * std::sin(7 * azimuth + 2.1f * seed) +
                    0.002f * std::sin(17 * azimuth + 0.7f) + 0.0015f * std::abs(std::sin(53 * azimuth + seed)));
}
}  // namespace

SkyGeometry SkyGeometry::Build() {
    SkyGeometry sky;
    sky.farTrees = sky.AddTreeLine(140, 1.7f, 0.8f, kFarTrees);
    sky.nearTrees = sky.AddTreeLine(90, 4.3f, 1.15f, kNearTrees);
    return sky;
}

SkyGeometry::ViewCorners SkyGeometry::ForView(const glm::mat4& inverse, const Vector3& eye, const Vector3& moon,
                                              const Vector3& right, const Vector3& up) {
    // The far-plane point minus the eye, both scaled by the point's w, at each corner of the
    // picture: it projects back onto that corner, in front of the camera, and in between the rays
    // follow the picture evenly.
    const float screen[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    Vector3 rays[4];
    float longest = 0;
    for (int i = 0; i < 4; ++i) {
        const glm::vec4 far = inverse * glm::vec4(screen[i][0], screen[i][1], 1, 1);
        rays[i] = Vector3(far) - far.w * eye;
        longest = std::max(longest, glm::length(rays[i]));
    }
    // A ray lower than this is lower than kSkyBelowHorizon whatever its length (none in the
    // picture is longer than its longest corner's), and the line where rays are this low is
    // straight across the picture: the part above it is kept, as a fan of triangles.
    const float lowest = -kSkyBelowHorizon * longest;
    Vector3 kept[5];
    int count = 0;
    for (int i = 0; i < 4; ++i) {
        const Vector3 &a = rays[i], &b = rays[(i + 1) % 4];
        const float above = a.y - lowest, next = b.y - lowest;
        if (above >= 0) kept[count++] = a;
        if ((above >= 0) != (next >= 0)) kept[count++] = a + (b - a) * (above / (above - next));
    }
    ViewCorners view;
    for (int i = 1; i + 1 < count; ++i)
        for (const Vector3& r : {kept[0], kept[i], kept[i + 1]}) view.corners[view.count++] = {r.x, r.y, r.z, 0};
    const float square[6][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (int i = 0; i < 6; ++i) {
        const float x = square[i][0], y = square[i][1];
        const Vector3 d = moon + (right * x + up * y) * kMoonSquare;
        view.corners[view.count++] = {d.x, d.y, d.z, 0, x * kMoonSquare, y * kMoonSquare};
    }
    return view;
}

int SkyGeometry::SectorOf(float azimuth) {
    const float turn = azimuth / (2 * kPi);
    const int s = static_cast<int>(std::floor((turn - std::floor(turn)) * kSectors));
    return s < 0 ? 0 : (s >= kSectors ? kSectors - 1 : s);
}

void SkyGeometry::Quad(std::vector<std::uint16_t>& to, const Vertex& a, const Vertex& b, const Vertex& c,
                       const Vertex& d) {
    const auto first = static_cast<std::uint16_t>(vertices.size());
    vertices.insert(vertices.end(), {a, b, c, d});
    for (const int i : {0, 1, 2, 0, 2, 3}) to.push_back(static_cast<std::uint16_t>(first + i));
}

SkyGeometry::Layer SkyGeometry::Gather(const Pieces& pieces) {
    Layer layer;
    for (int s = 0; s < kSectors; ++s) {
        layer[s] = {static_cast<int>(indices.size()), static_cast<int>(pieces[s].size())};
        indices.insert(indices.end(), pieces[s].begin(), pieces[s].end());
    }
    return layer;
}

SkyGeometry::Layer SkyGeometry::AddTreeLine(float cells, float seed, float scale, float shade) {
    // The canopy: a band from the horizon up to the ridge, all round.
    constexpr int kSteps = 512;
    Pieces pieces;
    const auto first = static_cast<std::uint16_t>(vertices.size());
    for (int s = 0; s <= kSteps; ++s) {
        const float azimuth = 2 * kPi * static_cast<float>(s) / kSteps;
        vertices.push_back(At(azimuth, kHorizon, shade));
        vertices.push_back(At(azimuth, Ridge(azimuth, seed, scale), shade));
    }
    for (int s = 0; s < kSteps; ++s) {
        const int a = first + 2 * s;
        for (const int i : {a, a + 2, a + 3, a, a + 3, a + 1})
            pieces[s * kSectors / kSteps].push_back(static_cast<std::uint16_t>(i));
    }
    // Here and there a dead tree: a trunk narrowing to its top and two crooked branches.
    const float width = 2 * kPi / cells;  // radians across one cell
    for (int c = 0; c < static_cast<int>(cells); ++c) {
        const float cell = static_cast<float>(c);
        if (Hash(cell + seed * 31) <= 0.42f) continue;
        const float x0 = -kPi + (cell + 0.3f + 0.4f * Hash(cell + seed * 57)) * width;
        const float ridge = Ridge(x0, seed, scale);
        const float top = ridge + scale * (0.02f + 0.035f * Hash(cell + seed * 91));
        const float base = scale * 0.0022f, tip = base * 0.3f, foot = ridge - 0.002f;
        std::vector<std::uint16_t>& tree = pieces[SectorOf(x0)];
        Quad(tree, At(x0 - base, foot, shade), At(x0 + base, foot, shade), At(x0 + tip, top, shade), At(x0 - tip, top, shade));
        for (int b = 0; b < 2; ++b) {
            const float side = b == 0 ? 1.0f : -1.0f, fb = static_cast<float>(b);
            const float from = ridge + (top - ridge) * (0.45f + 0.25f * Hash(cell + fb * 13 + seed));
            const float length = scale * (0.008f + 0.01f * Hash(cell + fb * 7 + seed));
            const float half = scale * 0.0012f, end = x0 + side * 0.9f * length;
            Quad(tree, At(x0 - half, from, shade), At(x0 + half, from, shade), At(end + half, from + length, shade),
                 At(end - half, from + length, shade));
        }
    }
    return Gather(pieces);
}
