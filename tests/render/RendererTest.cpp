// What the renderer puts on the screen, read back from a hidden window.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "GlHarness.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSimulation.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/PrimitiveMesh.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/Rig.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"

namespace {
MeshRenderer& AddShape(Scene& scene, PrimitiveType type, const Vector3& pos, const Color& color, int layer = 0) {
    GameObject& go = scene.CreateObject("Shape");
    go.layer = layer;
    go.transform().SetPosition(pos);
    MeshRenderer& mr = go.AddComponent<MeshRenderer>();
    mr.primitive = type;
    mr.color = color;
    return mr;
}
}  // namespace

TEST(Renderer, ALitShapeShowsInFrontOfTheBackgroundAndTheCameraClears) {
    GlHarness h;
    SKIP_WITHOUT_GL(h);
    Camera& cam = h.AddCamera({0, 0, -5});
    cam.backgroundColor = {0, 0, 1, 1};
    AddShape(*h.scene, PrimitiveType::Box, {0, 0, 0}, {1, 0, 0, 1});
    h.scene->Begin();
    h.Frames(1);
    // The box sits at the origin, straight ahead of the camera, so it covers the centre of the
    // 320x240 frame. Its shade depends on the light, while the cleared corner must match the
    // background colour closely.
    EXPECT_TRUE(IsRed(h.Pixel(160, 120)));
    EXPECT_TRUE(Near(h.Pixel(5, 5), {0, 0, 255}));
    EXPECT_EQ(h.renderer->framesDrawn(), 1);
}

TEST(Renderer, OnlyTheOutsideOfAShapeIsDrawn) {
    // A plane faces up: from above it shows, from below it is culled away.
    for (bool above : {true, false}) {
        SCOPED_TRACE(above ? "above" : "below");
        GlHarness h;
        SKIP_WITHOUT_GL(h);
        // A positive pitch looks down, so both passes aim at the plane from 5 units away and
        // differ only in which side they see.
        h.AddCamera({0, above ? 5.0f : -5.0f, 0}, {above ? 90.0f : -90.0f, 0, 0}).backgroundColor = {0, 0, 0, 1};
        AddShape(*h.scene, PrimitiveType::Plane, {0, 0, 0}, {1, 0, 0, 1}).size = {4, 1, 4};
        h.scene->Begin();
        h.Frames(1);
        EXPECT_EQ(IsRed(h.Pixel(160, 120)), above);
    }
}

TEST(Renderer, ACornerViewDrawsOverTheMainViewAndSeesOnlyItsLayers) {
    GlHarness h;
    SKIP_WITHOUT_GL(h);
    Camera& main = h.AddCamera({0, 0, -5});
    main.backgroundColor = {0, 0, 1, 1};
    Camera& mini = h.AddCamera({0, 0, -5});
    // AddCamera tags every camera as MainCamera, so the second one gives the tag up to leave a
    // single main camera.
    mini.gameObject().tag = "Untagged";
    mini.depth = 1;
    // On a 320x240 frame this rectangle covers x 240 to 320 and y 180 to 240, and depth 1 draws it
    // after the main view.
    mini.rect = {0.75f, 0.75f, 0.25f, 0.25f};
    mini.backgroundColor = {0, 1, 0, 1};
    mini.cullingMask = LayerMask::Of(14);  // the mini-map layer only
    AddShape(*h.scene, PrimitiveType::Sphere, {0, 0, 0}, {1, 0, 0, 1}, 0);
    h.scene->Begin();
    h.Frames(1);
    // The corner view is its own colour all round, and does not draw the default-layer sphere.
    EXPECT_TRUE(Near(h.Pixel(245, 185), {0, 255, 0}));
    // This is the centre of the corner view. Both cameras share one pose, so the sphere would show
    // here if the culling mask let layer 0 through.
    EXPECT_TRUE(Near(h.Pixel(280, 210), {0, 255, 0}));
    EXPECT_TRUE(Near(h.Pixel(100, 20), {0, 0, 255}));
    EXPECT_TRUE(IsRed(h.Pixel(160, 120)));
}

