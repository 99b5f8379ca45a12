// Flat shading from the vertex stage: each triangle's last corner must carry that triangle's own
// outward normal, with the triangle's corners and their turning order unchanged.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "platform/render/FacetLayout.hpp"
#include "platform/render/MeshDetail.hpp"
#include "platform/render/PrimitiveMesh.hpp"

namespace {
// The triangle's corners as positions, turned to start at its lowest-sorting corner, so two
// listings of one triangle compare equal whichever corner each starts at.
std::array<Vector3, 3> Canonical(Vector3 a, Vector3 b, Vector3 c) {
    auto less = [](const Vector3& p, const Vector3& q) {
        return p.x != q.x ? p.x < q.x : p.y != q.y ? p.y < q.y : p.z < q.z;
    };
    while (less(b, a) || less(c, a)) {
        const Vector3 t = a;
        a = b;
        b = c;
        c = t;
    }
    return {a, b, c};
}
}  // namespace

TEST(FacetLayout, EveryTriangleKeepsItsCornersAndEndsOnACornerHoldingItsOwnNormal) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
        int level;
    };
    const Case cases[] = {{PrimitiveType::Box, Vector3(1), MeshDetail::kFull},
                          {PrimitiveType::Sphere, Vector3(1), MeshDetail::kFull},
                          {PrimitiveType::Capsule, {0.13f, 0.34f, 0.13f}, MeshDetail::kCoarse},
                          {PrimitiveType::Cone, Vector3(1), MeshDetail::kFull},
                          {PrimitiveType::DeadTree, Vector3(1), MeshDetail::kCoarsest}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << PrimitiveName(c.type) << " at level " << c.level);
        const MeshData mesh = PrimitiveMesh::Build(c.type, c.size, c.level);
        const FacetLayout facets = FacetLayout::Build(mesh);
        ASSERT_EQ(facets.indices.size(), mesh.indices.size());
        ASSERT_EQ(facets.normals.size(), facets.positions.size());
        for (size_t t = 0; t < mesh.indices.size(); t += 3) {
            auto at = [&](const std::vector<Vector3>& p, const std::vector<uint16_t>& idx, size_t k) {
                return p[idx[t + k]];
            };
            const auto before = Canonical(at(mesh.positions, mesh.indices, 0), at(mesh.positions, mesh.indices, 1),
                                          at(mesh.positions, mesh.indices, 2));
            const Vector3 a = at(facets.positions, facets.indices, 0), b = at(facets.positions, facets.indices, 1),
                          last = at(facets.positions, facets.indices, 2);
            EXPECT_EQ(Canonical(a, b, last), before) << "triangle " << t / 3;
            const Vector3 out = glm::normalize(glm::cross(b - a, last - a));
            EXPECT_GT(glm::dot(facets.normals[facets.indices[t + 2]], out), 0.999f) << "triangle " << t / 3;
        }
    }
}

TEST(FacetLayout, TrianglesOfOnePlaneShareTheirCornerAndCornersAreCopiedOnlyWhenTheyMust) {
    // A box's six sides need six corners of their own; it has eight, so nothing is copied.
    const FacetLayout box = FacetLayout::Build(PrimitiveMesh::Build(PrimitiveType::Box, Vector3(1)));
    EXPECT_EQ(box.positions.size(), 8u);
    // A sphere has more faces than corners: some copies, far fewer than a corner per triangle.
    const MeshData ball = PrimitiveMesh::Build(PrimitiveType::Sphere, Vector3(1));
    const FacetLayout sphere = FacetLayout::Build(ball);
    EXPECT_GT(sphere.positions.size(), ball.positions.size());
    EXPECT_LT(sphere.positions.size(), ball.positions.size() + ball.triangleCount() / 4);
    // One triangle drawn from both sides: two normals, on two different corners.
    MeshData twoSided;
    twoSided.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    twoSided.indices = {0, 1, 2, 0, 2, 1};
    const FacetLayout both = FacetLayout::Build(twoSided);
    EXPECT_NE(both.indices[2], both.indices[5]);
    EXPECT_LT(glm::dot(both.normals[both.indices[2]], both.normals[both.indices[5]]), -0.999f);
}
