#include "platform/render/PrimitiveMesh.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/render/MeshDetail.hpp"
#include "platform/render/PropMeshes.hpp"

namespace {
// Facets around the Y axis and from pole to pole: enough to read as round at phone size.
// Capsules are the limbs of every character, thin on screen and many, so they get fewer.
struct Tessellation {
    int slices;
    int stacks;
};
constexpr Tessellation kRound{12, 8};
constexpr Tessellation kLimb{8, 6};
// Fewer facets for round shapes seen small, still symmetric (MeshDetail's levels, full first);
// MeshDetail::ForRoundBody picks the coarsest whose facets stay narrow on screen.
constexpr Tessellation kRoundAt[MeshDetail::kLevels] = {kRound, {8, 6}, {6, 4}};
constexpr Tessellation kLimbAt[MeshDetail::kLevels] = {kLimb, {6, 4}, {4, 4}};

// Collects triangles and turns each one to face away from an inside point: every primitive is
// convex, so this gives outward faces whatever order the corners were listed in.
class Builder {
public:
    explicit Builder(Vector3 inside = Vec3::zero) : inside_(inside) {}
    uint16_t Add(const Vector3& p) {
        mesh_.positions.push_back(p);
        return static_cast<uint16_t>(mesh_.positions.size() - 1);
    }
    void Tri(uint16_t a, uint16_t b, uint16_t c) {
        const auto& P = mesh_.positions;
        const Vector3 n = glm::cross(P[b] - P[a], P[c] - P[a]);
        if (glm::dot(n, P[a] - inside_) < 0) std::swap(b, c);
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
    void Quad(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
        Tri(a, b, c);
        Tri(a, c, d);
    }
    MeshData Take() { return std::move(mesh_); }

private:
    Vector3 inside_;
    MeshData mesh_;
};

Vector3 Around(int slice, int slices, float radiusX, float radiusZ, float y) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(slice % slices) / static_cast<float>(slices);
    return {radiusX * std::sin(a), y, radiusZ * std::cos(a)};
}

// Rings of vertices joined slice by slice; ring r's vertex s is at first + r * slices + s.
void JoinRings(Builder& b, uint16_t first, int rings, int slices) {
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < slices; ++s) {
            const int n = (s + 1) % slices;
            auto at = [&](int ring, int slice) { return static_cast<uint16_t>(first + ring * slices + slice); };
            b.Quad(at(r, s), at(r, n), at(r + 1, n), at(r + 1, s));
        }
}

// A fan from one point to a ring.
void Fan(Builder& b, uint16_t tip, uint16_t ring, int slices) {
    for (int s = 0; s < slices; ++s)
        b.Tri(tip, static_cast<uint16_t>(ring + s), static_cast<uint16_t>(ring + (s + 1) % slices));
}

MeshData Box() {
    Builder b;
    uint16_t v[8];
    for (int i = 0; i < 8; ++i)
        v[i] = b.Add({(i & 1) ? 0.5f : -0.5f, (i & 2) ? 0.5f : -0.5f, (i & 4) ? 0.5f : -0.5f});
    b.Quad(v[0], v[1], v[3], v[2]);  // back
    b.Quad(v[4], v[5], v[7], v[6]);  // front
    b.Quad(v[0], v[2], v[6], v[4]);  // left
    b.Quad(v[1], v[3], v[7], v[5]);  // right
    b.Quad(v[0], v[1], v[5], v[4]);  // bottom
    b.Quad(v[2], v[3], v[7], v[6]);  // top
    return b.Take();
}

// A sphere or capsule: two poles and rings between them; `stretch` lifts the upper half and
// lowers the lower half (the straight part of a capsule).
MeshData RoundBody(float radiusX, float radiusY, float radiusZ, float stretch, Tessellation t) {
    Builder b;
    const uint16_t top = b.Add({0, radiusY + stretch, 0});
    const uint16_t bottom = b.Add({0, -radiusY - stretch, 0});
    const uint16_t ring0 = 2;
    // Rings from the top pole down; with a straight part the equator ring appears twice, once
    // per half.
    std::vector<std::pair<int, float>> rings;
    const int half = t.stacks / 2;
    for (int stack = 1; stack < t.stacks; ++stack) {
        if (stretch > 0 && stack == half) {
            rings.push_back({stack, stretch});
            rings.push_back({stack, -stretch});
        } else {
            rings.push_back({stack, stretch > 0 ? (stack < half ? stretch : -stretch) : 0.0f});
        }
    }
    for (auto [stack, shift] : rings) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(stack) / static_cast<float>(t.stacks);
        const float k = std::sin(polar);
        for (int s = 0; s < t.slices; ++s)
            b.Add(Around(s, t.slices, radiusX * k, radiusZ * k, radiusY * std::cos(polar) + shift));
    }
    const int ringCount = static_cast<int>(rings.size());
    JoinRings(b, ring0, ringCount, t.slices);
    Fan(b, top, ring0, t.slices);
    Fan(b, bottom, static_cast<uint16_t>(ring0 + (ringCount - 1) * t.slices), t.slices);
    return b.Take();
}

