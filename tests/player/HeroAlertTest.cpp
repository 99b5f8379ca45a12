/*
 * Covers the hero's alert stance: how he enters it, how he leaves it, and how nearby enemies keep
 * it going. The first two tests call the hero's methods directly and read the result at once,
 * while the last moves enemies in and out of range and lets the level's frames do the work. In
 * each, the Alert flag, the animator's "alert" value and the sword's scale must change together.
 */
#include "../enemies/EnemyLevel.hpp"
#include "LevelFixture.hpp"

namespace {
// Both scales are absolute values, not factors applied to the sword's current size. They differ
// most in y, 1.55 against 1.0.
const Vector3 kAlertScale{1.55f, 1.55f, 1.55f};
const Vector3 kCalmScale{1.5f, 1.0f, 1.5f};

void ExpectScale(const Transform& sword, const Vector3& s) {
    EXPECT_NEAR(sword.localScale().x, s.x, 1e-6f);
    EXPECT_NEAR(sword.localScale().y, s.y, 1e-6f);
    EXPECT_NEAR(sword.localScale().z, s.z, 1e-6f);
}
}  // namespace

TEST(HeroAlert, AnIdleHeroFacesTheEnemyLevelWhileASteeredOneKeepsHisHeadingBothWithTheBigSword) {
    struct Case {
        const char* what;
        Vector2 input;
        float yaw;  // expected afterwards
    };
    for (const Case c : {Case{"idle", {0, 0}, 45}, Case{"steered", {0.5f, 0}, 0}}) {
        SCOPED_TRACE(c.what);
        LevelOptions o;
        // The foe stands at equal x and z offsets, which gives a yaw of 45 degrees. Its height of
        // 3 must be ignored, or the hero would tilt.
        o.extraObjects.push_back({{"name", "Foe"}, {"position", {4, 3, 4}}});
        LevelFixture level(o);
        Hero& hero = *level.hero;
        ASSERT_NEAR(level.heroYaw(), 0, 1e-3f);
        hero.input = c.input;
        hero.TriggerAlert(level.Find("Foe").transform());
        EXPECT_TRUE(hero.Alert);
        EXPECT_TRUE(hero.anim->GetBool("alert"));
        ExpectScale(*hero.Sword, kAlertScale);
        EXPECT_NEAR(level.heroYaw(), c.yaw, 1e-3f);
        EXPECT_NEAR(hero.transform().eulerAngles().x, 0, 1e-3f) << "no pitch toward the higher enemy";
    }
}

TEST(HeroAlert, LeavingTheStanceGivesTheSwordItsFlatScaleWhateverItWas) {
    LevelFixture level;
    Hero& hero = *level.hero;
    // An odd starting scale proves that leaving sets the scale outright: a ratio applied to 2, 3,
    // 4 would not give 1.5, 1, 1.5.
    hero.Sword->SetLocalScale({2, 3, 4});
    hero.Alert = true;
    hero.anim->SetBool("alert", true);
    hero.ExitAlert();
    EXPECT_FALSE(hero.Alert);
    EXPECT_FALSE(hero.anim->GetBool("alert"));
    ExpectScale(*hero.Sword, kCalmScale);
}

TEST(HeroAlert, TheStanceHoldsWhileAnyEnemyIsNearAndEndsWhenTheLastLeaves) {
    EnemyLevelOptions o;
    o.groups = {{{"EnemyZombieeMale", {3, 0, 0}}, {"EnemyZombieePolice", {-3, 0, 0}}}};
    EnemyLevel l(o);
    Hero& hero = *l.level.hero;
    l.Frames(5);
    ASSERT_TRUE(hero.Alert);
    EXPECT_TRUE(hero.anim->GetBool("alert"));
    ExpectScale(*hero.Sword, kAlertScale);

    // One leaves: its exit ends the stance, the one still inside brings it straight back.
    l.Object(0, 0).transform().SetPosition({30, 0, 0});
    // The exit clears the stance and the remaining enemy must set it again, so the check comes
    // after both have had time to act. An enemy along negative x lies at a yaw of 270.
    l.Frames(2);
    EXPECT_TRUE(hero.Alert);
    ExpectScale(*hero.Sword, kAlertScale);
    EXPECT_NEAR(l.level.heroYaw(), 270, 1.0f) << "the idle hero faces the policeman on his left";

    // With nobody left inside to renew the stance, this exit is final.
    l.Object(0, 1).transform().SetPosition({-30, 0, 0});
    l.Frames(2);
    EXPECT_FALSE(hero.Alert);
    EXPECT_FALSE(hero.anim->GetBool("alert"));
    ExpectScale(*hero.Sword, kCalmScale);
}
