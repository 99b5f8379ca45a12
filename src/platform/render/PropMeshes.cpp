#include "platform/render/PropMeshes.hpp"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "platform/render/ConvexHull.hpp"

namespace {
constexpr float kTau = 2.0f * std::numbers::pi_v<float>;

// A fixed pseudo-random value in 0..1 per integer: the props look the same on every run and
// never draw from the game's seeded random source.
float Hash(int i) {
    uint32_t x = static_cast<uint32_t>(i) * 747796405u + 2891336453u;
    x = ((x >> ((x >> 28) + 4)) ^ x) * 277803737u;
    return static_cast<float>((x >> 22) ^ x) / 4294967296.0f;
}

std::vector<Vector3> BoxCorners(const Vector3& lo, const Vector3& hi) {
    std::vector<Vector3> p;
    for (int i = 0; i < 8; ++i) p.push_back({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z});
    return p;
}

// A box centred on `centre` whose edges are cut off by `chamfer`.
std::vector<Vector3> ChamferedBox(const Vector3& centre, const Vector3& half, float chamfer) {
    std::vector<Vector3> p;
    const Vector3 in = half - Vector3(chamfer);
    for (int i = 0; i < 8; ++i) {
        const Vector3 s{(i & 1) ? 1.0f : -1.0f, (i & 2) ? 1.0f : -1.0f, (i & 4) ? 1.0f : -1.0f};
        p.push_back(centre + s * Vector3{half.x, in.y, in.z});
        p.push_back(centre + s * Vector3{in.x, half.y, in.z});
        p.push_back(centre + s * Vector3{in.x, in.y, half.z});
    }
    return p;
}

// The corners of a tapered rod from `a` (radius ra) to `b` (radius rb; 0 ends in a point), with
// `sides` facets round it.
std::vector<Vector3> Rod(const Vector3& a, const Vector3& b, float ra, float rb, int sides) {
    const Vector3 axis = Normalized(b - a);
    const Vector3 u = Normalized(glm::cross(std::abs(axis.y) < 0.9f ? Vector3{0, 1, 0} : Vector3{1, 0, 0}, axis));
    const Vector3 v = glm::cross(axis, u);
    std::vector<Vector3> p;
    for (int s = 0; s < sides; ++s) {
        const float t = kTau * static_cast<float>(s) / static_cast<float>(sides);
        const Vector3 d = u * std::cos(t) + v * std::sin(t);
        p.push_back(a + d * ra);
        if (rb > 0) p.push_back(b + d * rb);
    }
    if (rb <= 0) p.push_back(b);
    // Every prop stays inside its unit box, so its size is its extent.
    for (Vector3& q : p) q = glm::clamp(q, Vector3(-0.5f), Vector3(0.5f));
    return p;
}

// Leaning `degrees` from upright toward the heading `yaw` (degrees).
Vector3 Leaning(float yaw, float degrees) {
    const float y = glm::radians(yaw), l = glm::radians(degrees);
    return {std::sin(l) * std::sin(y), std::cos(l), std::sin(l) * std::cos(y)};
}

// The corners of a board from `lo` to `hi` whose two long edges on the face toward `out` are cut
// back by `bevel` (`across` is the axis over the board's width): a six-sided cross-section.
std::vector<Vector3> Board(const Vector3& lo, const Vector3& hi, const Vector3& out, const Vector3& across, float bevel) {
    const Vector3 centre = (lo + hi) * 0.5f;
    std::vector<Vector3> p;
    for (const Vector3& c : BoxCorners(lo, hi)) {
        if (glm::dot(c - centre, out) <= 0) {
            p.push_back(c);
            continue;
        }
        p.push_back(c - across * (glm::dot(c - centre, across) > 0 ? bevel : -bevel));
        p.push_back(c - out * bevel);
    }
    return p;
}

// A branch leaving the trunk at `height` (where along it is the caller's reading), heading `yaw`
// and leaning `lean` degrees from upright. With `twig` a twig forks off near its end; without,
// it is a broken-off stub, thicker and blunt.
struct Branch {
    float height, yaw, lean, length;
    bool twig;
};

void AddBranch(MeshData& m, const Vector3& from, const Branch& b) {
    const Vector3 dir = Leaning(b.yaw, b.lean);
    ConvexHull::AppendTo(m, Rod(from, from + dir * b.length, b.twig ? 0.032f : 0.04f, b.twig ? 0.008f : 0.025f, 5));
    if (!b.twig) return;
    const Vector3 fork = from + dir * (b.length * 0.6f);
    const Vector3 twigDir = Leaning(b.yaw + 45, b.lean - 30);
    ConvexHull::AppendTo(m, Rod(fork, fork + twigDir * (b.length * 0.45f), 0.016f, 0.004f, 4));
}

// `count` roots flaring `reach` out from the foot of a trunk, turned by `phase` (radians).
void Roots(MeshData& m, int count, float reach, float phase) {
    for (int r = 0; r < count; ++r) {
        const float a = kTau * static_cast<float>(r) / static_cast<float>(count) + phase;
        const Vector3 out{reach * std::sin(a), -0.5f, reach * std::cos(a)};
        ConvexHull::AppendTo(m, Rod(Vector3{0, -0.36f, 0} + 0.2f * out * Vector3{1, 0, 1}, out, 0.04f, 0.012f, 4));
    }
}
}  // namespace

