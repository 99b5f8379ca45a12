// Coarser meshes for shapes seen small: far fewer facets, the same outline, still facing out.
#include <gtest/gtest.h>

#include "MeshChecks.hpp"
#include "platform/render/MeshDetail.hpp"
#include "platform/render/PrimitiveMesh.hpp"

TEST(MeshDetail, CoarserLevelsKeepFewerFacetsFacingOutAndAboutTheVolume) {
    // Round shapes are tessellated afresh for each level, so they stay closed too.
    struct Case {
        PrimitiveType type;
        Vector3 size;
    };
    const Case cases[] = {{PrimitiveType::Sphere, {1, 1, 1}}, {PrimitiveType::Capsule, {0.13f, 0.34f, 0.13f}}};
    for (const Case& c : cases) {
        const MeshData full = PrimitiveMesh::Build(c.type, c.size);
        const float fullVolume = mesh_checks::SignedVolume(full);
        size_t previous = full.triangleCount();
        for (int level : {MeshDetail::kCoarse, MeshDetail::kCoarsest}) {
            SCOPED_TRACE(testing::Message() << PrimitiveName(c.type) << " at level " << level);
            const MeshData coarse = PrimitiveMesh::Build(c.type, c.size, level);
            EXPECT_LT(coarse.triangleCount(), previous);
            previous = coarse.triangleCount();
            // Faces turned inward would make the volume shrink or go negative.
            EXPECT_GT(mesh_checks::SignedVolume(coarse), fullVolume * 0.6f);
            EXPECT_LT(mesh_checks::SignedVolume(coarse), fullVolume * 1.05f);
            EXPECT_EQ(mesh_checks::UnmatchedEdges(coarse), 0);
            for (uint16_t i : coarse.indices) ASSERT_LT(i, coarse.positions.size());
        }
    }
}

TEST(MeshDetail, ABoxHasNoFacetsToSpareAndStaysAsItIs) {
    const MeshData box = PrimitiveMesh::Build(PrimitiveType::Box, {1, 1, 1});
    // CanThin decides from the triangle count alone; for a count it refuses, even the coarsest
    // level must hand back the same indices.
    EXPECT_FALSE(MeshDetail::CanThin(box.triangleCount()));
    const MeshData same = MeshDetail::Simplified(box, MeshDetail::kCoarsest);
    EXPECT_EQ(same.indices, box.indices);
}

TEST(MeshDetail, ARoundBodyTakesTheCoarsestLevelWhoseFacetsStayNarrowOnScreen) {
    for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule}) {
        int previous = MeshDetail::kCoarsest;
        for (float radius = 0.5f; radius < 80; radius *= 1.1f) {
            SCOPED_TRACE(testing::Message() << PrimitiveName(type) << " of radius " << radius);
            const int level = MeshDetail::ForRoundBody(type, radius);
            // Finer as it grows, and no facet wider than allowed unless it is already at full detail.
            EXPECT_LE(level, previous);
            previous = level;
            const float facet = 2 * 3.14159f * radius / static_cast<float>(PrimitiveMesh::SlicesAround(type, level));
            if (level != MeshDetail::kFull) {
                EXPECT_LE(facet, MeshDetail::kWidestFacet);
            }
            if (level != MeshDetail::kCoarsest) {
                EXPECT_GT(2 * 3.14159f * radius / static_cast<float>(PrimitiveMesh::SlicesAround(type, level + 1)),
                          MeshDetail::kWidestFacet);
            }
        }
        EXPECT_EQ(previous, MeshDetail::kFull);
    }
}
