/*
 * Moves a kinematic enemy through trigger zones in a running level and checks the one static count
 * that the zones' Layertriscript components share. Zone and Walker build the JSON objects that
 * LevelOptions adds to the level. The count outlives a level, so the first test checks that it is
 * zero both before its level starts and after it ends.
 */
#include "LevelFixture.hpp"

namespace {
nlohmann::json Zone(const char* name, float x) {
    return {{"name", name}, {"layer", "Trigger"}, {"position", {x, 1, 40}},
            {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {4, 2, 4}}},
                            {{"type", "Layertriscript"}}}}};
}

// A kinematic stand-in for an enemy that a test carries around.
nlohmann::json Walker(float x) {
    return {{"name", "Zombie"}, {"tag", "EnemyZombieeMale"}, {"layer", "Enemy"}, {"position", {x, 1, 40}},
            {"components", {{{"type", "Rigidbody"}, {"isKinematic", true}},
                            {{"type", "SphereCollider"}, {"radius", 0.25}}}}};
}
}  // namespace

TEST(WalkZones, ShareOneCountOfEveryColliderInsideThemOverlapsCountingTwice) {
    ASSERT_TRUE(Layertriscript::isEmpty());
    {
        LevelOptions o;
        o.walkZone = false;
        o.extraObjects = {Zone("ZoneA", 0), Zone("ZoneB", 2), Walker(-10)};
        LevelFixture level(o);
        Transform& walker = level.Find("Zombie").transform();
        // ZoneA spans x -2 to 2 and ZoneB 0 to 4, so the walker touches only A at -1, both at 1
        // and only B at 3. The last stop leaves two overlaps open for the level's end to clear.
        const std::pair<float, int> stops[] = {{-10, 0}, {-1, 1}, {1, 2}, {3, 1}, {10, 0}, {1, 2}};
        for (auto [x, expected] : stops) {
            SCOPED_TRACE(x);
            walker.SetPosition({x, 1, 40});
            level.Frames(1);
            EXPECT_EQ(Layertriscript::count, expected);
            EXPECT_EQ(Layertriscript::isEmpty(), expected == 0);
        }
    }
    // The level's end lets every zone see what it held leave.
    EXPECT_TRUE(Layertriscript::isEmpty());
}

TEST(WalkZones, AnEnemyInAZoneLetsTheHeroWalkOutsideEveryZone) {
    LevelOptions o;
    o.walkZone = false;
    o.extraObjects = {Zone("FarZone", 0), Walker(0)};
    LevelFixture level(o);
    level.Frames(1);
    ASSERT_FALSE(Layertriscript::isEmpty());
    Input::SetAxis("Horizontal", 1);
    level.Frames(25);
    EXPECT_GT(level.heroPosition().x, 4.0f);
}
