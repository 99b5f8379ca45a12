// Generated shapes must be closed and face outward, or back-face culling shows their insides.
#include <gtest/gtest.h>

#include <numbers>
#include <utility>

#include "MeshChecks.hpp"
#include "platform/render/PrimitiveMesh.hpp"

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
using mesh_checks::SignedVolume;
using mesh_checks::UnmatchedEdges;
}  // namespace

TEST(PrimitiveMesh, SolidShapesAreClosedFaceOutwardAndHoldAboutTheirVolume) {
    struct Case {
        PrimitiveType type;
        Vector3 size;
        float volume;     // of the ideal shape
        float tolerance;  // the faceted mesh holds a little less
    };
    const Case cases[] = {
        {PrimitiveType::Box, {1, 1, 1}, 1.0f, 1e-4f},
        {PrimitiveType::Sphere, {1, 1, 1}, kPi / 6, 0.12f},
        {PrimitiveType::Cylinder, {1, 1, 1}, kPi / 4, 0.05f},
        {PrimitiveType::Cone, {1, 1, 1}, kPi / 12, 0.05f},
        {PrimitiveType::Ramp, {1, 1, 1}, 0.5f, 1e-4f},
        // A capsule 0.5 wide and 2 tall: two half balls and a tube of 1.5. Capsules are the
        // characters' limbs and have coarser facets, so they hold less of the ideal shape.
        {PrimitiveType::Capsule, {0.5f, 2, 0.5f}, kPi * 0.0625f * 1.5f + 4.0f / 3 * kPi * 0.015625f, 0.2f},
        // Shorter than it is wide: just a ball.
        {PrimitiveType::Capsule, {1, 0.5f, 1}, kPi / 6, 0.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(PrimitiveName(c.type));
        const MeshData m = PrimitiveMesh::Build(c.type, c.size);
        ASSERT_GT(m.triangleCount(), 0u);
        EXPECT_EQ(UnmatchedEdges(m), 0);
        const float v = SignedVolume(m);
        EXPECT_GT(v, 0) << "triangles face inward";
        EXPECT_NEAR(v, c.volume, c.volume * c.tolerance);
    }
}

TEST(PrimitiveMesh, ShapesFitTheirSize) {
    // Unit shapes span -0.5..0.5; the capsule is built at its real size.
    for (auto [type, size] : {std::pair{PrimitiveType::Sphere, Vector3(1)}, std::pair{PrimitiveType::Cone, Vector3(1)},
                              std::pair{PrimitiveType::Capsule, Vector3{0.6f, 1.8f, 0.6f}}}) {
        SCOPED_TRACE(PrimitiveName(type));
        Vector3 lo(1e9f), hi(-1e9f);
        for (const Vector3& p : PrimitiveMesh::Build(type, size).positions) {
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
        }
        EXPECT_NEAR(hi.y - lo.y, size.y, 1e-4f);
        EXPECT_NEAR(lo.y, -size.y / 2, 1e-4f);
        EXPECT_LE(hi.x - lo.x, size.x + 1e-4f);
        EXPECT_GT(hi.x - lo.x, size.x * 0.95f);
    }
}

TEST(PrimitiveMesh, PlaneFacesUpAndRampRisesTowardForward) {
    const MeshData plane = PrimitiveMesh::Build(PrimitiveType::Plane, Vector3(1));
    for (size_t t = 0; t < plane.indices.size(); t += 3) {
        const Vector3 &a = plane.positions[plane.indices[t]], &b = plane.positions[plane.indices[t + 1]],
                      &c = plane.positions[plane.indices[t + 2]];
        EXPECT_GT(glm::cross(b - a, c - a).y, 0);
    }
    // The ramp's high edge is at +Z: the top of the mesh lies only there.
    for (const Vector3& p : PrimitiveMesh::Build(PrimitiveType::Ramp, Vector3(1)).positions) {
        if (p.y > 0) {
            EXPECT_FLOAT_EQ(p.z, 0.5f);
        }
    }
}

TEST(PrimitiveMesh, SceneFilesNameTheShapes) {
    PrimitiveType t{};
    EXPECT_TRUE(PrimitiveFromName("capsule", t));
    EXPECT_EQ(t, PrimitiveType::Capsule);
    EXPECT_FALSE(PrimitiveFromName("Capsule", t));
    EXPECT_FALSE(PrimitiveFromName("torus", t));
}