TEST(Renderer, ACornerViewCoversEvenTheMainViewsNearestShapesWithItsBackgroundAndItsOwnShapes) {
    GlHarness h;
    SKIP_WITHOUT_GL(h);
    h.AddCamera({0, 0, -5}).backgroundColor = {0, 0, 1, 1};
    Camera& mini = h.AddCamera({0, 0, -5});
    mini.gameObject().tag = "Untagged";
    mini.depth = 1;
    mini.rect = {0.75f, 0.75f, 0.25f, 0.25f};
    mini.backgroundColor = {0, 1, 0, 1};
    mini.cullingMask = LayerMask::Of(14);
    // A wall just in front of the main camera fills its whole view; the corner view's only shape
    // stands far behind that wall.
    AddShape(*h.scene, PrimitiveType::Box, {0, 0, -3}, {1, 0, 0, 1}).size = {40, 40, 0.1f};
    AddShape(*h.scene, PrimitiveType::Sphere, {0, 0, 20}, {1, 1, 0, 1}, 14).size = {8, 8, 8};
    h.scene->Begin();
    h.Frames(1);
    EXPECT_TRUE(IsRed(h.Pixel(100, 20)));
    EXPECT_TRUE(IsRed(h.Pixel(230, 170)));
    EXPECT_TRUE(Near(h.Pixel(245, 185), {0, 255, 0}));
    const auto middle = h.Pixel(280, 210);
    EXPECT_TRUE(middle[0] > 100 && middle[1] > 100 && middle[2] < 60) << middle[0] << " " << middle[1] << " " << middle[2];
    // The next frame draws the same over what the last one left.
    h.Frames(1);
    EXPECT_TRUE(Near(h.Pixel(245, 185), {0, 255, 0}));
    EXPECT_TRUE(IsRed(h.Pixel(100, 20)));
}

TEST(Renderer, ALimbIsDrawnAsFinelyAsItsThicknessAsksWhateverItsLength) {
    GlHarness h;
    SKIP_WITHOUT_GL(h);
    h.AddCamera({0, 1, -12});
    // Two limbs as thick as each other, the second four times as long, and a ball as thick.
    MeshRenderer& shortLimb = AddShape(*h.scene, PrimitiveType::Capsule, {0, 1, 0}, {1, 0, 0, 1});
    shortLimb.size = {0.2f, 0.5f, 0.2f};
    MeshRenderer& longLimb = AddShape(*h.scene, PrimitiveType::Capsule, {0, 1, 0}, {1, 0, 0, 1});
    longLimb.size = {0.2f, 2.0f, 0.2f};
    MeshRenderer& ball = AddShape(*h.scene, PrimitiveType::Sphere, {0, 1, 0}, {1, 0, 0, 1});
    ball.size = {0.2f, 0.2f, 0.2f};
    h.scene->Begin();
    auto trianglesOf = [&](MeshRenderer& shown) {
        for (MeshRenderer* mr : {&shortLimb, &longLimb, &ball}) mr->gameObject().SetActive(mr == &shown);
        h.Frames(1);
        return h.renderer->lastWorldStats().triangles;
    };
    const size_t shortTriangles = trianglesOf(shortLimb);
    EXPECT_EQ(trianglesOf(longLimb), shortTriangles);
    // Seen this small, all three take fewer facets than they have up close.
    EXPECT_LT(shortTriangles, PrimitiveMesh::Build(PrimitiveType::Capsule, shortLimb.size).triangleCount());
    EXPECT_LT(trianglesOf(ball), PrimitiveMesh::Build(PrimitiveType::Sphere, ball.size).triangleCount());
}

TEST(Renderer, NothingIsDrawnWithoutAScene) {
    GlHarness h;
    SKIP_WITHOUT_GL(h);
    // No camera is added and Begin is not called, yet the frame must still run and read back
    // black.
    h.Frames(1);
    EXPECT_TRUE(Near(h.Pixel(160, 120), {0, 0, 0}));
}

TEST(Renderer, ABurstShowsWhileItFliesAndIsGoneAfterItsLifetime) {
    GlHarness h;
    SKIP_WITHOUT_GL(h);
    h.AddCamera({0, 0, -3}).backgroundColor = {0, 0, 0, 1};
    GameObject& fx = h.scene->CreateObject("Blood");
    ParticleSystem& ps = fx.AddComponent<ParticleSystem>();
    ps.count = 200;
    ps.speed = 0.2f;
    // Without gravity and at low speed the burst stays around the origin, where the centre pixel
    // can see it.
    ps.gravity = 0;
    ps.size = 0.3f;
    ps.color = {1, 0, 0, 1};
    ps.lifetime = 0.5f;
    h.engine.AddSubsystem<ParticleSimulation>();
    h.scene->Begin();
    ps.Play();
    h.Frames(1);
    EXPECT_TRUE(ps.isPlaying());
    EXPECT_TRUE(IsRed(h.Pixel(160, 120)));
    // 40 frames at 1/60 s are about 0.67 s, longer than the 0.5 s lifetime, so both the playing
    // state and the picture must have ended.
    h.Frames(40);
    EXPECT_FALSE(ps.isPlaying());
    EXPECT_TRUE(Near(h.Pixel(160, 120), {0, 0, 0}));
}