// A cylinder (topRadius 0.5) or a cone (topRadius 0): axis on Y, height 1.
MeshData Tube(bool cone) {
    constexpr int n = kRound.slices;
    Builder b;
    const uint16_t bottomRing = b.Add(Around(0, n, 0.5f, 0.5f, -0.5f));
    for (int s = 1; s < n; ++s) b.Add(Around(s, n, 0.5f, 0.5f, -0.5f));
    const uint16_t bottomCentre = b.Add({0, -0.5f, 0});
    Fan(b, bottomCentre, bottomRing, n);
    if (cone) {
        Fan(b, b.Add({0, 0.5f, 0}), bottomRing, n);
        return b.Take();
    }
    const uint16_t topRing = b.Add(Around(0, n, 0.5f, 0.5f, 0.5f));
    for (int s = 1; s < n; ++s) b.Add(Around(s, n, 0.5f, 0.5f, 0.5f));
    for (int s = 0; s < n; ++s) {
        const int next = (s + 1) % n;
        b.Quad(static_cast<uint16_t>(bottomRing + s), static_cast<uint16_t>(bottomRing + next),
               static_cast<uint16_t>(topRing + next), static_cast<uint16_t>(topRing + s));
    }
    Fan(b, b.Add({0, 0.5f, 0}), topRing, n);
    return b.Take();
}

MeshData Plane() {
    Builder b(Vector3{0, -1, 0});  // faces up
    const uint16_t a = b.Add({-0.5f, 0, -0.5f}), c = b.Add({0.5f, 0, -0.5f});
    const uint16_t d = b.Add({0.5f, 0, 0.5f}), e = b.Add({-0.5f, 0, 0.5f});
    b.Quad(a, c, d, e);
    return b.Take();
}

MeshData Ramp() {
    // A wedge: full floor, a tall back wall at +Z and the slope from the low front edge up to it.
    Builder b(Vector3{0, -0.25f, 0.25f});
    const uint16_t fl = b.Add({-0.5f, -0.5f, -0.5f}), fr = b.Add({0.5f, -0.5f, -0.5f});
    const uint16_t bl = b.Add({-0.5f, -0.5f, 0.5f}), br = b.Add({0.5f, -0.5f, 0.5f});
    const uint16_t tl = b.Add({-0.5f, 0.5f, 0.5f}), tr = b.Add({0.5f, 0.5f, 0.5f});
    b.Quad(fl, fr, br, bl);  // floor
    b.Quad(bl, br, tr, tl);  // back wall
    b.Quad(fl, fr, tr, tl);  // slope
    b.Tri(fl, bl, tl);       // left side
    b.Tri(fr, br, tr);       // right side
    return b.Take();
}
}  // namespace

MeshData PrimitiveMesh::Build(PrimitiveType type, const Vector3& size, int level) {
    level = std::clamp(level, 0, MeshDetail::kLevels - 1);
    switch (type) {
        case PrimitiveType::Sphere: return RoundBody(0.5f, 0.5f, 0.5f, 0, kRoundAt[level]);
        case PrimitiveType::Capsule: {
            const float r = std::max(size.x, 1e-4f) * 0.5f;
            const float straight = std::max(size.y * 0.5f - r, 0.0f);
            // Built at its real size; z keeps the ratio of depth to width.
            return RoundBody(r, r, r * size.z / std::max(size.x, 1e-4f), straight, kLimbAt[level]);
        }
        default: break;
    }
    const MeshData full = Fixed(type);
    return level == MeshDetail::kFull ? full : MeshDetail::Simplified(full, level);
}

int PrimitiveMesh::SlicesAround(PrimitiveType type, int level) {
    level = std::clamp(level, 0, MeshDetail::kLevels - 1);
    if (type == PrimitiveType::Sphere) return kRoundAt[level].slices;
    return type == PrimitiveType::Capsule ? kLimbAt[level].slices : 0;
}

MeshData PrimitiveMesh::Fixed(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Box: return Box();
        case PrimitiveType::Sphere:
        case PrimitiveType::Capsule: break;  // tessellated per level in Build
        case PrimitiveType::Cylinder: return Tube(false);
        case PrimitiveType::Cone: return Tube(true);
        case PrimitiveType::Plane: return Plane();
        case PrimitiveType::Ramp: return Ramp();
        case PrimitiveType::BevelBox: return PropMeshes::BevelBox();
        case PrimitiveType::Stone: return PropMeshes::Stone();
        case PrimitiveType::Crate: return PropMeshes::Crate();
        case PrimitiveType::DeadTree: return PropMeshes::DeadTree();
        case PrimitiveType::Reeds: return PropMeshes::Reeds();
        case PrimitiveType::ForkedTree: return PropMeshes::ForkedTree();
        case PrimitiveType::Snag: return PropMeshes::Snag();
    }
    return Box();
}
