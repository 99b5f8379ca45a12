#include "EnemyLevel.hpp"
#include "input_camera/Toucham.hpp"

namespace {
// Two men out of the hero's reach in one group, a girl alone in a second group.
EnemyLevelOptions TwoGroups() {
    EnemyLevelOptions o;
    o.groups = {{{"EnemyZombieeMale", {10, 0, 0}}, {"EnemyZombieeMale", {-10, 0, 0}}},
                {{"EnemyZombieeGirl", {0, 0, 10}}}};
    return o;
}

Toucham& OrbitCamera(EnemyLevel& l) { return *l.Find("MainCamera")->GetComponent<Toucham>(); }

struct Clock {
    float scale, step, guard;
    bool cameraTurns;
};
Clock Read(EnemyLevel& l) {
    return {Time::timeScale(), Time::fixedDeltaTime(), l.level.hero->MultiSlowValue, OrbitCamera(l).SlowMotion};
}
// The clock, the guard and the camera as a slowed kill sets them, or as normal play has them.
void ExpectClock(EnemyLevel& l, bool slowed) {
    const Clock c = Read(l);
    EXPECT_FLOAT_EQ(c.scale, slowed ? 0.2f : 1.0f);
    EXPECT_FLOAT_EQ(c.step, slowed ? 0.004f : 0.02f);
    EXPECT_FLOAT_EQ(c.guard, slowed ? 20.0f : 1.0f);
    EXPECT_EQ(c.cameraTurns, slowed);
}
void ExpectNormal(EnemyLevel& l) { ExpectClock(l, false); }
void ExpectSlowed(EnemyLevel& l) { ExpectClock(l, true); }

// Slowed for `game` more seconds of game time, which last `real` seconds of real time, then normal.
void ExpectSlowedFor(EnemyLevel& l, double game, double real) {
    const double real0 = Time::unscaledTime();
    l.GameSeconds(game - 0.05);
    ExpectSlowed(l);
    l.GameSeconds(0.1);
    ExpectNormal(l);
    EXPECT_NEAR(Time::unscaledTime() - real0, real, 0.3);
}
}  // namespace

TEST(EnemyDeath, AKillDrawingTwoSlowsTheGameForSixTenthsOfGameTimeWhileTheCameraTurns) {
    EnemyLevel l(TwoGroups());
    KillWithDraw(l.health(0, 0), 2);
    EXPECT_TRUE(l.enemy(0, 0).Dead);
    EXPECT_TRUE(l.enemy(0, 0).anim->IsInState("dead"));
    ExpectSlowed(l);
    // 0.6 s of game time at a fifth of the speed last 3 s of real time.
    ExpectSlowedFor(l, 0.6, 3.0);
}

TEST(EnemyDeath, AKillDrawingOneLeavesTheClockAlone) {
    EnemyLevel l(TwoGroups());
    KillWithDraw(l.health(0, 0), 1);
    l.Frames(5);
    ExpectNormal(l);
    EXPECT_FALSE(l.enemy(0, 0).SlowTime);
}

TEST(EnemyDeath, ASecondKillWhileSlowedFindsTheGuardTakenAndIsRemovedAfterFourAndAHalfSeconds) {
    EnemyLevel l(TwoGroups());
    const double t0 = Time::time();
    auto until = [&](double t) { l.GameSeconds(t0 + t - Time::time()); };
    auto present = [&](int i) { return l.Find(EnemyLevel::EnemyPath(0, i)) != nullptr; };
    KillWithDraw(l.health(0, 0), 2);
    until(0.3);
    KillWithDraw(l.health(0, 1), 2);
    ExpectSlowed(l);
    EXPECT_FALSE(l.enemy(0, 1).SlowTime);
    // The first kill's restore, 0.6 s after it.
    until(0.62);
    ExpectNormal(l);
    // The second body goes 4.5 s after its death, the first 5.1 s after its own.
    until(0.3 + 4.45);
    EXPECT_TRUE(present(1));
    until(0.3 + 4.55);
    EXPECT_FALSE(present(1));
    until(5.05);
    EXPECT_TRUE(present(0));
    until(5.15);
    EXPECT_FALSE(present(0));
    ExpectNormal(l);
}

TEST(EnemyDeath, TheFirstKillsRestoreEndsTheSecondKillsSlowedTimeEarly) {
    EnemyLevel l(TwoGroups());
    KillWithDraw(l.health(0, 0), 1);
    l.GameSeconds(0.3);
    KillWithDraw(l.health(0, 1), 2);
    ExpectSlowed(l);
    EXPECT_TRUE(l.enemy(0, 1).SlowTime);
    // Normal time after only 0.3 s of game time (1.5 s of real time) of the second's slowed time.
    ExpectSlowedFor(l, 0.3, 1.5);
    // The second's own restores change nothing visible.
    l.GameSeconds(3.0);
    ExpectNormal(l);
}

TEST(EnemyDeath, APauseDuringSlowedTimeHoldsTheSequenceAndTheFixedStepStaysSlowUntilItsRestore) {
    EnemyLevel l(TwoGroups());
    KillWithDraw(l.health(0, 0), 2);
    l.GameSeconds(0.2);
    Time::SetTimeScale(0);
    l.Frames(300);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.004f);
    EXPECT_FLOAT_EQ(l.level.hero->MultiSlowValue, 20.0f);
    EXPECT_TRUE(OrbitCamera(l).SlowMotion);
    // The panel's resume sets normal speed; the step stays slow until 0.6 s of game time.
    Time::SetTimeScale(1);
    l.GameSeconds(0.35);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.004f);
    l.GameSeconds(0.1);
    ExpectNormal(l);
}