TEST(Renderer, AnEngineThatOutlivesItsWindowShutsDownQuietly) {
    // A GlHarness keeps its window until after the engine is gone; holding the two separately here
    // lets the window go first.
    CoreHarness core;
    WindowOptions o;
    o.width = 64;
    o.height = 64;
    o.hidden = true;
    std::string why;
    auto window = Window::Open(o, why);
    if (!window) GTEST_SKIP() << "no GL on this machine: " << why;
    Renderer& renderer = AddRenderer(core.engine, *window);
    AddShape(*core.scene, PrimitiveType::Box, {0, 0, 0}, {1, 0, 0, 1});
    core.scene->Begin();
    core.Frames(1);
    // The renderer's buffers and shaders went with the context: later frames and its teardown
    // must not touch GL.
    window.reset();
    core.Frames(1);
    // The count stays at 1 because the frame run after the window closed was not drawn.
    EXPECT_EQ(renderer.framesDrawn(), 1);
}

TEST(Renderer, InterfaceShapesFillWhatTheirShapeCoversAndNoMore) {
    struct Case {
        ImageShape shape;
        Vector2 at;  // in the image, -1..1 from its centre
        bool filled;
    };
    const Case cases[] = {
        {ImageShape::Rect, {0.93f, 0.93f}, true},     {ImageShape::Rounded, {0.97f, 0.97f}, false},
        {ImageShape::Rounded, {0.9f, 0}, true},       {ImageShape::Circle, {0, 0}, true},
        {ImageShape::Circle, {0.8f, 0.8f}, false},    {ImageShape::Ring, {0, 0}, false},
        {ImageShape::Ring, {0.85f, 0}, true},         {ImageShape::Play, {0, 0}, true},
        {ImageShape::Play, {0.6f, 0.6f}, false},      {ImageShape::Pause, {0, 0}, false},
        {ImageShape::Pause, {-0.38f, 0}, true},
        // A ring's band all the way round, its hole and what lies past it.
        {ImageShape::Ring, {0, 0.85f}, true},         {ImageShape::Ring, {-0.85f, 0}, true},
        {ImageShape::Ring, {0, -0.85f}, true},        {ImageShape::Ring, {0.6f, 0.6f}, true},
        {ImageShape::Ring, {-0.6f, -0.6f}, true},     {ImageShape::Ring, {0.45f, 0.45f}, false},
        {ImageShape::Ring, {0, 0.6f}, false},         {ImageShape::Ring, {0.72f, 0.72f}, false},
        // Just inside the band's inner edge, off the axes and diagonals, where the undrawn middle reaches nearest.
        {ImageShape::Ring, {0.72f, 0.3f}, true},      {ImageShape::Ring, {-0.3f, -0.72f}, true},
        // A triangle pointing right fills up to its tip and thins towards it.
        {ImageShape::Play, {0.7f, 0}, true},          {ImageShape::Play, {0.7f, 0.2f}, false},
        {ImageShape::Play, {-0.55f, 0.6f}, true},     {ImageShape::Play, {0.85f, 0}, false},
        // The same triangle turned to point up, and the other way down.
        {ImageShape::ArrowUp, {0, 0.75f}, true},      {ImageShape::ArrowUp, {0.3f, 0.75f}, false},
        {ImageShape::ArrowUp, {0, -0.6f}, true},      {ImageShape::ArrowUp, {0.4f, -0.6f}, false},
        {ImageShape::ArrowDown, {0, -0.75f}, true},   {ImageShape::ArrowDown, {0, 0.9f}, false},
        // A shield's point, a triangle pointing up turned upside down.
        {ImageShape::Shield, {0, -0.8f}, true},       {ImageShape::Shield, {0.5f, -0.8f}, false},
    };
    GlHarness h;
    SKIP_WITHOUT_GL(h);
    GameObject& canvas = h.scene->CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    GameObject& go = h.scene->CreateObject("Icon", &canvas.transform());
    go.AddComponent<RectTransform>().sizeDelta = {960, 960};  // 160 px on this 320x240 screen
    Image& image = go.AddComponent<Image>();
    image.cornerRadius = 160;
    h.scene->Begin();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.shape) << " at " << c.at.x << "," << c.at.y);
        image.shape = c.shape;
        h.Frames(1);
        const Rect r = image.screenRect();
        const Vector2 p = r.center() + c.at * r.size() * 0.5f;
        EXPECT_EQ(Near(h.Pixel(static_cast<int>(p.x), static_cast<int>(p.y)), {255, 255, 255}, 10), c.filled);
    }
}

