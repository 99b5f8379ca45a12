#include "platform/render/ConvexHull.hpp"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kEps = 1e-5f;

struct Plane {
    Vector3 normal;  // unit, pointing out of the hull
    float offset;    // dot(normal, p) for points on it
};

// The corners of one face, turned counter-clockwise seen from outside; points on an edge between
// two corners are left out, so two faces sharing an edge split it the same way.
std::vector<int> FaceCorners(const std::vector<Vector3>& points, const std::vector<int>& onPlane, const Vector3& n) {
    const Vector3 u = Normalized(glm::cross(std::abs(n.y) < 0.9f ? Vector3{0, 1, 0} : Vector3{1, 0, 0}, n));
    const Vector3 v = glm::cross(n, u);
    struct P {
        float x, y;
        int index;
    };
    std::vector<P> ps;
    for (int i : onPlane) ps.push_back({glm::dot(points[i], u), glm::dot(points[i], v), i});
    std::sort(ps.begin(), ps.end(), [](const P& a, const P& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Andrew's monotone chain with strict turns: collinear and repeated points drop out.
    auto turn = [](const P& o, const P& a, const P& b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); };
    std::vector<P> hull(ps.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < ps.size(); ++i) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], ps[i]) <= kEps) --k;
        hull[k++] = ps[i];
    }
    for (size_t i = ps.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], ps[i]) <= kEps) --k;
        hull[k++] = ps[i];
    }
    std::vector<int> corners;
    for (size_t i = 0; i + 1 < k; ++i) corners.push_back(hull[i].index);
    return corners;
}
}  // namespace

void ConvexHull::AppendTo(MeshData& mesh, const std::vector<Vector3>& points) {
    const int n = static_cast<int>(points.size());
    // Which points lie on each face found so far: a triple on one of them finds that face again.
    std::vector<std::vector<char>> faces;
    std::vector<int> vertexOf(points.size(), -1);
    // Every plane through three points with all the others on one side is a face.
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            for (int k = j + 1; k < n; ++k) {
                if (std::any_of(faces.begin(), faces.end(), [&](const std::vector<char>& on) { return on[i] && on[j] && on[k]; }))
                    continue;
                const Vector3 c = glm::cross(points[j] - points[i], points[k] - points[i]);
                if (glm::length(c) < kEps) continue;
                Plane p{glm::normalize(c), 0};
                p.offset = glm::dot(p.normal, points[i]);
                bool above = false, below = false;
                for (const Vector3& q : points) {
                    const float d = glm::dot(p.normal, q) - p.offset;
                    above = above || d > kEps;
                    below = below || d < -kEps;
                }
                if (above && below) continue;
                if (above) p = {-p.normal, -p.offset};
                std::vector<char> on(points.size(), 0);
                std::vector<int> onPlane;
                for (int m = 0; m < n; ++m)
                    if (std::abs(glm::dot(p.normal, points[m]) - p.offset) <= kEps) {
                        on[m] = 1;
                        onPlane.push_back(m);
                    }
                faces.push_back(std::move(on));
                const std::vector<int> corners = FaceCorners(points, onPlane, p.normal);
                for (int c2 : corners)
                    if (vertexOf[c2] < 0) {
                        vertexOf[c2] = static_cast<int>(mesh.positions.size());
                        mesh.positions.push_back(points[c2]);
                    }
                for (size_t t = 1; t + 1 < corners.size(); ++t)
                    mesh.indices.insert(mesh.indices.end(), {static_cast<uint16_t>(vertexOf[corners[0]]),
                                                             static_cast<uint16_t>(vertexOf[corners[t]]),
                                                             static_cast<uint16_t>(vertexOf[corners[t + 1]])});
            }
}
