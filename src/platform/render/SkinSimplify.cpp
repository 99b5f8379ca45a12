/*
 * Reduces a skin's triangle count by repeatedly merging one vertex into a neighbour, cheapest
 * merge first. Each vertex carries the summed error of the planes around it, and a heap orders the
 * possible merges by that error. Merges change the heap's entries in place of nothing: outdated
 * ones are recognised by per-vertex stamps when popped and skipped. Vertices never move, so the
 * result uses a subset of the input's vertices with their data unchanged.
 */
#include "platform/render/SkinSimplify.hpp"

#include <algorithm>
#include <array>
#include <queue>

namespace {
// The sum of squared distances to a set of planes, as a symmetric 4x4 matrix (its upper half).
struct Quadric {
    std::array<double, 10> q{};
    // Adds the outer product of (n, d) with itself, for a unit normal and the plane n·x + d = 0.
    // The ten entries run row by row, and At must read them in the same order.
    void AddPlane(const glm::dvec3& n, double d, double weight) {
        const double p[4] = {n.x, n.y, n.z, d};
        int k = 0;
        for (int i = 0; i < 4; ++i)
            for (int j = i; j < 4; ++j) q[static_cast<size_t>(k++)] += weight * p[i] * p[j];
    }
    void Add(const Quadric& o) {
        for (size_t i = 0; i < q.size(); ++i) q[i] += o.q[i];
    }
    // Entries off the diagonal count twice, as only half the matrix is stored. For the plane y = 2
    // (d = -2, weight 1) and a point at y = 5: 25 - 20 + 4 = 9, the square of the distance 3.
    double At(const Vector3& v) const {
        const double p[4] = {v.x, v.y, v.z, 1};
        double sum = 0;
        int k = 0;
        for (int i = 0; i < 4; ++i)
            for (int j = i; j < 4; ++j) sum += (i == j ? 1 : 2) * q[static_cast<size_t>(k++)] * p[i] * p[j];
        return sum;
    }
};

// A merge of `from` into `to`, valid only while both vertices still have the stamps noted here.
struct Candidate {
    double cost;
    int from, to;
    unsigned fromStamp, toStamp;
    // With std::greater this puts the lowest cost on top of the heap.
    bool operator>(const Candidate& o) const { return cost > o.cost; }
};

class Simplifier {
public:
    explicit Simplifier(const SkinMesh& mesh) : mesh_(mesh), quadrics_(mesh.vertices.size()), faces_(mesh.vertices.size()),
                                                stamps_(mesh.vertices.size(), 0), alive_(mesh.vertices.size(), true) {
        for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
            const std::array<int, 3> t{mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
            const int f = static_cast<int>(tris_.size());
            tris_.push_back(t);
            live_.push_back(true);
            const glm::dvec3 a = Position(t[0]), b = Position(t[1]), c = Position(t[2]);
            const glm::dvec3 cross = glm::cross(b - a, c - a);
            const double area = glm::length(cross);
            // A triangle with no area has no normal, so it adds no plane, though it still counts
            // as a face. The weight is twice the triangle's area, so large faces resist change
            // more.
            if (area > 1e-12) {
                const glm::dvec3 n = cross / area;
                Quadric plane;
                plane.AddPlane(n, -glm::dot(n, a), area);
                for (int v : t) quadrics_[static_cast<size_t>(v)].Add(plane);
            }
            for (int v : t) faces_[static_cast<size_t>(v)].push_back(f);
        }
        liveCount_ = tris_.size();
        // Needs every quadric complete, hence its own loop. Each edge is queued from both ends, as
        // the two directions differ in cost.
        for (size_t v = 0; v < mesh.vertices.size(); ++v) PushEdges(static_cast<int>(v));
    }

    // Stops at the target or when no candidates are left, so the result can keep more triangles
    // than asked for.
    void Run(size_t target) {
        while (liveCount_ > target && !heap_.empty()) {
            const Candidate c = heap_.top();
            heap_.pop();
            const auto u = static_cast<size_t>(c.from), v = static_cast<size_t>(c.to);
            if (!alive_[u] || !alive_[v] || stamps_[u] != c.fromStamp || stamps_[v] != c.toStamp) continue;
            if (!Safe(c.from, c.to)) continue;
            Collapse(c.from, c.to);
        }
    }

    SkinMesh Result() const {
        SkinMesh out;
        // Maps old vertex numbers to new ones, -1 until first used; vertices in no live face are
        // dropped.
        std::vector<int> index(mesh_.vertices.size(), -1);
        for (size_t f = 0; f < tris_.size(); ++f) {
            if (!live_[f]) continue;
            for (int v : tris_[f]) {
                int& at = index[static_cast<size_t>(v)];
                if (at < 0) {
                    at = static_cast<int>(out.vertices.size());
                    out.vertices.push_back(mesh_.vertices[static_cast<size_t>(v)]);
                }
                out.indices.push_back(static_cast<uint16_t>(at));
            }
        }
        return out;
    }

private:
    glm::dvec3 Position(int v) const { return glm::dvec3(mesh_.vertices[static_cast<size_t>(v)].position); }

