// The sky and the particles each look as they should: the moon where the settings put it and
// round wherever it stands in the picture, the fog's colour below the horizon, blood covering
// what lies behind and a glow's light adding to it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "GlHarness.hpp"
#include "platform/render/Glow.hpp"
#include "platform/render/ParticleSimulation.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/ShaderProgram.hpp"
#include "platform/render/Shaders.hpp"

namespace {
int Brightness(const std::array<int, 3>& p) { return (p[0] + p[1] + p[2]) / 3; }
}  // namespace

TEST(SkyLook, TheMoonShinesWhereTheSettingsPutItAndTheFogLiesBelowTheHorizon) {
    GlHarness h;
    SKIP_WITHOUT_GL(h);
    RenderSettings& s = h.scene->CreateObject("Atmosphere").AddComponent<RenderSettings>();
    s.sky = true;
    // Looking straight at the moon, which stands 14 degrees up; the camera's own background
    // never shows behind the sky, not even far below the horizon.
    Camera& camera = h.AddCamera({0, 0, 0}, {-s.moonElevation, s.moonYaw, 0});
    camera.fieldOfView = 60;
    camera.backgroundColor = {1, 0, 0, 1};
    h.scene->Begin();
    for (bool smooth : {true, false}) {
        SCOPED_TRACE(smooth ? "smoothed" : "unsmoothed");
        h.renderer->SetEdgeSmoothing(smooth);
        h.Frames(1);
        const std::array<int, 3> moon = h.Pixel(160, 120);
        EXPECT_GT(Brightness(moon), 200) << moon[0] << " " << moon[1] << " " << moon[2];
        // Its glow fades with the distance from it; far from it the dusk is dark.
        const int near = Brightness(h.Pixel(160, 135)), far = Brightness(h.Pixel(160, 230));
        EXPECT_GT(near, far + 20) << near << " " << far;
        EXPECT_LT(far, 120);
        // The bottom row looks 16 degrees down, into the fog.
        const std::array<int, 3> water = h.Pixel(20, 2);
        EXPECT_TRUE(Near(water, {43, 52, 64}, 3)) << water[0] << " " << water[1] << " " << water[2];
    }
}

TEST(SkyLook, TheMoonStaysRoundNearTheSideOfTheView) {
    GlHarness h;
    SKIP_WITHOUT_GL(h);
    RenderSettings& s = h.scene->CreateObject("Atmosphere").AddComponent<RenderSettings>();
    s.sky = true;
    // Turned 32 degrees away, the moon lies near the left edge, where a wide view stretches
    // whatever lies across its direction.
    h.AddCamera({0, 0, 0}, {-s.moonElevation, s.moonYaw + 32, 0}).fieldOfView = 60;
    h.scene->Begin();
    h.Frames(1);
    int left = 320, right = -1, bottom = 240, top = -1;
    for (int y = 80; y < 160; ++y)
        for (int x = 0; x < 100; ++x)
            if (Brightness(h.Pixel(x, y)) > 190) {
                left = std::min(left, x), right = std::max(right, x);
                bottom = std::min(bottom, y), top = std::max(top, y);
            }
    ASSERT_GE(right, 0) << "no moon near the left edge";
    const int wide = right - left + 1, tall = top - bottom + 1;
    EXPECT_GT(tall, 8);
    EXPECT_LE(std::abs(wide - tall), 1) << wide << " x " << tall;
}

TEST(SkyLook, BloodCoversWhatLiesBehindAndAGlowAddsItsLight) {
    GlHarness h;
    SKIP_WITHOUT_GL(h);
    h.AddCamera({0, 0, -3}).backgroundColor = {0, 0, 1, 1};
    h.engine.AddSubsystem<ParticleSimulation>();
    // Blood on the left half, a green light on the right, both over the blue background.
    ParticleSystem& blood = h.scene->CreateObject("Blood").AddComponent<ParticleSystem>();
    blood.transform().SetPosition({-0.8f, 0, 0});
    blood.count = 300;
    blood.speed = 0.05f;
    blood.gravity = 0;
    blood.size = 0.5f;
    blood.color = {1, 0, 0, 1};
    blood.lifetime = 5;
    GameObject& lamp = h.scene->CreateObject("Lamp");
    lamp.transform().SetPosition({0.8f, 0, 0});
    Glow& glow = lamp.AddComponent<Glow>();
    glow.color = {0, 1, 0, 1};
    glow.flicker = 0;
    glow.intensity = 1;
    glow.size = 1.5f;
    h.scene->Begin();
    blood.Play();
    h.Frames(2);
    const std::array<int, 3> covered = h.Pixel(160 - 43, 120), lit = h.Pixel(160 + 43, 120);
    EXPECT_TRUE(IsRed(covered)) << covered[0] << " " << covered[1] << " " << covered[2];
    EXPECT_LT(covered[2], 60);
    // Light adds: the blue behind stays, the green rises well above it.
    EXPECT_GT(lit[2], 240) << lit[0] << " " << lit[1] << " " << lit[2];
    EXPECT_GT(lit[1], 150);
    EXPECT_LT(lit[0], 150);
}

TEST(SkyLook, TheSkyParticlesAndSmoothingBuildInAnOpenGlEsContextToo) {
    WindowOptions o = WindowOptions::Unseen(64, 64);
    o.gles = true;
    std::string why;
    auto window = Window::Open(o, why);
    if (!window) GTEST_SKIP() << "no OpenGL ES here: " << why;
    CoreHarness core;
    Renderer& renderer = AddRenderer(core.engine, *window);
    ASSERT_TRUE(renderer.ready()) << renderer.error();
    const ShaderProgram smoothing = ShaderProgram::Build(shaders::kScreenVertex, shaders::kSmoothFragment, true, why);
    EXPECT_TRUE(smoothing.valid()) << why;
    RenderSettings& s = core.scene->CreateObject("Atmosphere").AddComponent<RenderSettings>();
    s.sky = true;
    GameObject& cam = core.scene->CreateObject("Camera");
    cam.transform().SetEulerAngles({-s.moonElevation, s.moonYaw, 0});
    cam.AddComponent<Camera>().fieldOfView = 20;
    core.scene->Begin();
    core.Frames(1);
    uint8_t p[4] = {};
    glReadPixels(32, 32, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    EXPECT_GT(p[0] + p[1] + p[2], 3 * 200) << int(p[0]) << " " << int(p[1]) << " " << int(p[2]);
}
