#include "platform/render/PrimitiveMesh.hpp"

#include <cmath>
#include <algorithm>
#include <numbers>
#include <utility>
#include <vector>

namespace {
constexpr int kSlices = 12;  // around the Y axis: enough to read as round at phone size
constexpr int kStacks = 8;   // pole to pole on a sphere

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

Vector3 Around(int slice, float radiusX, float radiusZ, float y) {
    const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(slice % kSlices) / kSlices;
    return {radiusX * std::sin(a), y, radiusZ * std::cos(a)};
}

// Rings of vertices joined slice by slice; ring r's vertex s is at first + r * kSlices + s.
void JoinRings(Builder& b, uint16_t first, int rings) {
    for (int r = 0; r + 1 < rings; ++r)
        for (int s = 0; s < kSlices; ++s) {
            const int n = (s + 1) % kSlices;
            auto at = [&](int ring, int slice) { return static_cast<uint16_t>(first + ring * kSlices + slice); };
            b.Quad(at(r, s), at(r, n), at(r + 1, n), at(r + 1, s));
        }
}

// A fan from one point to a ring.
void Fan(Builder& b, uint16_t tip, uint16_t ring) {
    for (int s = 0; s < kSlices; ++s)
        b.Tri(tip, static_cast<uint16_t>(ring + s), static_cast<uint16_t>(ring + (s + 1) % kSlices));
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
MeshData RoundBody(float radiusX, float radiusY, float radiusZ, float stretch) {
    Builder b;
    const uint16_t top = b.Add({0, radiusY + stretch, 0});
    const uint16_t bottom = b.Add({0, -radiusY - stretch, 0});
    const uint16_t ring0 = 2;
    // Rings from the top pole down; with a straight part the equator ring appears twice, once
    // per half.
    std::vector<std::pair<int, float>> rings;
    const int half = kStacks / 2;
    for (int stack = 1; stack < kStacks; ++stack) {
        if (stretch > 0 && stack == half) {
            rings.push_back({stack, stretch});
            rings.push_back({stack, -stretch});
        } else {
            rings.push_back({stack, stretch > 0 ? (stack < half ? stretch : -stretch) : 0.0f});
        }
    }
    for (auto [stack, shift] : rings) {
        const float polar = std::numbers::pi_v<float> * static_cast<float>(stack) / kStacks;
        const float k = std::sin(polar);
        for (int s = 0; s < kSlices; ++s) b.Add(Around(s, radiusX * k, radiusZ * k, radiusY * std::cos(polar) + shift));
    }
    const int ringCount = static_cast<int>(rings.size());
    JoinRings(b, ring0, ringCount);
    Fan(b, top, ring0);
    Fan(b, bottom, static_cast<uint16_t>(ring0 + (ringCount - 1) * kSlices));
    return b.Take();
}

// A cylinder (topRadius 0.5) or a cone (topRadius 0): axis on Y, height 1.
MeshData Tube(bool cone) {
    Builder b;
    const uint16_t bottomRing = b.Add(Around(0, 0.5f, 0.5f, -0.5f));
    for (int s = 1; s < kSlices; ++s) b.Add(Around(s, 0.5f, 0.5f, -0.5f));
    const uint16_t bottomCentre = b.Add({0, -0.5f, 0});
    Fan(b, bottomCentre, bottomRing);
    if (cone) {
        Fan(b, b.Add({0, 0.5f, 0}), bottomRing);
        return b.Take();
    }
    const uint16_t topRing = b.Add(Around(0, 0.5f, 0.5f, 0.5f));
    for (int s = 1; s < kSlices; ++s) b.Add(Around(s, 0.5f, 0.5f, 0.5f));
    for (int s = 0; s < kSlices; ++s) {
        const int n = (s + 1) % kSlices;
        b.Quad(static_cast<uint16_t>(bottomRing + s), static_cast<uint16_t>(bottomRing + n),
               static_cast<uint16_t>(topRing + n), static_cast<uint16_t>(topRing + s));
    }
    Fan(b, b.Add({0, 0.5f, 0}), topRing);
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

MeshData PrimitiveMesh::Build(PrimitiveType type, const Vector3& size) {
    switch (type) {
        case PrimitiveType::Box: return Box();
        case PrimitiveType::Sphere: return RoundBody(0.5f, 0.5f, 0.5f, 0);
        case PrimitiveType::Capsule: {
            const float r = std::max(size.x, 1e-4f) * 0.5f;
            const float straight = std::max(size.y * 0.5f - r, 0.0f);
            // Built at its real size; z keeps the ratio of depth to width.
            return RoundBody(r, r, r * size.z / std::max(size.x, 1e-4f), straight);
        }
        case PrimitiveType::Cylinder: return Tube(false);
        case PrimitiveType::Cone: return Tube(true);
        case PrimitiveType::Plane: return Plane();
        case PrimitiveType::Ramp: return Ramp();
    }
    return Box();
}
