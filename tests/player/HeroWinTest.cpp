/*
 * Checks the hero's walk to the girl after a win, his ground check while dead, and what his
 * start-up resets. Start-up clears the static dead and winning flags, so a test that needs one
 * sets it after building the level and clears it again at the end.
 */
#include "LevelFixture.hpp"

TEST(HeroWin, WalksToTheGirlAtThreeUnitsPerSecondThenFacesHerLevel) {
    LevelOptions o;
    o.girlAt = {6, 0, 0};
    LevelFixture level(o);
    GameObject& handWeapon = *level.hero->HandWepones;
    ASSERT_TRUE(handWeapon.activeSelf());
    Hero::winning = true;
    Input::SetAxis("Vertical", 1);  // the stick no longer counts

    level.Frames(50);  // one second
    EXPECT_NEAR(level.heroPosition().x, 3.0f, 0.05f);
    EXPECT_NEAR(level.heroPosition().z, 0, 0.01f);
    EXPECT_FALSE(handWeapon.activeSelf());
    EXPECT_TRUE(level.hero->anim->GetBool("MovetoKiss"));
    EXPECT_FALSE(level.hero->anim->GetBool("Kiss"));

    // He is 3 away and needs 1.8 more, about 30 steps; the other 20 leave time to turn to her.
    level.Frames(50);  // the walk stops on the first step that ends 1.2 or closer to her
    const float left = Distance(level.heroPosition(), Vector3(6, 0, 0));
    EXPECT_LE(left, 1.2f);
    // One step covers 3 x 0.02 = 0.06, so he stops between 1.14 and 1.2 from her, with a little
    // room for rounding.
    EXPECT_GT(left, 1.2f - 3 * LevelFixture::kStep - 1e-3f);
    EXPECT_TRUE(level.hero->anim->GetBool("Kiss"));
    EXPECT_NEAR(level.heroYaw(), 90, 0.5f);  // facing +x, toward her
    EXPECT_NEAR(level.hero->transform().eulerAngles().x, 0, 0.01f);
    Hero::winning = false;
}

TEST(HeroWin, IsgroundIsStillUpdatedWhileDead) {
    LevelFixture level;
    Hero::Dead = true;
    level.hero->transform().SetPosition({0, 6, 0});
    level.Frames(1);
    EXPECT_FALSE(level.hero->anim->GetBool("Isground"));
    Hero::Dead = false;
}

TEST(HeroStartUp, ClearsTheLevelFlagsAndSwitchesTheStartObjects) {
    // Set before the level exists, so only the start-up can have cleared them.
    Hero::Dead = Hero::winning = true;
    LevelOptions o;
    o.heroAt = {2, 0, 3};
    LevelFixture level(o);
    EXPECT_FALSE(Hero::Dead);
    EXPECT_FALSE(Hero::winning);
    EXPECT_EQ(Hero::mydeadpostion, Vector3(2, 0, 3));
    // The scene loads this one inactive and the blood active, so both must have been switched.
    EXPECT_TRUE(level.Find("SwordlessTarget").activeSelf());
    EXPECT_FALSE(level.Find("Blood").activeSelf());
    ASSERT_TRUE(level.hero->SwordVFX);
    EXPECT_EQ(level.hero->SwordVFX->gameObject().tag, "SwordVFX");
    EXPECT_EQ(&level.hero->cam->gameObject(), &level.Find("MainCamera"));
}
