/*
 * Checks the hit points an enemy starts with and what sword blows and area damage do to them. The
 * tests build an EnemyLevel, strike through EnemyHealth, then read the Enemy flags, the animator,
 * the blood particles or the rigidbody. Flags are read straight after a blow, while animator state
 * and body velocity are read after one more frame.
 */
#include "EnemyLevel.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace {
const char* const kKinds[] = {"EnemyBrute", "EnemyZombieeGirl", "EnemyZombieeMale", "EnemyZombieePolice"};

// One enemy of each kind, far from the hero, in a scene of the given name.
EnemyLevelOptions OneOfEach(const std::string& scene) {
    EnemyLevelOptions o;
    o.sceneName = scene;
    o.groups.emplace_back();
    // The index in kKinds is also the index passed to health(0, i), so the row columns below must
    // keep that order. The enemies stand at x 10, 13, 16 and 19.
    for (int i = 0; i < 4; ++i) o.groups[0].push_back({kKinds[i], {10.0f + 3 * i, 0, 10}});
    return o;
}

// The scene name stays "Level", which has no entry of its own, so this man starts with 100 points
// unless a test renames the scene.
EnemyLevelOptions OneMan() {
    EnemyLevelOptions o;
    o.groups = {{{"EnemyZombieeMale", {10, 0, 10}}}};
    return o;
}
}  // namespace

TEST(EnemyHealth, StartingHitPointsFollowTheLevelAndTheKind) {
    struct Row {
        const char* scene;
        float brute, girl, male, police;
    };
    const Row rows[] = {
        {"Level1", 70, 60, 60, 60},   {"Level4", 70, 60, 60, 60},    {"Level5", 80, 70, 60, 60},
        {"Level6", 80, 70, 60, 60},   {"Level8", 90, 80, 70, 70},    {"Level9", 100, 100, 90, 90},
        {"Level10", 110, 100, 100, 100}, {"levelScenes", 100, 100, 100, 100}, {"level1", 100, 100, 100, 100},
        {"Level11", 100, 100, 100, 100},
    };
    // The lookup is case-sensitive: "Level1" gives a man 60, but "level1" falls back to 100, as
    // the unlisted "Level11" does.
    for (const Row& r : rows) {
        SCOPED_TRACE(r.scene);
        EnemyLevel l(OneOfEach(r.scene));
        EXPECT_FLOAT_EQ(l.health(0, 0).Hitpoint, r.brute);
        EXPECT_FLOAT_EQ(l.health(0, 1).Hitpoint, r.girl);
        EXPECT_FLOAT_EQ(l.health(0, 2).Hitpoint, r.male);
        EXPECT_FLOAT_EQ(l.health(0, 3).Hitpoint, r.police);
    }
}

TEST(EnemyHealth, SwordBlowsWoundAndTheBlowReachingZeroKillsWithNothingBelowZero) {
    struct Case {
        std::vector<float> blows;
        float left;
        bool dead;
    };
    // A man on Level1 starts with 60.
    const Case cases[] = {
        {{25}, 35, false},
        {{25, 35}, 0, true},
        {{35, 35}, 0, true},
        {{35, 35, 25}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.blows.size() << " blows, first " << c.blows[0]);
        EnemyLevelOptions o = OneMan();
        o.sceneName = "Level1";
        EnemyLevel l(o);
        // Blows of 35 and 35 on 60 points would give -10, so the expected 0 shows the clamp. The
        // last row adds a blow after death, which must change nothing.
        for (float b : c.blows) l.health(0, 0).TakeDamagebyPlayer(b);
        EXPECT_FLOAT_EQ(l.health(0, 0).Hitpoint, c.left);
        EXPECT_TRUE(l.enemy(0, 0).Gut);
        EXPECT_EQ(l.enemy(0, 0).Dead, c.dead);
        l.Frames(1);
        EXPECT_EQ(l.enemy(0, 0).anim->IsInState("dead"), c.dead);
    }
}

TEST(EnemyHealth, ADeadEnemyTakesNoMoreDamageFromSwordOrArea) {
    EnemyLevel l(OneMan());
    EnemyHealth& h = l.health(0, 0);
    ParticleSystem& blood = *h.BloodEffectVFX;
    h.TakeDamagebyPlayer(100);
    // Thirty frames are 0.6 s, enough for the killing blow's blood to end. Without that, the final
    // check could not tell old blood from new.
    l.Frames(30);
    ASSERT_FALSE(blood.isPlaying());
    h.TakeDamagebyPlayer(35);
    h.TakeDamageRA(5);
    EXPECT_FLOAT_EQ(h.Hitpoint, 0);
    EXPECT_FALSE(l.enemy(0, 0).RArea) << "area damage on a corpse marks nothing";
    EXPECT_FALSE(blood.isPlaying());
}

TEST(EnemyHealth, AreaDamageBleedsOnEveryStepAndKillsWithoutThePush) {
    EnemyLevel l(OneMan());
    EnemyHealth& h = l.health(0, 0);
    ParticleSystem& blood = *h.BloodEffectVFX;
    Rigidbody& body = *l.enemy(0, 0).GetComponent<Rigidbody>();
    for (int step = 0; step < 19; ++step) {
        // Stopping the blood first means that playing afterwards can only come from this call.
        // Nineteen steps of 5 take 100 down to 5, and the twentieth kills.
        blood.Stop();
        h.TakeDamageRA(5);
        EXPECT_TRUE(blood.isPlaying());
        l.Frames(1);
    }
    EXPECT_TRUE(l.enemy(0, 0).RArea);
    EXPECT_FLOAT_EQ(h.Hitpoint, 5);
    EXPECT_FALSE(l.enemy(0, 0).Gut) << "only the sword wounds";
    h.TakeDamageRA(5);
    EXPECT_TRUE(l.enemy(0, 0).Dead);
    l.Frames(1);
    const Vector3 v = body.velocity();
    EXPECT_NEAR(v.x, 0, 1e-3);
    EXPECT_NEAR(v.z, 0, 1e-3);
}
