// The marsh's surfaces: which texture a shape wears, the textures themselves, the lantern's light
// and the varied trees and stones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GlHarness.hpp"
#include "platform/render/Glow.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/PropVariety.hpp"
#include "platform/render/Surface.hpp"
#include "platform/render/SurfaceImages.hpp"

namespace {
// Checks the surface rules mostly by calling them directly, on plain values, bytes and matrices;
// only the lantern test draws, comparing two renderings of one scene, and it is skipped where
// there is no GL. A Surface value is also the number of its layer in the built images, which ties
// the choice made in the first test to the bytes measured in the second. Colours are written as
// hex numbers and come out opaque, so a see-through one needs its alpha lowered afterwards.
Color Hex(uint32_t rgb) { return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f, 1}; }

// The size goes to the renderer and the transform's scale is left alone. The reference returned
// belongs to the scene's object and lasts only as long as it does.
MeshRenderer& AddShape(Scene& scene, PrimitiveType type, const Vector3& pos, const Vector3& size, const Color& color) {
    GameObject& go = scene.CreateObject("Shape");
    go.transform().SetPosition(pos);
    MeshRenderer& mr = go.AddComponent<MeshRenderer>();
    mr.primitive = type;
    mr.size = size;
    mr.color = color;
    return mr;
}
}  // namespace

TEST(Surface, EachShapeOfTheLevelsWearsTheSurfaceItsKindAndColourSay) {
    struct Case {
        const char* what;
        PrimitiveType type;
        uint32_t color;
        Vector3 extents;
        Surface want;
    };
    // Several rows share a colour to show that kind counts as well: 0x3B2E24 is Planks on a box
    // but Bark on a cylinder or a tree, and 0x3E5B3A is Moss on a box but Stone on a stone.
    // 0x4A3B2C stays Mud both as a thin patch and as a thick yard.
    const Case cases[] = {
        {"an island of moss", PrimitiveType::Box, 0x3E5B3A, {18, 1, 18}, Surface::Moss},
        {"a boardwalk", PrimitiveType::Box, 0x6B4A2B, {5, 0.3f, 17}, Surface::Planks},
        {"a plank laid on the ground", PrimitiveType::Box, 0x3B2E24, {4.9f, 0.02f, 0.12f}, Surface::Planks},
        {"a mud patch", PrimitiveType::Box, 0x4A3B2C, {7, 0.02f, 5}, Surface::Mud},
        {"a yard of earth", PrimitiveType::Box, 0x4A3B2C, {16, 1, 16}, Surface::Mud},
        {"a wall of grey stone", PrimitiveType::Box, 0x7A7A70, {2, 3, 0.5f}, Surface::Stone},
        {"a fallen log", PrimitiveType::Cylinder, 0x3B2E24, {0.4f, 3, 0.4f}, Surface::Bark},
        {"a tree", PrimitiveType::DeadTree, 0x3B2E24, {3, 5, 3}, Surface::Bark},
        {"a stone of any colour", PrimitiveType::Stone, 0x3E5B3A, {1, 0.5f, 1}, Surface::Stone},
        {"the water", PrimitiveType::Plane, 0x1F3B45, {160, 1, 160}, Surface::Water},
        {"a pale sign", PrimitiveType::Box, 0xD9E26A, {1, 1, 0.1f}, Surface::Plain},
        {"reeds", PrimitiveType::Reeds, 0x55602F, {1, 1.5f, 1}, Surface::Plain},
        {"a lantern's flame", PrimitiveType::Sphere, 0xFFC46B, {0.3f, 0.4f, 0.3f}, Surface::Plain},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SurfaceOf::Shape(c.type, Hex(c.color), c.extents), c.want) << c.what;
    // This grey made an opaque box Stone in the table; at half alpha the box must fall back to
    // Plain.
    Color glass = Hex(0x7A7A70);
    glass.a = 0.5f;
    EXPECT_EQ(SurfaceOf::Shape(PrimitiveType::Box, glass, {1, 1, 1}), Surface::Plain) << "a see-through box";
}

