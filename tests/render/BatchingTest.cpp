// Shapes on one mesh are drawn together, from one upload of their matrices and colours per
// frame; the picture must be the one a draw per shape gives, see-through shapes and shadows too.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GlHarness.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace {
MeshRenderer& AddShape(Scene& scene, PrimitiveType type, const Vector3& pos, const Vector3& size, const Color& color,
                       bool shadow = false) {
    GameObject& go = scene.CreateObject("Shape");
    go.transform().SetPosition(pos);
    go.transform().SetEulerAngles({0, pos.x * 20, 0});
    MeshRenderer& mr = go.AddComponent<MeshRenderer>();
    mr.primitive = type;
    mr.size = size;
    mr.color = color;
    mr.castShadow = shadow;
    return mr;
}

// The whole frame just drawn, RGB.
std::vector<uint8_t> Frame(int width, int height) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    std::vector<uint8_t> rgb;
    for (size_t i = 0; i < rgba.size(); i += 4) rgb.insert(rgb.end(), {rgba[i], rgba[i + 1], rgba[i + 2]});
    return rgb;
}
}  // namespace

TEST(Batching, ManyShapesDrawnTogetherGiveTheSamePictureAsADrawEach) {
    constexpr int kW = 320, kH = 240;
    GlHarness h(kW, kH);
    SKIP_WITHOUT_GL(h);
    h.AddCamera({0, 3, -9}, {15, 0, 0}).backgroundColor = {0.1f, 0.1f, 0.2f, 1};
    Scene& s = *h.scene;
    AddShape(s, PrimitiveType::Plane, {0, 0, 4}, {20, 1, 20}, {0.25f, 0.36f, 0.23f, 1});
    // A row of solid boxes and spheres in two colours each, some behind others, with shadows.
    for (int i = 0; i < 8; ++i) {
        const float x = static_cast<float>(i) - 3.5f;
        AddShape(s, PrimitiveType::Box, {x, 0.5f, 2.0f + 0.5f * static_cast<float>(i % 3)}, {0.8f, 1, 0.8f},
                 i % 2 ? Color{0.8f, 0.2f, 0.1f, 1} : Color{0.2f, 0.3f, 0.9f, 1}, true);
        AddShape(s, PrimitiveType::Sphere, {x + 0.4f, 1.6f, 3.0f}, {0.7f, 0.7f, 0.7f},
                 i % 2 ? Color{0.9f, 0.8f, 0.2f, 1} : Color{0.3f, 0.8f, 0.4f, 1});
    }
    // See-through shapes overlapping on screen, the two meshes interleaved from far to near, each
    // with its own colour and alpha: their order decides the blend.
    for (int i = 0; i < 6; ++i) {
        const float z = 1.5f - 0.6f * static_cast<float>(i);
        const PrimitiveType type = i % 3 == 2 ? PrimitiveType::Sphere : PrimitiveType::Box;
        AddShape(s, type, {0.3f * static_cast<float>(i) - 0.8f, 1.0f, z}, {1.2f, 1.2f, 1.2f},
                 {static_cast<float>(i) / 5.0f, 0.5f, 1.0f - static_cast<float>(i) / 5.0f, 0.35f + 0.1f * static_cast<float>(i % 3)});
    }
    s.Begin();
    h.Frames(1);
    const std::vector<uint8_t> batched = Frame(kW, kH);
    const WorldPass::Stats together = h.renderer->lastWorldStats();
    h.renderer->SetBatching(false);
    h.Frames(1);
    const std::vector<uint8_t> single = Frame(kW, kH);
    const WorldPass::Stats apart = h.renderer->lastWorldStats();

    // The same shapes and shadows went to GL, in far fewer draws.
    EXPECT_EQ(together.instances, apart.instances);
    EXPECT_EQ(apart.drawCalls, apart.instances);
    EXPECT_LT(together.drawCalls * 3, apart.drawCalls);
    ASSERT_EQ(batched.size(), single.size());
    int differing = 0;
    for (size_t i = 0; i < batched.size(); ++i) differing += batched[i] != single[i];
    EXPECT_EQ(differing, 0);
    // The picture is not empty: the shapes cover much of it, the background shows round them.
    int background = 0;
    for (size_t i = 0; i < batched.size(); i += 3)
        background += std::abs(batched[i] - 26) < 3 && std::abs(batched[i + 1] - 26) < 3 && std::abs(batched[i + 2] - 51) < 3;
    EXPECT_GT(background, 0);
    EXPECT_LT(background, kW * kH / 2);
}
