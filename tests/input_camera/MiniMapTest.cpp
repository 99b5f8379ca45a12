// The mini-map of the real first level: its marks stay within reach of the hero at the height
// of their kind, and only the map's camera draws them.
#include "input_camera/MapScript.hpp"
#include "level/Level1Fixture.hpp"
#include "platform/core/Layers.hpp"

namespace {
struct Mark {
    const char* path;
    float height;  // of its kind, the height it shows at near and far
};
// The girl, the pickup, every enemy of the first and the last wave.
const Mark kMarks[] = {
    {"GirlCage/Girl/GirlTarget", MapScript::kGirlHeight},
    {"Hazards/HealthPickup/Health", MapScript::kHealthHeight},
    {"Enemies/Group1/Male1/EnemyTarget", MapScript::kEnemyHeight},
    {"Enemies/Group1/Male2/EnemyTarget", MapScript::kEnemyHeight},
    {"Enemies/Group4/Brute1/EnemyTarget", MapScript::kEnemyHeight},
    {"Enemies/Group4/Male4/EnemyTarget", MapScript::kEnemyHeight},
};

float Flat(const Vector3& v) { return glm::length(Vector2(v.x, v.z)); }
}  // namespace

using MiniMap = Level1Test;

TEST_F(MiniMap, EveryMarkStaysWithinReachOfTheHeroOnTheLineToWhatItMarksAtItsKindsHeight) {
    Obj("Enemies/Group4").SetActive(true);  // the brute's wave, far beyond the rim from the start
    for (Vector3 heroAt : {Vector3{0, 0, -3}, Vector3{0, 0, 40}}) {
        SCOPED_TRACE(heroAt.z);
        hero->transform().SetPosition(heroAt);
        Frames(3);
        const Vector3 h = hero->transform().position();
        for (const Mark& m : kMarks) {
            SCOPED_TRACE(m.path);
            const Vector3 mark = Obj(m.path).transform().position();
            const Vector3 marked = Obj(m.path).transform().parent()->position();
            EXPECT_LE(Flat(mark - h), MapScript::kRimRadius + 1e-3f);
            EXPECT_NEAR(mark.y, m.height, 1e-3f);
            // Drawn in along the line to its object, or on it when close enough.
            const Vector3 toMark = mark - h, toMarked = marked - h;
            EXPECT_NEAR(toMark.x * toMarked.z - toMark.z * toMarked.x, 0, 1e-2f);
            EXPECT_GE(toMark.x * toMarked.x + toMark.z * toMarked.z, 0);
            if (Flat(toMarked) < MapScript::kRimRadius - 1) {
                EXPECT_NEAR(Flat(toMark), Flat(toMarked), 1e-3f);
            }
        }
    }
    // From the start the brute stood beyond the rim; by the ruins the girl is near.
    const Vector3 girl = Obj("GirlCage/Girl").transform().position();
    EXPECT_NEAR(Obj("GirlCage/Girl/GirlTarget").transform().position().x, girl.x, 1e-3f);
    EXPECT_NEAR(Obj("GirlCage/Girl/GirlTarget").transform().position().z, girl.z, 1e-3f);
}

TEST_F(MiniMap, OnlyTheMapCameraDrawsTheMarksAndTheMapFollowsTheHero) {
    const int minimap = LayerFromName("Minimap");
    const Camera* map = Obj("MiniMap/MiniMapCamera").GetComponent<Camera>();
    ASSERT_TRUE(map->enabled());
    EXPECT_TRUE(map->orthographic);
    // The map covers the rim on either side of the hero, at least up and down.
    EXPECT_GE(map->orthographicSize, MapScript::kRimRadius);
    for (const char* mark : {"GirlCage/Girl/GirlTarget", "Hazards/HealthPickup/Health", "Enemies/Group1/Male1/EnemyTarget",
                             "MiniMap/HeroMark", "MapGround/Boardwalk"})
        EXPECT_EQ(Obj(mark).layer, minimap) << mark;
    for (const char* view : {"MainCamera", "GirlCage/GirlCamera", "GirlCage/WinCamera"})
        EXPECT_FALSE(Obj(view).GetComponent<Camera>()->cullingMask.Contains(minimap)) << view;
    EXPECT_EQ(map->cullingMask, LayerMask::Of(minimap));

    // Looking straight down from above every mark, wherever the hero goes.
    const Transform& cam = map->transform();
    hero->transform().SetPosition({-4, 0, 8});
    Frames(2);
    const Vector3 h = hero->transform().position();
    EXPECT_NEAR(cam.position().x, h.x, 1e-3f);
    EXPECT_NEAR(cam.position().z, h.z, 1e-3f);
    EXPECT_GT(cam.position().y - map->nearClipPlane, MapScript::kGirlHeight);
    EXPECT_LT(cam.position().y - map->farClipPlane, Obj("MapGround/Boardwalk").transform().position().y);
    EXPECT_NEAR(cam.forward().y, -1, 1e-5f);
}