TEST(Surface, TheImagesTileKeepTheShapesOwnColourOnAverageAndOnlyTheWaterShines) {
    const std::vector<uint8_t> all = SurfaceImages::Build();
    constexpr int N = SurfaceImages::kSize;
    ASSERT_EQ(all.size(), static_cast<size_t>(SurfaceOf::kCount) * N * N * 4);
    // Bytes run layer by layer, then row by row, four to a pixel: channel c of layer 1, row 0,
    // column 2 is at (N * N + 2) * 4 + c.
    auto at = [&](int layer, int x, int y, int c) {
        return static_cast<int>(all[((static_cast<size_t>(layer) * N + y) * N + x) * 4 + c]);
    };
    for (int layer = 0; layer < SurfaceOf::kCount; ++layer) {
        SCOPED_TRACE(testing::Message() << "layer " << layer);
        double sum = 0, seam = 0, step = 0, alpha = 0;
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                // Green alone stands for the brightness of the image; the fourth channel holds the
                // shine.
                sum += at(layer, x, y, 1);
                alpha += at(layer, x, y, 3);
            }
        // Across the wrap from the last column to the first, the image changes no more than it
        // does between any two neighbouring columns.
        for (int y = 0; y < N; ++y) {
            // Both sums run over all rows: one takes the jump across the wrap, the other the jump
            // between two columns in the middle as a measure of the image's ordinary roughness.
            seam += std::abs(at(layer, N - 1, y, 1) - at(layer, 0, y, 1));
            step += std::abs(at(layer, N / 2, y, 1) - at(layer, N / 2 + 1, y, 1));
        }
        const double mean = sum / (N * N);
        // 128 is the middle of a byte's range, the level at which the shape's own colour is kept;
        // a mean from 108 to 148 passes.
        EXPECT_NEAR(mean, 128, 20) << "the texture darkens or lightens the shape as a whole";
        // The added N allows one level of difference per row, so an image with hardly any change
        // between its middle columns does not fail over rounding.
        EXPECT_LE(seam, step * 2 + N) << "a seam where the texture repeats";
        const bool water = layer == static_cast<int>(Surface::Water);
        // The sum covers every pixel, so a single shining one in any other layer is enough to
        // fail.
        if (water) EXPECT_GT(alpha, 0);
        else EXPECT_EQ(alpha, 0);
    }
}

TEST(Surface, TheLanternLightsTheFaceBesideItAndNotOneFarOff) {
    // Two grey walls face the camera, one beside the lantern's glow and one far from it; alone,
    // they look alike.
    std::array<int, 3> lit[2];
    // Each pass builds a fresh scene, so the lamp is the only difference between the two results.
    for (int withLamp = 0; withLamp < 2; ++withLamp) {
        GlHarness h;
        SKIP_WITHOUT_GL(h);
        h.AddCamera({0, 1, -6});
        AddShape(*h.scene, PrimitiveType::Box, {-1.5f, 1, 0}, {2, 2, 0.2f}, {0.7f, 0.7f, 0.7f, 1});
        // Far behind the first wall, but 20 wide so that it still fills the pixel read at (260,
        // 150).
        AddShape(*h.scene, PrimitiveType::Box, {1.5f, 1, 30}, {20, 20, 0.2f}, {0.7f, 0.7f, 0.7f, 1});
        if (withLamp) {
            GameObject& lamp = h.scene->CreateObject("Lantern");
            // The near wall's face is at z = -0.1, so the lamp hangs 0.7 in front of it and more
            // than 30 from the far wall.
            lamp.transform().SetPosition({-1.5f, 1, -0.8f});
            lamp.AddComponent<Glow>().size = 2;
        }
        h.scene->Begin();
        h.Frames(1);
        // The walls are grey, so red is enough: the first slot is the near wall, the second the
        // far one, and the third is unused.
        lit[withLamp] = {h.Pixel(90, 150)[0], h.Pixel(260, 150)[0], 0};
    }
    EXPECT_GT(lit[1][0], lit[0][0] + 20) << "the wall by the lantern";
    EXPECT_NEAR(lit[1][1], lit[0][1], 3) << "the wall far off";
}

TEST(Surface, PropsOfOneMeshDifferByWhereTheyStandYetKeepTheirFootAndTheirLook) {
    // A mesh one unit high, scaled by 3 and centred at y = 1.5, has its foot at 1.5 - 0.5 * 3 = 0,
    // on the ground.
    auto at = [](float x, float z) { return glm::scale(glm::translate(glm::mat4(1), {x, 1.5f, z}), {2, 3, 2}); };
    const Color bark = Hex(0x3B2E24);
    const PropVariety::Look a = PropVariety::For(PrimitiveType::DeadTree, at(3, 4), bark);
    const PropVariety::Look again = PropVariety::For(PrimitiveType::DeadTree, at(3, 4), bark);
    const PropVariety::Look b = PropVariety::For(PrimitiveType::DeadTree, at(-7, 12), bark);
    // Compared without tolerance: the look must depend on nothing but the arguments, or a prop
    // would change shape from one call to the next.
    EXPECT_EQ(a.model, again.model);
    EXPECT_NE(a.model, b.model);
    for (const auto* look : {&a, &b}) {
        // The middle of its foot stays on the ground where the scene put it.
        const Vector3 foot(look->model * glm::vec4(0, -0.5f, 0, 1));
        // Any turning or stretching has to be done about the middle of the foot; done about the
        // mesh's centre, it could lift the prop or sink it.
        const Vector3 placed(look == &a ? Vector3{3, 0, 4} : Vector3{-7, 0, 12});
        EXPECT_LT(glm::length(foot - placed), 1e-4f);
        EXPECT_GT(look->grow, 1.0f);
    }
    EXPECT_TRUE(PropVariety::Varies(PrimitiveType::Stone));
    EXPECT_FALSE(PropVariety::Varies(PrimitiveType::Box)) << "built shapes keep the size their colliders have";
}
