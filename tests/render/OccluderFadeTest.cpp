// What stands between the play camera and the hero turns see-through while it is in the way,
// and solid again once the view is clear; the camera is never moved.
#include <gtest/gtest.h>

#include "GlHarness.hpp"
#include "platform/assets/SceneLoader.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Register.hpp"

namespace {
// The hero (a jointed character tagged "Player" in a bright blue tunic) with a stone pillar
// between him and the camera, on the props' layer as in the levels, narrow enough to stay clear
// of the screen's lower corners, where the stick and the buttons are.
const char* const kScene = R"({"objects": [
  {"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "MeshRenderer", "primitive": "box", "size": [30, 1, 30], "color": "#3E5B3A"}]},
  {"name": "Player", "tag": "Player", "position": [0, 0, 0],
   "components": [{"type": "Rig", "shadowRadius": 0.5}],
   "children": [
     {"name": "Torso", "position": [0, 1.15, 0],
      "components": [{"type": "MeshRenderer", "primitive": "box", "size": [0.5, 0.8, 0.3], "color": "#1F5CFF"}]}]},
  {"name": "Pillar", "layer": "Props", "position": [0, 1.5, -3],
   "components": [{"type": "MeshRenderer", "primitive": "bevelbox", "size": [1.0, 3, 1.0], "color": "#7A7A70"}]},
  {"name": "Atmosphere", "components": [{"type": "RenderSettings", "sky": true}]},
  {"name": "Camera", "tag": "MainCamera", "position": [0, 1.6, -7], "rotation": [4, 0, 0],
   "components": [{"type": "Camera"}]}]})";

// A tree of two stone boxes, its branch in front of its trunk, between the camera and the hero,
// with a wall of the tunic's blue behind them both, so all that lies behind the tree is one colour.
const char* const kTreeScene = R"({"objects": [
  {"name": "Ground", "layer": "Ground", "position": [0, -0.5, 0],
   "components": [{"type": "MeshRenderer", "primitive": "box", "size": [30, 1, 30], "color": "#3E5B3A"}]},
  {"name": "Wall", "position": [0, 2, 2],
   "components": [{"type": "MeshRenderer", "primitive": "box", "size": [10, 4, 0.2], "color": "#1F5CFF"}]},
  {"name": "Player", "tag": "Player", "position": [0, 0, 0],
   "components": [{"type": "Rig"}],
   "children": [
     {"name": "Torso", "position": [0, 1.15, 0],
      "components": [{"type": "MeshRenderer", "primitive": "box", "size": [0.5, 0.8, 0.3], "color": "#1F5CFF"}]}]},
  {"name": "Tree", "layer": "Props", "position": [0, 1.2, -3],
   "children": [
     {"name": "Trunk", "layer": "Props",
      "components": [{"type": "MeshRenderer", "primitive": "box", "size": [1.4, 2.4, 0.6], "color": "#7A7A70"}]},
     {"name": "Branch", "layer": "Props", "position": [-0.5, 0.2, -0.8],
      "components": [{"type": "MeshRenderer", "primitive": "box", "size": [0.8, 0.8, 0.6], "color": "#7A7A70"}]}]},
  {"name": "Atmosphere", "components": [{"type": "RenderSettings", "sky": true}]},
  {"name": "Camera", "tag": "MainCamera", "position": [0, 1.6, -7], "rotation": [4, 0, 0],
   "components": [{"type": "Camera"}]}]})";

bool TunicBlue(std::array<int, 3> p) { return p[2] > 90 && p[2] > p[0] + 40 && p[2] > p[1] + 25; }

struct FadeScene {
    GlHarness h{320, 240};
    Scene* scene = nullptr;
    Camera* camera = nullptr;

    explicit FadeScene(const char* text = kScene) {
        if (!h.canDraw()) return;
        RegisterRenderComponents();
        std::string error;
        auto loaded = SceneLoader::FromText("fade", text, "fade.json", error);
        EXPECT_TRUE(loaded) << error;
        if (!loaded) return;
        scene = &h.engine.SetScene(std::move(loaded));
        camera = scene->FindByPath("Camera")->GetComponent<Camera>();
    }
    // Tunic pixels in the box round the hero's chest on screen.
    int HeroPixels() const {
        const Vector3 chest = camera->WorldToScreenPoint(scene->FindByPath("Player/Torso")->transform().position());
        int n = 0;
        for (int y = static_cast<int>(chest.y) - 24; y < static_cast<int>(chest.y) + 24; y += 2)
            for (int x = static_cast<int>(chest.x) - 16; x < static_cast<int>(chest.x) + 16; x += 2)
                if (TunicBlue(h.Pixel(x, y))) ++n;
        return n;
    }
    std::array<int, 3> PixelAt(const Vector3& world) const {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return h.Pixel(static_cast<int>(p.x), static_cast<int>(p.y));
    }
    std::array<int, 3> PillarPixel() const {
        return PixelAt(scene->FindByPath("Pillar")->transform().position() + Vector3{0, 1.0f, 0});
    }
};
}  // namespace