TEST(EnemyDeath, ASecondDeathCallChangesNothing) {
    EnemyLevel l(TwoGroups());
    Enemy& e = l.enemy(0, 0);
    KillWithDraw(l.health(0, 0), 1);
    l.Frames(1);
    l.ClearSounds();
    const Vector3 push = e.moveDirectionPush;
    const Vector3 v = e.GetComponent<Rigidbody>()->velocity();
    Random::Seed(SeedDrawing(2));
    e.EnemyDead();
    l.Frames(1);
    EXPECT_TRUE(l.OneShots().empty());
    EXPECT_EQ(e.moveDirectionPush, push);
    // Friction only slows it; a second push would add 0.8 units a second.
    EXPECT_LE(e.GetComponent<Rigidbody>()->velocity().x, v.x + 1e-3f);
    ExpectNormal(l);
}

TEST(EnemyDeath, TheDeathPushesTheBodyAwayFromTheHeroAndCriesByTag) {
    struct Case {
        const char* prefab;
        const char* tag;
        const char* cry;  // "" for none
    };
    const Case cases[] = {
        {"EnemyBrute", "", "ZbruteDead"},
        {"EnemyZombieeMale", "", "ZmaleDead"},
        {"EnemyZombieePolice", "", "ZpoliceDead"},
        {"EnemyZombieeGirl", "", "ZgirlDead"},
        {"EnemyZombieeMale", "Untagged", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.prefab << " tagged " << c.tag);
        EnemyLevelOptions o;
        o.groups = {{{c.prefab, {10, 0, 0}, c.tag}}};
        EnemyLevel l(o);
        l.ClearSounds();
        KillWithDraw(l.health(0, 0), 1);
        l.Frames(1);
        const auto shots = l.OneShots();
        if (*c.cry) {
            ASSERT_EQ(shots.size(), 1u);
            EXPECT_EQ(shots[0], c.cry);
        } else {
            EXPECT_TRUE(shots.empty());
        }
        // Away from the hero, who stands at the origin.
        EXPECT_GT(l.enemy(0, 0).GetComponent<Rigidbody>()->velocity().x, 0.1f);
        EXPECT_GT(l.enemy(0, 0).moveDirectionPush.x, 9.0f);
        l.GameSeconds(5.2);
        EXPECT_EQ(l.Find(EnemyLevel::EnemyPath(0, 0)), nullptr);
    }
}

TEST(EnemyDeath, TheGroupGoesWithItsLastEnemyAndTheLastGroupsLastEnemyShowsTheMessage) {
    EnemyLevel l(TwoGroups());
    Text& text = *l.Find("Canvas/AlertText")->GetComponent<Text>();
    Image& image = *l.Find("Canvas/AlertImage")->GetComponent<Image>();
    KillWithDraw(l.health(0, 0), 1);
    l.GameSeconds(5.2);
    EXPECT_NE(l.Find("Enemies/Group0"), nullptr) << "one man is left in the group";
    KillWithDraw(l.health(0, 1), 1);
    l.GameSeconds(5.2);
    EXPECT_EQ(l.Find("Enemies/Group0"), nullptr);
    EXPECT_FALSE(text.enabled());
    EXPECT_FALSE(image.enabled());
    KillWithDraw(l.health(1, 0), 1);
    l.GameSeconds(5.2);
    EXPECT_EQ(l.Find("Enemies/Group1"), nullptr);
    EXPECT_EQ(l.Find("Enemies")->transform().childCount(), 0);
    EXPECT_TRUE(text.enabled());
    EXPECT_TRUE(image.enabled());
    EXPECT_EQ(text.text, "Find the Your Lover Place to release her...");
}

TEST(EnemyDeath, TwoEnemiesOfOneGroupRemovedInTheSameFrameStillTakeTheirGroupAndShowTheMessage) {
    EnemyLevelOptions o;
    o.groups = {{{"EnemyZombieeMale", {10, 0, 0}}, {"EnemyZombieePolice", {-10, 0, 0}}}};
    EnemyLevel l(o);
    KillWithDraw(l.health(0, 0), 1);
    KillWithDraw(l.health(0, 1), 1);
    l.GameSeconds(5.2);
    EXPECT_EQ(l.Find("Enemies/Group0"), nullptr);
    EXPECT_EQ(l.Find("Canvas/AlertText")->GetComponent<Text>()->text, "Find the Your Lover Place to release her...");
}

TEST(EnemyDeath, AnInactiveGroupStillCountsSoTheMessageWaits) {
    EnemyLevelOptions o = TwoGroups();
    o.groupActive = {true, false};
    EnemyLevel l(o);
    KillWithDraw(l.health(0, 0), 1);
    KillWithDraw(l.health(0, 1), 1);
    l.GameSeconds(5.2);
    EXPECT_EQ(l.Find("Enemies/Group0"), nullptr);
    EXPECT_FALSE(l.Find("Canvas/AlertText")->GetComponent<Text>()->enabled());
}
