/*
 * Turns body parts into one triangle mesh in two independent ways. For blended parts, a signed
 * distance field built from them is sampled on a regular grid, each cell the surface crosses gets
 * a vertex, and quads then join the vertices of neighbouring cells, so the whole vertex pass must
 * finish before the quad pass. Bones and colours come from the separate part distances, while
 * positions and normals come from the blended field. Crisp parts skip the field: their primitive
 * triangles are placed and appended, so they can follow a melted skin in the same mesh.
 */
#include "platform/render/BodySkin.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/PrimitiveMesh.hpp"

namespace {
// Stands for "no shape yet", both as a starting distance and as the starting bounds of the grid,
// so a body has to lie well within this range of the origin.
constexpr float kFar = 1e3f;

float MaxOf(const Vector3& v) { return std::max({v.x, v.y, v.z}); }
float MinOf(const Vector3& v) { return std::min({v.x, v.y, v.z}); }

// Distances in a shape's own space, `h` its half extents. Boxes and cylinders get rounded edges,
// so the skin over them reads as cloth over a body rather than a crate.
float LocalDistance(PrimitiveType type, Vector3 p, const Vector3& h) {
    switch (type) {
        case PrimitiveType::Sphere: {
            // Approximates the distance to an ellipsoid. With h = (2, 1, 1) and p = (4, 0, 0), k0
            // is 2 and k1 is 1, giving 2. At the centre k1 vanishes, so the smallest half extent
            // stands in for the quotient.
            const float k0 = glm::length(p / h), k1 = glm::length(p / (h * h));
            return k1 < 1e-6f ? -MinOf(h) : k0 * (k0 - 1) / k1;
        }
        case PrimitiveType::Capsule: {
            // Scaling z makes the cross-section a circle of radius h.x. Clamping y then measures
            // from the nearest point of the middle segment: with h = (0.5, 1, 0.5) the segment
            // reaches 0.5, and p = (0, 2, 0) gives 1.5 - 0.5 = 1.
            p.z *= h.x / h.z;
            const float reach = std::max(h.y - h.x, 0.0f);
            p.y -= std::clamp(p.y, -reach, reach);
            return glm::length(p) - h.x;
        }
        case PrimitiveType::Cylinder: {
            // The shape is shrunk by the rounding radius and the result lowered by it again, which
            // rounds the rims but leaves the flat extents where they were.
            const float round = 0.25f * std::min(h.x, h.y);
            const float radial = glm::length(glm::vec2(p.x, p.z * h.x / h.z)) - h.x + round;
            const glm::vec2 d{radial, std::abs(p.y) - h.y + round};
            return std::min(std::max(d.x, d.y), 0.0f) + glm::length(glm::max(d, glm::vec2(0))) - round;
        }
        case PrimitiveType::Cone: {
            const float radial = glm::length(glm::vec2(p.x, p.z * h.x / h.z));
            const float height = 2 * h.y, slant = std::sqrt(h.x * h.x + height * height);
            // The tip is at +h.y and the base at -h.y. The gap to the side is measured
            // horizontally at the height of p, and height / slant turns it into a perpendicular
            // distance.
            const float side = (radial - h.x * (h.y - p.y) / height) * (height / slant);
            return std::max(side, std::abs(p.y) - h.y);
        }
        default: {
            // For h = (1, 1, 1) the radius is 0.5: a face centre stays at distance 0, while the
            // sharp corner (1, 1, 1) ends up about 0.37 outside.
            const float round = 0.5f * MinOf(h);
            const Vector3 q = glm::abs(p) - (h - round);
            return glm::length(glm::max(q, Vector3(0))) + std::min(MaxOf(q), 0.0f) - round;
        }
    }
}

// Equal distances are lowered most, by k / 4: a = b = 0.1 with k = 0.2 gives 0.05. Once they
// differ by k or more this is the plain minimum. k divides, so it must be above zero.
float SmoothMin(float a, float b, float k) {
    const float h = std::max(k - std::abs(a - b), 0.0f) / k;
    return std::min(a, b) - h * h * k * 0.25f;
}

// A blended part made ready for many distance queries.
struct Field {
    const BodyPart* part;
    glm::mat4 toLocal;
    Vector3 half;
    Vector3 centre;
    float reach;  // no point of the shape lies farther than this from its centre
    float At(const Vector3& p) const { return LocalDistance(part->type, Vector3(toLocal * glm::vec4(p, 1)), half); }
};

// The blended parts as one distance field. The fields point into the vector of parts given, which
// must outlive this object.
class Body {
public:
    Body(const std::vector<BodyPart>& parts, float blend) : blend_(blend) {
        for (const BodyPart& p : parts)
            if (p.blended) {
                // A flat part keeps a tiny thickness, since the distance formulas divide by the
                // half extents.
                const Vector3 half = glm::max(p.size * 0.5f, Vector3(1e-3f));
                fields_.push_back({&p, glm::inverse(p.bind), half, Vector3(p.bind[3]), glm::length(half)});
            }
    }
    const std::vector<Field>& fields() const { return fields_; }
    float At(const Vector3& p) const {
        float d = kFar;
        for (const Field& f : fields_) {
            // A shape whose nearest possible point is beyond the blend cannot lower the distance.
            if (glm::length(p - f.centre) - f.reach > d + blend_) continue;
            // The first shape replaces kFar unblended, being much more than the blend below it.
            // Where three or more shapes meet, the result depends slightly on their order.
            d = SmoothMin(d, f.At(p), blend_);
        }
        return d;
    }
    Vector3 Gradient(const Vector3& p, float step) const {
        // Central differences along each axis; the division by twice the step is left out because
        // only the direction is kept.
        const Vector3 g{At(p + Vector3(step, 0, 0)) - At(p - Vector3(step, 0, 0)),
                        At(p + Vector3(0, step, 0)) - At(p - Vector3(0, step, 0)),
                        At(p + Vector3(0, 0, step)) - At(p - Vector3(0, 0, step))};
        const float len = glm::length(g);
        return len > 1e-9f ? g / len : Vec3::up;
    }

private:
    std::vector<Field> fields_;
    float blend_;
};

// The grid the body is sampled on and the signed distance at each of its points.
struct Samples {
    Vector3 origin;
    float cell;
    int n[3];
    std::vector<float> value;
    // x runs fastest, then y, then z. Cells share this index through their lowest corner.
    size_t Index(int x, int y, int z) const {
        return (static_cast<size_t>(z) * static_cast<size_t>(n[1]) + static_cast<size_t>(y)) * static_cast<size_t>(n[0]) +
               static_cast<size_t>(x);
    }
    float At(int x, int y, int z) const { return value[Index(x, y, z)]; }
    Vector3 Point(int x, int y, int z) const { return origin + Vector3(x, y, z) * cell; }
};

Samples Sample(const Body& body, float cell, float margin) {
    // Needs at least one field: without one the bounds stay inverted and the point counts come out
    // negative.
    Vector3 lo(kFar), hi(-kFar);
    for (const Field& f : body.fields()) {
        lo = glm::min(lo, f.centre - Vector3(f.reach + margin));
        hi = glm::max(hi, f.centre + Vector3(f.reach + margin));
    }
    Samples s{lo, cell, {}, {}};
    // Counts points, one more than cells: an extent of 1 with cells of 0.3 takes 4 cells and 5
    // points.
    for (int a = 0; a < 3; ++a) s.n[a] = static_cast<int>(std::ceil((hi[a] - lo[a]) / cell)) + 1;
    s.value.resize(static_cast<size_t>(s.n[0]) * static_cast<size_t>(s.n[1]) * static_cast<size_t>(s.n[2]));
    for (int z = 0; z < s.n[2]; ++z)
        for (int y = 0; y < s.n[1]; ++y)
            for (int x = 0; x < s.n[0]; ++x) s.value[s.Index(x, y, z)] = body.At(s.Point(x, y, z));
    return s;
}

// Binds a vertex of the melted skin to the two parts nearest it: the joints share it where the
// parts blend, and its colour turns from one part's to the other's over a narrow seam.
void Bind(const Body& body, float blend, float seam, SkinVertex& v) {
    float d0 = kFar, d1 = kFar;
    const BodyPart *a = nullptr, *b = nullptr;
    for (const Field& f : body.fields()) {
        const float d = f.At(v.position);
        if (d < d0) {
            d1 = d0, b = a;
            d0 = d, a = f.part;
        } else if (d < d1) {
            d1 = d, b = f.part;
        }
    }
    if (!a) return;
    // With a single part, d1 is still kFar, so the gap is huge and both mixes come out 0.
    if (!b) b = a;
    const float gap = d1 - d0;
    v.bones[0] = static_cast<uint8_t>(a->bone);
    v.bones[1] = static_cast<uint8_t>(b->bone);
    // The nearer joint keeps at least half. At a gap of a quarter of the blend the mix is 0.375;
    // at a tie it is 0.5, so the pose doesn't jump where the two parts swap places.
    v.boneMix = 0.5f * std::clamp(1 - gap / blend, 0.0f, 1.0f);
    v.colours[0] = static_cast<uint8_t>(a->colour);
    v.colours[1] = static_cast<uint8_t>(b->colour);
    v.colourMix = a->colour == b->colour ? 0 : 0.5f * std::clamp(1 - gap / seam, 0.0f, 1.0f);
}

// The melted parts' surface by surface nets: one vertex in each cell the surface crosses, at the
// mean of its edges' crossings, and a quad round every grid edge the surface cuts.
void MeltInto(const Body& body, float cell, float blend, SkinMesh& out) {
    if (body.fields().empty()) return;
    // However many shapes meet, blending takes at most `blend` off the smallest distance. The
    // margin leaves room for that bulge and two more cells, keeping the surface off the grid's
    // border.
    const Samples s = Sample(body, cell, blend + 2 * cell);
    const int nx = s.n[0], ny = s.n[1], nz = s.n[2];
    std::vector<int> vertexOf(s.value.size(), -1);
    for (int z = 0; z + 1 < nz; ++z)
        for (int y = 0; y + 1 < ny; ++y)
            for (int x = 0; x + 1 < nx; ++x) {
                std::array<float, 8> c;
                int inside = 0;
                for (int i = 0; i < 8; ++i) {
                    c[i] = s.At(x + (i & 1), y + ((i >> 1) & 1), z + ((i >> 2) & 1));
                    inside += c[i] < 0;
                }
                if (inside == 0 || inside == 8) continue;
                Vector3 sum(0);
                int crossings = 0;
                for (int i = 0; i < 8; ++i)
                    for (int axis = 0; axis < 3; ++axis) {
                        const int j = i | (1 << axis);
                        // When the bit is already set, j equals i, so each of the cell's 12 edges
                        // is visited once, from its low end.
                        if (j == i || (c[i] < 0) == (c[j] < 0)) continue;
                        // Values of -0.1 and 0.3 cross at 0.25 of the edge. The signs differ, so
                        // the divisor is never zero.
                        const float t = c[i] / (c[i] - c[j]);
                        Vector3 corner(i & 1, (i >> 1) & 1, (i >> 2) & 1);
                        corner[axis] += t;
                        sum += corner;
                        ++crossings;
                    }
                SkinVertex v;
                v.position = s.Point(x, y, z) + sum / static_cast<float>(crossings) * cell;
                v.normal = body.Gradient(v.position, cell * 0.5f);
                Bind(body, blend, 0.2f * cell, v);
                vertexOf[s.Index(x, y, z)] = static_cast<int>(out.vertices.size());
                out.vertices.push_back(v);
            }
    for (int z = 0; z < nz; ++z)
        for (int y = 0; y < ny; ++y)
            for (int x = 0; x < nx; ++x) {
                const int at[3] = {x, y, z};
                for (int axis = 0; axis < 3; ++axis) {
                    const int u = (axis + 1) % 3, w = (axis + 2) % 3;
                    // Skips edges that leave the grid or lack a cell on their low side.
                    if (at[axis] + 1 >= s.n[axis] || at[u] < 1 || at[w] < 1) continue;
                    int next[3] = {x, y, z};
                    ++next[axis];
                    const bool in0 = s.At(x, y, z) < 0, in1 = s.At(next[0], next[1], next[2]) < 0;
                    if (in0 == in1) continue;
                    // The four cells round this edge, in turn about its axis.
                    int quad[4];
                    // This order runs counter-clockwise seen from the positive end of the axis,
                    // which suits an edge whose low end is inside; otherwise the triangles are
                    // flipped.
                    const int du[4] = {0, -1, -1, 0}, dw[4] = {0, 0, -1, -1};
                    for (int k = 0; k < 4; ++k) {
                        int p[3] = {x, y, z};
                        p[u] += du[k];
                        p[w] += dw[k];
                        // Never -1 here: a cut edge gives all four cells round it corners of both
                        // signs, so each has its vertex.
                        quad[k] = vertexOf[s.Index(p[0], p[1], p[2])];
                    }
                    // Outward is the way from the inside end of the edge to the outside one.
                    const bool flip = in1;
                    auto tri = [&](int a, int b, int c) {
                        // Indices are 16 bits wide, so melted and crisp vertices together must
                        // number at most 65536.
                        out.indices.insert(out.indices.end(), {static_cast<uint16_t>(a), static_cast<uint16_t>(flip ? c : b),
                                                               static_cast<uint16_t>(flip ? b : c)});
                    };
                    tri(quad[0], quad[1], quad[2]);
                    tri(quad[0], quad[2], quad[3]);
                }
            }
}

// A crisp part: its primitive's triangles in the character's space, each with its own normal.
void Keep(const BodyPart& part, int detail, SkinMesh& out) {
    const bool sized = PrimitiveMesh::DependsOnSize(part.type);
    const MeshData mesh = PrimitiveMesh::Build(part.type, part.size, detail);
    // A mesh built for its size is only turned and moved; the others are scaled to the part's size
    // first.
    const glm::mat4 place = sized ? part.bind : part.bind * glm::scale(glm::mat4(1), part.size);
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        Vector3 p[3];
        for (int k = 0; k < 3; ++k) p[k] = Vector3(place * glm::vec4(mesh.positions[mesh.indices[i + k]], 1));
        // Taken from the placed corners, so uneven scaling can't skew it. Vertices aren't shared
        // between triangles, which keeps the faces flat.
        const Vector3 n = glm::normalize(glm::cross(p[1] - p[0], p[2] - p[0]));
        for (int k = 0; k < 3; ++k) {
            SkinVertex v;
            v.position = p[k];
            v.normal = n;
            v.bones[0] = v.bones[1] = static_cast<uint8_t>(part.bone);
            v.colours[0] = v.colours[1] = static_cast<uint8_t>(part.colour);
            out.indices.push_back(static_cast<uint16_t>(out.vertices.size()));
            out.vertices.push_back(v);
        }
    }
}
}  // namespace

// Uses the same minimum thickness as the melted field, but measures the part alone, without
// blending. It inverts the matrix on each call.
float BodySkin::Distance(const BodyPart& part, const Vector3& point) {
    const Vector3 local(glm::inverse(part.bind) * glm::vec4(point, 1));
    return LocalDistance(part.type, local, glm::max(part.size * 0.5f, Vector3(1e-3f)));
}

SkinMesh BodySkin::Melt(const std::vector<BodyPart>& parts, float cell, float blend) {
    SkinMesh out;
    MeltInto(Body(parts, blend), cell, blend, out);
    return out;
}

void BodySkin::AddCrisp(const std::vector<BodyPart>& parts, int detail, bool coarse, SkinMesh& mesh) {
    for (const BodyPart& part : parts)
        if (!part.blended && (part.seenFar || !coarse)) Keep(part, detail, mesh);
}