TEST(Renderer, TheSkyFillsWhatNoSolidShapeCoversAndNeverCoversOne) {
    GlHarness h;
    SKIP_WITHOUT_GL(h);
    h.AddCamera({0, 1, -6}).backgroundColor = {0, 0, 1, 1};
    h.scene->CreateObject("Atmosphere").AddComponent<RenderSettings>().sky = true;
    AddShape(*h.scene, PrimitiveType::Box, {0, 1, 0}, {1, 0, 0, 1});
    h.scene->Begin();
    // Both smoothing settings run on the same renderer, so the sky has to respect solid shapes in
    // either mode and after switching between them.
    for (bool smooth : {true, false}) {
        SCOPED_TRACE(smooth ? "smoothed" : "unsmoothed");
        h.renderer->SetEdgeSmoothing(smooth);
        h.Frames(1);
        EXPECT_TRUE(IsRed(h.Pixel(160, 120)));
        // Round the box the sky shows, not the camera's plain background.
        const std::array<int, 3> sky = h.Pixel(20, 220);
        // The wide tolerance demands a clear difference: at least one channel must be more than 40
        // away from the camera's blue.
        EXPECT_FALSE(Near(sky, {0, 0, 255}, 40));
        EXPECT_FALSE(IsRed(sky));
    }
}

TEST(Renderer, TheFogGrowsEvenlyWithDistanceAndAShadowEasesFromItsMiddleToTheBareGround) {
    {
        SCOPED_TRACE("fog");
        // The same box face on, its front face before the fog, halfway into it and past its end.
        std::array<int, 3> seen[3];
        const float faces[3] = {10.0f, 47.5f, 100.0f};
        for (int i = 0; i < 3; ++i) {
            GlHarness h;
            SKIP_WITHOUT_GL(h);
            h.AddCamera({0, 0, 0});
            RenderSettings& settings = h.scene->CreateObject("Atmosphere").AddComponent<RenderSettings>();
            settings.fogStart = 25;
            settings.fogEnd = 70;
            AddShape(*h.scene, PrimitiveType::Box, {0, 0, faces[i] + 0.5f}, {0.8f, 0.2f, 0.1f, 1}).size = {8, 8, 1};
            h.scene->Begin();
            h.Frames(1);
            seen[i] = h.Pixel(160, 120);
        }
        EXPECT_TRUE(IsRed(seen[0]));
        const RenderSettings defaults;
        const std::array<int, 3> fog{static_cast<int>(defaults.fogColor.r * 255 + 0.5f),
                                     static_cast<int>(defaults.fogColor.g * 255 + 0.5f),
                                     static_cast<int>(defaults.fogColor.b * 255 + 0.5f)};
        EXPECT_TRUE(Near(seen[2], fog, 2)) << seen[2][0] << " " << seen[2][1] << " " << seen[2][2];
        const std::array<int, 3> half{(seen[0][0] + fog[0]) / 2, (seen[0][1] + fog[1]) / 2, (seen[0][2] + fog[2]) / 2};
        EXPECT_TRUE(Near(seen[1], half, 3)) << seen[1][0] << " " << seen[1][1] << " " << seen[1][2];
    }
    {
        SCOPED_TRACE("shadow");
        // Seen straight down, 24 pixels a unit: a pale floor (too pale for stone, so it carries no
        // texture) and the round shadow of a character standing on it (a rig with no parts, so
        // nothing hides the shadow).
        GlHarness h;
        SKIP_WITHOUT_GL(h);
        Camera& cam = h.AddCamera({0, 10, 0}, {90, 0, 0});
        cam.orthographic = true;
        cam.orthographicSize = 5;
        AddShape(*h.scene, PrimitiveType::Plane, {0, 0, 0}, {0.7f, 0.7f, 0.7f, 1}).size = {30, 1, 30};
        constexpr float kRadius = 4;
        h.scene->CreateObject("Character").AddComponent<Rig>().shadowRadius = kRadius;
        h.scene->Begin();
        h.Frames(1);
        const std::array<int, 3> floor = h.Pixel(5, 5);
        // Half dark in its middle, easing (as smoothstep does) from 0.35 of its radius to none at its rim.
        const float shade[3] = {0.02f * 255, 0.03f * 255, 0.03f * 255};
        for (float out : {0.0f, 0.2f, 0.5f, 0.7f, 0.9f, 1.1f}) {
            SCOPED_TRACE(testing::Message() << out << " of the radius out");
            const float t = std::clamp((out - 0.35f) / 0.65f, 0.0f, 1.0f);
            const float alpha = 0.5f * (1 - t * t * (3 - 2 * t));
            std::array<int, 3> want{};
            for (int c = 0; c < 3; ++c)
                want[c] = static_cast<int>(std::lround(static_cast<float>(floor[c]) * (1 - alpha) + shade[c] * alpha));
            const auto got = h.Pixel(160 + static_cast<int>(out * kRadius * 24), 120);
            EXPECT_TRUE(Near(got, want, 3)) << got[0] << " " << got[1] << " " << got[2] << ", not " << want[0] << " "
                                            << want[1] << " " << want[2];
        }
    }
}