namespace PropMeshes {
MeshData BevelBox() {
    MeshData m;
    ConvexHull::AppendTo(m, ChamferedBox(Vector3(0), Vector3(0.5f), 0.08f));
    return m;
}

MeshData Stone() {
    // Points on a squashed, dented ball with a flat underside, hulled: irregular facets.
    std::vector<Vector3> p;
    constexpr int kRings = 4, kAround = 7;
    for (int r = 0; r < kRings; ++r) {
        const float polar = std::numbers::pi_v<float> * (0.12f + 0.6f * static_cast<float>(r) / (kRings - 1));
        for (int s = 0; s < kAround; ++s) {
            const int id = r * kAround + s;
            const float a = kTau * (static_cast<float>(s) + 0.6f * Hash(id)) / kAround;
            const float k = 0.82f + 0.18f * Hash(id + 100);
            p.push_back({0.5f * k * std::sin(polar) * std::sin(a), 0.5f * std::cos(polar) * (0.8f + 0.2f * Hash(id + 200)),
                         0.5f * k * std::sin(polar) * std::cos(a)});
        }
    }
    for (int s = 0; s < kAround; ++s) {
        const float a = kTau * (static_cast<float>(s) + 0.5f) / kAround;
        p.push_back({0.38f * std::sin(a), -0.5f, 0.38f * std::cos(a)});
    }
    p.push_back({0.05f, 0.5f, -0.04f});
    MeshData m;
    ConvexHull::AppendTo(m, p);
    return m;
}

MeshData Crate() {
    MeshData m;
    ConvexHull::AppendTo(m, BoxCorners(Vector3(-0.44f), Vector3(0.44f)));
    // Corner posts standing a little proud of the boards.
    for (int c = 0; c < 4; ++c) {
        const float x = (c & 1) ? 0.37f : -0.5f, z = (c & 2) ? 0.37f : -0.5f;
        ConvexHull::AppendTo(m, BoxCorners({x, -0.5f, z}, {x + 0.13f, 0.5f, z + 0.13f}));
    }
    // Three bevelled boards across each side with a gap between them: the bevels catch the light
    // above and below each gap, so the joins read as grooves.
    constexpr float kBevel = 0.03f;
    for (int side = 0; side < 4; ++side)
        for (int b = 0; b < 3; ++b) {
            const float y0 = -0.42f + 0.285f * static_cast<float>(b), y1 = y0 + 0.23f;
            const float out = 0.47f + 0.012f * static_cast<float>(b % 2);
            const float s = side % 2 == 0 ? 1.0f : -1.0f;
            const float lo = s > 0 ? 0.43f : -out, hi = s > 0 ? out : -0.43f;
            if (side < 2)
                ConvexHull::AppendTo(m, Board({-0.38f, y0, lo}, {0.38f, y1, hi}, {0, 0, s}, {0, 1, 0}, kBevel));
            else
                ConvexHull::AppendTo(m, Board({lo, y0, -0.38f}, {hi, y1, 0.38f}, {s, 0, 0}, {0, 1, 0}, kBevel));
        }
    // Bevelled boards on the lid.
    for (int b = 0; b < 3; ++b) {
        const float x0 = -0.37f + 0.255f * static_cast<float>(b);
        ConvexHull::AppendTo(m, Board({x0, 0.43f, -0.37f}, {x0 + 0.225f, 0.475f, 0.37f}, {0, 1, 0}, {1, 0, 0}, kBevel));
    }
    return m;
}

MeshData DeadTree() {
    MeshData m;
    // A leaning trunk that kinks once and thins to a snapped top.
    const Vector3 base{0, -0.5f, 0}, kink{0.02f, 0.12f, 0.015f}, top{-0.035f, 0.5f, 0.02f};
    ConvexHull::AppendTo(m, Rod(base, kink, 0.1f, 0.06f, 7));
    ConvexHull::AppendTo(m, Rod(kink - Vector3{0, 0.01f, 0}, top, 0.062f, 0.02f, 6));
    Roots(m, 3, 0.2f, kTau * 0.2f / 3);
    // Branches reaching up and out, each with a twig near its end.
    const Branch branches[] = {{-0.05f, 20, 62, 0.42f, true}, {0.08f, 150, 55, 0.36f, true}, {0.22f, 260, 48, 0.32f, true},
                               {0.33f, 80, 40, 0.24f, true}, {-0.18f, 320, 70, 0.3f, true}};
    for (const Branch& b : branches) AddBranch(m, Lerp(base, top, b.height + 0.5f), b);
    return m;
}

MeshData ForkedTree() {
    MeshData m;
    // A short thick bole that splits into two leaders, the lower one snapped off.
    const Vector3 base{0, -0.5f, 0}, fork{-0.02f, -0.14f, 0.01f};
    const Vector3 tall{0.24f, 0.5f, 0.08f}, snapped{-0.32f, 0.3f, -0.12f};
    ConvexHull::AppendTo(m, Rod(base, fork, 0.11f, 0.075f, 7));
    ConvexHull::AppendTo(m, Rod(fork - Vector3{0, 0.02f, 0}, tall, 0.06f, 0.016f, 6));
    ConvexHull::AppendTo(m, Rod(fork - Vector3{0, 0.02f, 0}, snapped, 0.055f, 0.022f, 5));
    Roots(m, 4, 0.24f, 0.6f);
    const Branch onTall[] = {{0.4f, 20, 62, 0.34f, true}, {0.72f, 300, 50, 0.26f, true}};
    for (const Branch& b : onTall) AddBranch(m, Lerp(fork, tall, b.height), b);
    AddBranch(m, Lerp(fork, snapped, 0.6f), {0, 200, 45, 0.3f, true});
    // A stub low on the bole where a branch broke away.
    AddBranch(m, Lerp(base, fork, 0.55f), {0, 140, 80, 0.12f, false});
    return m;
}

MeshData Snag() {
    MeshData m;
    // A thick trunk leaning one way, broken off high up with a splinter standing at the break.
    const Vector3 base{-0.04f, -0.5f, 0}, bend{0.04f, 0.02f, 0.03f}, top{0.12f, 0.42f, 0.05f};
    ConvexHull::AppendTo(m, Rod(base, bend, 0.12f, 0.085f, 7));
    ConvexHull::AppendTo(m, Rod(bend - Vector3{0, 0.02f, 0}, top, 0.088f, 0.06f, 7));
    ConvexHull::AppendTo(m, Rod(top - Vector3{0.02f, 0.04f, 0}, Vector3{0.1f, 0.5f, 0.08f}, 0.035f, 0, 4));
    Roots(m, 3, 0.22f, 1.1f);
    // One long limb drooping out over the ground, and short stubs round the trunk.
    AddBranch(m, Lerp(bend, top, 0.3f), {0, 250, 96, 0.4f, true});
    const Branch stubs[] = {{0.75f, 60, 70, 0.14f, false}, {0.5f, 150, 60, 0.1f, false}, {0.2f, 20, 75, 0.11f, false}};
    for (const Branch& b : stubs) AddBranch(m, Lerp(base, top, b.height), b);
    return m;
}

MeshData Reeds() {
    MeshData m;
    // Blades from a tight base fanning out, and two cattail heads on stems.
    constexpr int kBlades = 7;
    for (int i = 0; i < kBlades; ++i) {
        const float yaw = 360.0f * (static_cast<float>(i) + 0.5f * Hash(i)) / kBlades;
        const float lean = 8 + 22 * Hash(i + 30);
        const float height = 0.8f + 0.3f * Hash(i + 60);
        const Vector3 foot = 0.12f * Leaning(yaw + 180, 90) * Hash(i + 90) + Vector3{0, -0.5f, 0};
        Vector3 tip = foot + Leaning(yaw, lean) * height;
        tip = glm::clamp(tip, Vector3(-0.5f), Vector3(0.5f));
        ConvexHull::AppendTo(m, Rod(foot, tip, 0.028f, 0, 3));
    }
    for (int i = 0; i < 2; ++i) {
        const Vector3 foot{i ? 0.05f : -0.04f, -0.5f, i ? -0.03f : 0.04f};
        const Vector3 top = foot + Leaning(i ? 200.0f : 40.0f, 6) * 0.92f;
        ConvexHull::AppendTo(m, Rod(foot, top - Vector3{0, 0.2f, 0}, 0.012f, 0.01f, 3));
        ConvexHull::AppendTo(m, Rod(top - Vector3{0, 0.21f, 0}, top - Vector3{0, 0.04f, 0}, 0.04f, 0.04f, 5));
    }
    return m;
}
}  // namespace PropMeshes
