/*
 * Starts jumps by calling Jump() directly and steps the level until the hero's jump status clears.
 * A jump ends on the first step that moves him once its counter is past a quarter second, or on
 * any step once it is past a full second. Each test builds its own level, but the dead and winning
 * flags are static and outlive it.
 */
#include "LevelFixture.hpp"

namespace {
// Steps until the jump is over and returns the hero's JumpTime on the step that ended it.
float JumpTimeWhenItEnds(LevelFixture& level) {
    float before = 0;
    // 200 steps are 4 s, so a jump that never ends fails the check below instead of hanging the
    // test.
    for (int i = 0; i < 200 && level.hero->Jumpstatus; ++i) {
        before = level.hero->JumpTime;
        level.Frames(1);
    }
    EXPECT_FALSE(level.hero->Jumpstatus);
    // The step that ended it added one step to the counter before testing it.
    return before + LevelFixture::kStep;
}
}  // namespace

TEST(HeroJump, RisesOffTheGroundAndSetsTheJumpParameters) {
    LevelFixture level;
    level.hero->Jump();
    EXPECT_TRUE(level.hero->Jumpstatus);
    EXPECT_TRUE(level.hero->anim->GetBool("jump"));
    EXPECT_FALSE(level.hero->anim->GetBool("Isground"));
    // No frame has run since Jump(), so the call itself must change the velocity.
    EXPECT_GT(level.heroVelocity().y, 4.0f);  // 28 of momentum on the hero's mass
    level.Frames(15);
    EXPECT_GT(level.heroPosition().y, 1.0f);
}

TEST(HeroJump, EndsOnTheFirstMovingStepAfterAQuarterSecondWithTheStickHeld) {
    LevelFixture level;
    Input::SetAxis("Vertical", 1);
    level.Frames(3);
    level.hero->Jump();
    const float ended = JumpTimeWhenItEnds(level);
    EXPECT_GT(ended, 0.25f);
    // Together the two bounds pin the exact step: past the limit now, not yet past it one step
    // earlier.
    EXPECT_LE(ended - LevelFixture::kStep, 0.25f);
    EXPECT_FALSE(level.hero->anim->GetBool("jump"));
    EXPECT_TRUE(level.hero->anim->GetBool("Isground"));
}

TEST(HeroJump, WithoutInputEndsOnTheFirstStepAfterOneSecond) {
    LevelFixture level;
    level.hero->Jump();
    const float ended = JumpTimeWhenItEnds(level);
    EXPECT_GT(ended, 1.0f);
    // Adding 0.02 repeatedly in floats can land on either side of 1, so the bounds accept
    // whichever step first exceeds it.
    EXPECT_LE(ended - LevelFixture::kStep, 1.0f);
}

TEST(HeroJump, HeldStickWhileInAComboStillEndsAfterOneSecond) {
    LevelFixture level;
    level.hero->Jump();
    level.hero->anim->Play("attack2Combo");  // he only turns, so no moving step ends the jump
    Input::SetAxis("Horizontal", 1);
    const float ended = JumpTimeWhenItEnds(level);
    // The lower bound alone rules out the quarter-second ending.
    EXPECT_GT(ended, 1.0f);
}

TEST(HeroJump, IsRefusedOnABlockAloneWhileDeadAndAfterTheWin) {
    struct Case {
        const char* what;
        Vector3 heroAt;
        bool dead, won;
    };
    // The block's centre is at 0.75 and it is 1.5 tall, so 1.5 stands him on its top.
    const Case cases[] = {
        {"on a block alone", {20, 1.5f, 0}, false, false},
        {"dead", {0, 0, 0}, true, false},
        {"won", {0, 0, 0}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LevelOptions o;
        o.heroAt = c.heroAt;
        LevelFixture level(o);
        level.Frames(10);  // settled where he stands
        // Set after the level is built, because the hero's start-up clears both flags.
        Hero::Dead = c.dead;
        Hero::winning = c.won;
        // Compared with its own earlier value, so any leftover motion from settling does not
        // matter.
        const float vy = level.heroVelocity().y;
        level.hero->Jump();
        EXPECT_FALSE(level.hero->Jumpstatus);
        EXPECT_NEAR(level.heroVelocity().y, vy, 1e-4f);
        EXPECT_FALSE(level.hero->anim->GetBool("jump"));
    }
    // Static flags would carry over into the next test.
    Hero::Dead = Hero::winning = false;
}

TEST(HeroJump, WithAnEnemyCloseShowsTheRefusalForThreeSecondsAndStays) {
    LevelFixture level;
    // The scene loads the label and its image disabled, so finding them enabled means the refusal
    // showed them.
    Text& text = *level.Find("Canvas/AlertText").GetComponent<Text>();
    Image& image = *level.Find("Canvas/AlertImage").GetComponent<Image>();
    level.hero->Alert = true;
    level.hero->Jump();
    EXPECT_FALSE(level.hero->Jumpstatus);
    EXPECT_EQ(text.text, "you can't jump now ,Kill your Enemy...!!!");
    EXPECT_TRUE(text.enabled());
    EXPECT_TRUE(image.enabled());
    level.Frames(145);  // 2.9 s
    EXPECT_TRUE(text.enabled());
    EXPECT_LT(level.heroPosition().y, 0.05f);
    level.Frames(10);  // past 3 s
    EXPECT_FALSE(text.enabled());
    EXPECT_FALSE(image.enabled());
}
