// The reference scene loads through the real scene loader and draws its cast, its mini-map
// view and its interface.
#include <gtest/gtest.h>

#include <filesystem>

#include "GlHarness.hpp"
#include "platform/animation/AnimationSystem.hpp"
#include "platform/animation/Register.hpp"
#include "platform/physics/Register.hpp"
#include "platform/app/Application.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/render/Register.hpp"
#include "platform/ui/Register.hpp"
#include "platform/ui/Text.hpp"

namespace {
int CountPixels(const GlHarness& h, const Rect& r, bool (*match)(std::array<int, 3>)) {
    int n = 0;
    for (int y = static_cast<int>(r.yMin()); y < static_cast<int>(r.yMax()); y += 2)
        for (int x = static_cast<int>(r.xMin()); x < static_cast<int>(r.xMax()); x += 2)
            if (match(h.Pixel(x, y))) ++n;
    return n;
}
bool TunicBlue(std::array<int, 3> p) { return p[2] > 110 && p[2] > p[0] + 50 && p[2] > p[1] + 20; }
bool White(std::array<int, 3> p) { return p[0] > 235 && p[1] > 235 && p[2] > 235; }
}  // namespace

TEST(ReferenceScene, LoadsAndShowsTheHeroTheMiniMapAndTheTimer) {
    GlHarness h(960, 540);
    SKIP_WITHOUT_GL(h);
    Application::SetAssetsPath(QM_ASSET_DIR);
    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterAnimationComponents();
    RegisterPhysicsComponents();  // the ground carries a collider for the shadows
    h.engine.AddSubsystem<AnimationSystem>();
    std::string error;
    auto scene = SceneLoader::Load("test_render", error);
    ASSERT_TRUE(scene) << error;
    Scene& s = h.engine.SetScene(std::move(scene));
    h.Frames(2);
    const std::string shot = (std::filesystem::temp_directory_path() / "quillmarsh_test_render.png").string();
    ASSERT_TRUE(h.renderer->SaveScreenshot(shot));

    // The hero stands in the middle of the main view in his blue tunic.
    EXPECT_GT(CountPixels(h, {380, 120, 200, 260}, TunicBlue), 30);
    // The mini-map's corner shows its own view, not the main camera's sky.
    const Camera* mini = s.FindByPath("MiniMapCamera")->GetComponent<Camera>();
    const Rect m = mini->pixelRect({960, 540});
    const auto corner = h.Pixel(static_cast<int>(m.x + 3), static_cast<int>(m.yMax() - 3));
    EXPECT_NE(corner, h.Pixel(5, 300));
    // The white timer is drawn inside its label.
    const Rect timer = s.FindByPath("Canvas/Timer")->GetComponent<Text>()->screenRect();
    EXPECT_GT(CountPixels(h, timer, White), 20);
}
