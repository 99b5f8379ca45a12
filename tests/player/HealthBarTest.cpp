/*
 * Checks what a blow or a heal does to the hero's hit points, the bar's fill, the hit reaction,
 * the block and the blood overlay. Most checks call the health bar directly and read the result
 * without running a frame, so queued animator triggers are still there to be read. The stored
 * block is a static flag shared with the enemy attack code, so the fixture clears it before each
 * level settles.
 */
#include <string>
#include <vector>

#include "LevelFixture.hpp"
#include "enemies/EnemyAttack.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/ui/RectTransform.hpp"
#include "player/HealthBar.hpp"

namespace {
// The hero's health bar in the small test level, with no stored block.
struct HealthLevel : LevelFixture {
    // The order matters: the block is cleared first, the level settles for five frames, and the
    // audio log is emptied last, so OneShots reports only what a test itself causes.
    explicit HealthLevel(const LevelOptions& o = {}) : LevelFixture(o) {
        EnemyAttack::PlayerBlock = false;
        Frames(5);
        engine.GetSubsystem<AudioSystem>()->ClearEvents();
    }
    HealthBar& bar() { return *hero->GetComponent<HealthBar>(); }
    float fill() { return Find("Canvas/HealthFill").GetComponent<RectTransform>()->localScale().x; }
    // Clip names come back in the order in which they were logged, and other audio actions such as
    // stops are left out.
    std::vector<std::string> OneShots() {
        std::vector<std::string> out;
        for (const AudioEvent& e : engine.GetSubsystem<AudioSystem>()->events())
            if (e.action == "oneshot") out.push_back(e.clip);
        return out;
    }
};
}  // namespace

TEST(HealthBar, AStoredBlockSwallowsOneBlowOfAnySizeAndTheNextBlowHurts) {
    // At 60 hit points a blow of 500 would kill and one of 5 would not, so the pair shows that the
    // block ignores the size of the blow.
    for (float blow : {5.0f, 500.0f}) {
        SCOPED_TRACE(blow);
        HealthLevel level;
        level.bar().Hitpoint = 60;
        // Writing Hitpoint does not redraw the bar, so it is brought to 0.6 here for the fill
        // check after the blocked blow.
        level.bar().UpdateHelthBar();
        level.hero->anim->ResetTrigger("Gut");
        EnemyAttack::PlayerBlock = true;

        level.bar().TakeDamageByEnemy(blow);
        EXPECT_FLOAT_EQ(level.bar().Hitpoint, 60);
        EXPECT_FLOAT_EQ(level.fill(), 0.6f);
        EXPECT_FALSE(level.hero->anim->GetBool("Gut"));
        EXPECT_FALSE(level.hero->anim->GetBool("death"));
        EXPECT_FALSE(EnemyAttack::PlayerBlock);
        EXPECT_EQ(level.OneShots(), std::vector<std::string>{"BlockSound"});

        // The first blow spent the block, so this one lands: 60 - 5 = 55. The sound list must
        // still hold just the one block sound.
        level.bar().TakeDamageByEnemy(5);
        EXPECT_FLOAT_EQ(level.bar().Hitpoint, 55);
        EXPECT_FLOAT_EQ(level.fill(), 0.55f);
        EXPECT_EQ(level.OneShots(), std::vector<std::string>{"BlockSound"}) << "a body hit itself plays nothing here";
    }
}

