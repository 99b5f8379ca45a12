// The props' shapes: closed and facing out like every primitive, inside their unit box, and
// small enough that a level full of them stays cheap to draw.
#include <gtest/gtest.h>

#include "MeshChecks.hpp"
#include "platform/render/PrimitiveMesh.hpp"

namespace {
constexpr PrimitiveType kProps[] = {PrimitiveType::BevelBox, PrimitiveType::Stone, PrimitiveType::Crate,
                                    PrimitiveType::DeadTree, PrimitiveType::ForkedTree, PrimitiveType::Snag,
                                    PrimitiveType::Reeds};
}  // namespace

TEST(PropMesh, EveryPropIsClosedFacesOutAndHasNoDegenerateFacets) {
    for (PrimitiveType type : kProps) {
        SCOPED_TRACE(PrimitiveName(type));
        const MeshData m = PrimitiveMesh::Build(type, Vector3(1));
        ASSERT_GT(m.triangleCount(), 0u);
        EXPECT_EQ(mesh_checks::UnmatchedEdges(m), 0);
        EXPECT_GT(mesh_checks::SignedVolume(m), 0) << "triangles face inward";
        // The shader works out each facet's normal from its corners: a facet with no area has none.
        int degenerate = 0;
        for (size_t t = 0; t < m.indices.size(); t += 3) {
            const Vector3 &a = m.positions[m.indices[t]], &b = m.positions[m.indices[t + 1]],
                          &c = m.positions[m.indices[t + 2]];
            if (glm::length(glm::cross(b - a, c - a)) < 1e-7f) ++degenerate;
        }
        EXPECT_EQ(degenerate, 0);
        // Instanced a hundred times over, a prop must stay a few hundred triangles.
        EXPECT_LE(m.triangleCount(), 400u);
    }
}

TEST(PropMesh, EveryPropStandsOnTheFloorOfItsUnitBoxAndFillsItsHeight) {
    for (PrimitiveType type : kProps) {
        SCOPED_TRACE(PrimitiveName(type));
        Vector3 lo(1e9f), hi(-1e9f);
        for (const Vector3& p : PrimitiveMesh::Build(type, Vector3(1)).positions) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        EXPECT_GE(lo.x, -0.5f - 1e-5f);
        EXPECT_GE(lo.z, -0.5f - 1e-5f);
        EXPECT_LE(hi.x, 0.5f + 1e-5f);
        EXPECT_LE(hi.z, 0.5f + 1e-5f);
        EXPECT_NEAR(lo.y, -0.5f, 1e-4f);
        EXPECT_GT(hi.y, 0.45f);
        EXPECT_LE(hi.y, 0.5f + 1e-5f);
    }
}

TEST(PropMesh, SceneFilesNameEveryProp) {
    for (PrimitiveType type : kProps) {
        PrimitiveType read{};
        ASSERT_TRUE(PrimitiveFromName(PrimitiveName(type), read)) << PrimitiveName(type);
        EXPECT_EQ(read, type);
    }
}