    void Neighbours(int v, std::vector<int>& out) const {
        out.clear();
        for (int f : faces_[static_cast<size_t>(v)])
            if (live_[static_cast<size_t>(f)])
                for (int w : tris_[static_cast<size_t>(f)])
                    if (w != v && std::find(out.begin(), out.end(), w) == out.end()) out.push_back(w);
    }

    void PushEdges(int v) {
        Neighbours(v, scratch_);
        for (int w : scratch_) {
            Quadric q = quadrics_[static_cast<size_t>(v)];
            q.Add(quadrics_[static_cast<size_t>(w)]);
            // The cost is taken at w's position, because v would land exactly there.
            heap_.push({q.At(mesh_.vertices[static_cast<size_t>(w)].position), v, w, stamps_[static_cast<size_t>(v)],
                        stamps_[static_cast<size_t>(w)]});
        }
    }

    // A collapse of u onto v keeps the surface a closed sheet (the two ends share exactly the two
    // neighbours across the edge), turns no face of u by more than a right angle, and keeps the
    // seams between colours where they are: a vertex by a seam only slides along it.
    bool Safe(int u, int v) {
        std::vector<int> nu, nv;
        Neighbours(u, nu);
        Neighbours(v, nv);
        const auto colour = [&](int w) { return mesh_.vertices[static_cast<size_t>(w)].colours[0]; };
        if (colour(u) != colour(v)) return false;
        if (std::any_of(nu.begin(), nu.end(), [&](int w) { return colour(w) != colour(u); }) &&
            !std::any_of(nv.begin(), nv.end(), [&](int w) { return colour(w) != colour(v); }))
            return false;
        // An edge on an open border normally has one shared neighbour, so it fails here and stays.
        int shared = 0;
        for (int w : nu) shared += std::find(nv.begin(), nv.end(), w) != nv.end();
        if (shared != 2) return false;
        const glm::dvec3 pv = Position(v);
        for (int f : faces_[static_cast<size_t>(u)]) {
            if (!live_[static_cast<size_t>(f)]) continue;
            const auto& t = tris_[static_cast<size_t>(f)];
            // Faces holding both ends vanish in the merge, so their turn does not matter.
            if (std::find(t.begin(), t.end(), v) != t.end()) continue;
            glm::dvec3 p[3], q[3];
            for (int k = 0; k < 3; ++k) {
                p[k] = Position(t[static_cast<size_t>(k)]);
                q[k] = t[static_cast<size_t>(k)] == u ? pv : p[k];
            }
            const glm::dvec3 before = glm::cross(p[1] - p[0], p[2] - p[0]), after = glm::cross(q[1] - q[0], q[2] - q[0]);
            const double la = glm::length(after);
            // Refuses faces that would shrink to nothing or whose normal would turn past a cosine
            // of 0.2, about 78 degrees.
            if (la < 1e-12 || glm::dot(before, after) < 0.2 * glm::length(before) * la) return false;
        }
        return true;
    }

    // Expects a pair that Safe has accepted. Faces on the edge die, and u's others are rewritten
    // to use v and join its list. Dead faces may linger in other vertices' lists, so every walk
    // over faces_ checks live_.
    void Collapse(int u, int v) {
        const auto su = static_cast<size_t>(u), sv = static_cast<size_t>(v);
        for (int f : faces_[su]) {
            const auto sf = static_cast<size_t>(f);
            if (!live_[sf]) continue;
            auto& t = tris_[sf];
            if (std::find(t.begin(), t.end(), v) != t.end()) {
                live_[sf] = false;
                --liveCount_;
                continue;
            }
            for (int& w : t)
                if (w == u) w = v;
            faces_[sv].push_back(f);
        }
        faces_[su].clear();
        alive_[su] = false;
        quadrics_[sv].Add(quadrics_[su]);
        // New stamps on v and its neighbours void their queued candidates, whose costs or
        // surroundings have changed, so this must come before PushEdges notes the stamps.
        ++stamps_[sv];
        Neighbours(v, around_);
        for (int w : around_) ++stamps_[static_cast<size_t>(w)];
        PushEdges(v);
        // PushEdges overwrites scratch_, so the list walked here has to be a separate one.
        for (int w : around_) PushEdges(w);
    }

    // Held by reference: the input mesh must outlive the Simplifier.
    const SkinMesh& mesh_;
    std::vector<std::array<int, 3>> tris_;
    std::vector<bool> live_;
    size_t liveCount_ = 0;
    std::vector<Quadric> quadrics_;
    std::vector<std::vector<int>> faces_;
    std::vector<unsigned> stamps_;
    std::vector<bool> alive_;
    std::priority_queue<Candidate, std::vector<Candidate>, std::greater<Candidate>> heap_;
    std::vector<int> scratch_, around_;
};
}  // namespace

SkinMesh SkinSimplify::To(const SkinMesh& mesh, size_t triangles) {
    Simplifier s(mesh);
    s.Run(triangles);
    return s.Result();
}