TEST(HealthBar, ABlowQueuesTheHitReactionOnlyOutsideTheAttacksTheBlockAndTheReactionItself) {
    struct Case {
        const char* state;
        bool reacts;
    };
    // Block is listed although the stored block is off: in that state the blow still costs its 2
    // points, and only the reaction is held back. Nine blows of 2 leave the hero at 82, far from
    // death.
    const Case cases[] = {
        {"Idle", true},   {"Run", true},      {"Alert", true},         {"attack1", false},
        {"attack2center", false}, {"360high", false}, {"attack1Combo", false}, {"Block", false},
        {"Gut", false},
    };
    HealthLevel level;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        level.hero->anim->Play(c.state);
        ASSERT_EQ(level.hero->anim->currentStateName(), c.state);
        // Start from the opposite, so a reaction left queued from before must be withdrawn.
        if (c.reacts) level.hero->anim->ResetTrigger("Gut");
        else level.hero->anim->SetTrigger("Gut");
        const float before = level.bar().Hitpoint;
        level.bar().TakeDamageByEnemy(2);
        EXPECT_FLOAT_EQ(level.bar().Hitpoint, before - 2);
        EXPECT_EQ(level.hero->anim->GetBool("Gut"), c.reacts);
    }
}

TEST(HealthBar, HealingIsCappedAtOneHundredAndTheBarFollowsTheHitPoints) {
    struct Case {
        float from, heal, to;
    };
    HealthLevel level;
    EXPECT_FLOAT_EQ(level.fill(), 1.0f);
    // Two cases pass the cap, 90 + 30 = 120 and 100 + 30 = 130, and both must end at 100. The
    // others end at or below it by plain addition.
    for (const Case c : {Case{90, 30, 100}, Case{100, 30, 100}, Case{40, 30, 70}, Case{0, 100, 100}, Case{30, 20, 50}}) {
        SCOPED_TRACE(c.from);
        level.bar().Hitpoint = c.from;
        level.bar().AddHealth(c.heal);
        EXPECT_FLOAT_EQ(level.bar().Hitpoint, c.to);
        EXPECT_FLOAT_EQ(level.fill(), c.to / 100);
    }
    // The cap is the number 100, not the bar's maximum.
    level.bar().maxHitpoint = 50;
    // 40 + 30 = 70 goes past the maximum of 50 but stays below 100, so it stands. The fill is
    // divided by the maximum and is not clamped, which gives 1.4.
    level.bar().Hitpoint = 40;
    level.bar().AddHealth(30);
    EXPECT_FLOAT_EQ(level.bar().Hitpoint, 70);
    EXPECT_FLOAT_EQ(level.fill(), 70.0f / 50);
}

TEST(HealthBar, ANonLethalBlowNeitherPushesNorKills) {
    HealthLevel level;
    // A push direction along z is set while the body is at rest, so a push applied by mistake
    // would show in the velocity after one frame.
    level.bar().moveDirectionPush = {0, 0, -1};
    level.hero->Rbody->SetVelocity({0, 0, 0});
    level.bar().TakeDamageByEnemy(99.5f);
    level.Frames(1);
    EXPECT_FLOAT_EQ(level.bar().Hitpoint, 0.5f);
    EXPECT_NEAR(level.heroVelocity().z, 0, 0.05f);
    EXPECT_FALSE(Hero::Dead);
    EXPECT_FALSE(level.hero->anim->GetBool("death"));
}

TEST(HealthBar, ABlowThatHurtsFlashesTheBloodOverlayForAMomentAndABlockedOneDoesNot) {
    HealthLevel level;
    GameObject& blood = *level.bar().FPSBlood;
    ASSERT_FALSE(blood.activeSelf());

    EnemyAttack::PlayerBlock = true;
    level.bar().TakeDamageByEnemy(10);
    EXPECT_FALSE(blood.activeSelf()) << "a blocked blow";

    // The blocked blow used up the flag, so the same blow now gets through without any reset.
    level.bar().TakeDamageByEnemy(10);
    EXPECT_TRUE(blood.activeSelf()) << "at the blow";
    // No frame ran between the blow and the check above. The overlay must outlast these 12 frames
    // and be gone by the 21st.
    level.Frames(12);  // 0.2 s
    EXPECT_TRUE(blood.activeSelf()) << "0.2 s later";
    level.Frames(9);   // 0.35 s
    EXPECT_FALSE(blood.activeSelf()) << "0.35 s later";
}