TEST(OccluderFade, APillarBetweenTheCameraAndTheHeroFadesUntilHeIsSeenAndComesBackWhenClear) {
    FadeScene s;
    SKIP_WITHOUT_GL(s.h);
    ASSERT_TRUE(s.scene);
    GameObject& pillar = *s.scene->FindByPath("Pillar");
    const Transform& cameraPose = s.camera->transform();
    const Vector3 cameraAt = cameraPose.position();

    // The hero as he looks with nothing in the way.
    pillar.SetActive(false);
    s.h.Frames(1);
    const int seen = s.HeroPixels();
    ASSERT_GT(seen, 60);

    // The pillar as it looks with the hero off to the side.
    Transform& hero = s.scene->FindByPath("Player")->transform();
    hero.SetPosition({4, 0, 0});
    pillar.SetActive(true);
    s.h.Frames(2);
    const std::array<int, 3> solid = s.PillarPixel();

    // The hero steps behind it: it hides him on that frame...
    hero.SetPosition({0, 0, 0});
    s.h.Frames(1);
    EXPECT_LT(s.HeroPixels(), seen / 10);
    // ...and within half a second he shows through it, while the camera stays where it was.
    s.h.Frames(30);
    EXPECT_GT(s.HeroPixels(), seen * 8 / 10);
    EXPECT_NE(s.PillarPixel(), solid) << "the pillar is see-through";
    EXPECT_EQ(cameraPose.position(), cameraAt);

    // He steps aside again: the pillar turns solid.
    hero.SetPosition({4, 0, 0});
    s.h.Frames(40);
    const std::array<int, 3> back = s.PillarPixel();
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(back[i], solid[i], 3) << "channel " << i;
}

TEST(OccluderFade, AFadedShapeShowsOnlyItsNearestSurfaceInOneEvenTint) {
    FadeScene s(kTreeScene);
    SKIP_WITHOUT_GL(s.h);
    ASSERT_TRUE(s.scene);
    // The first frame fades what is in the way all at once.
    s.h.Frames(3);
    // On the branch's face, where the trunk lies behind it, and on the trunk's face beside it:
    // both over the blue wall, at nearly the same depth.
    const std::array<int, 3> overTrunk = s.PixelAt({-0.45f, 1.3f, -4.1f});
    const std::array<int, 3> trunkAlone = s.PixelAt({0.45f, 1.3f, -3.3f});
    EXPECT_TRUE(TunicBlue(trunkAlone)) << "the wall shows through the faded trunk";
    // A layer of the trunk seen through the branch would turn the blue greyer there.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(overTrunk[i], trunkAlone[i], 4) << "channel " << i;
}

TEST(OccluderFade, APropOverTheButtonsFadesWhileOneBeyondTheHeroAndOneMidScreenStaySolid) {
    FadeScene s;
    SKIP_WITHOUT_GL(s.h);
    ASSERT_TRUE(s.scene);
    s.scene->FindByPath("Pillar")->SetActive(false);
    // A stump low on the right, well before the hero, over the buttons; one as near in the middle of
    // the screen's foot, between the stick and the buttons; one as far right beyond the hero.
    auto stump = [&](const char* name, const Vector3& at) -> MeshRenderer& {
        GameObject& o = s.scene->CreateObject(name);
        o.transform().SetPosition(at);
        MeshRenderer& mr = o.AddComponent<MeshRenderer>();
        mr.primitive = PrimitiveType::BevelBox;
        mr.size = {0.8f, 0.8f, 0.8f};
        return mr;
    };
    MeshRenderer& overButtons = stump("OverButtons", {1.4f, 0.4f, -3.5f});
    MeshRenderer& midScreen = stump("MidScreen", {0, 0.1f, -4});
    MeshRenderer& beyond = stump("Beyond", {3.0f, 0.4f, 4});
    s.h.Frames(30);
    EXPECT_LT(overButtons.fade, 1.0f);
    EXPECT_EQ(midScreen.fade, 1.0f);
    EXPECT_EQ(beyond.fade, 1.0f);
    EXPECT_GT(s.HeroPixels(), 60) << "nothing hides the hero";
}
