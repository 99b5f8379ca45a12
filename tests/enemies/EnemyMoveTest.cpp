/*
 * Checks how an enemy chooses between chasing and attacking, and how the hero's alert volume
 * drives that choice. The EnemyMove tests use DirectLevel, which switches the volume off, and call
 * move or PlayerExit by hand, so triggers can be read before a frame lets the animator use them.
 * The PlayerAlertVolume tests leave it on, put enemies inside by setting their position and run
 * frames so that physics reports the entry.
 */
#include "EnemyLevel.hpp"
#include "enemies/PlayerAlert.hpp"

namespace {
const char* const kTriggers[] = {"Run", "idle", "attack1", "attack2", "attack3"};

void ResetTriggers(Animator& a) {
    for (const char* t : kTriggers) a.ResetTrigger(t);
}
// Each bool adds 0 or 1, so a result of 1 means exactly one attack is pending.
int AttacksSet(const Animator& a) {
    return a.GetBool("attack1") + a.GetBool("attack2") + a.GetBool("attack3");
}

// One man far from the hero, with the hero's alert volume switched off so that only the test
// drives the enemy; the hero stands exactly at the origin's height `y`.
struct DirectLevel {
    DirectLevel() : l(Options()) {
        // With the volume on, it could call move or reset triggers during a frame and spoil the
        // counts.
        l.level.Find("Player/AlertVolume").GetComponent<PlayerAlert>()->SetEnabled(false);
        l.Frames(5);
    }
    static EnemyLevelOptions Options() {
        EnemyLevelOptions o;
        o.groups = {{{"EnemyZombieeMale", {0, 0, 20}}}};
        return o;
    }
    // Puts the hero at (0, y, 0) and the enemy `d` ahead of him on +Z, both exactly.
    void Place(float d) {
        // The hero's own height is used for both, so the distance between them is exactly d with
        // no vertical part.
        const float y = l.level.hero->transform().position().y;
        l.level.hero->transform().SetPosition({0, y, 0});
        l.enemy(0, 0).transform().SetPosition({0, y, d});
    }
    EnemyLevel l;
};

// A level whose man walks into the hero's alert volume when moved there.
EnemyLevelOptions ManFarAway() {
    EnemyLevelOptions o;
    o.groups = {{{"EnemyZombieeMale", {0, 0, 20}}, {"EnemyZombieePolice", {0, 0, -20}}}};
    return o;
}
}  // namespace

TEST(EnemyMove, TheAttackRangeIsTwoPointSixInclusiveAndADamagingAreaStopsAttacksAndTheRun) {
    struct Case {
        float distance;
        bool rarea;
        bool run;      // "Run" set after the move
        int attacks;   // attack triggers set
        bool closes;   // moved toward the hero
    };
    // The first two rows bracket the limit: 2.6 attacks in place, 2.6001 runs. In a damaging area
    // the enemy at 5.0 still closes in, but without the run trigger, and at 2.6 it does neither.
    const Case cases[] = {
        {2.6f, false, false, 1, false},
        {2.6001f, false, true, 0, true},
        {2.6f, true, false, 0, false},
        {5.0f, true, false, 0, true},
        {1.0f, false, false, 1, false},
    };
    DirectLevel d;
    Enemy& e = d.l.enemy(0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.distance << (c.rarea ? " in an area" : ""));
        d.Place(c.distance);
        // The same enemy serves every row, so triggers left by the row before must go first.
        ResetTriggers(*e.anim);
        e.anim->SetTrigger("Run");  // an attack or an area must take the run back
        e.RArea = c.rarea;
        e.move();
        EXPECT_EQ(e.anim->GetBool("Run"), c.run);
        EXPECT_EQ(AttacksSet(*e.anim), c.attacks);
        const float now = Distance(e.transform().position(), d.l.level.hero->transform().position());
        // No frame runs between placing and measuring, so the gap shrinks by one step of speed
        // times the current delta time.
        if (c.closes) EXPECT_NEAR(now, c.distance - e.speed * Time::deltaTime(), 1e-4);
        else EXPECT_FLOAT_EQ(now, c.distance);
    }
}

TEST(EnemyMove, AChasingEnemyTurnsOnlyAboutTheVerticalToFaceTheHeroAndNeverPassesHim) {
    DirectLevel d;
    Enemy& e = d.l.enemy(0, 0);
    const float y = d.l.level.hero->transform().position().y;
    // The offset to the hero is 6 and 8 on the ground, length 10, which gives the forward (-0.6,
    // 0, -0.8) expected below. The extra 0.5 of height must not tilt the enemy.
    e.transform().SetPosition({6, y + 0.5f, 8});
    e.speed = 3;
    e.move();
    const Vector3 f = e.transform().forward();
    EXPECT_NEAR(f.y, 0, 1e-4);
    EXPECT_NEAR(f.x, -0.6f, 1e-3);
    EXPECT_NEAR(f.z, -0.8f, 1e-3);
    // A huge speed stops on the hero, not beyond him.
    e.transform().SetPosition({0, y, 2.7f});
    // At 2.7 the enemy is just outside attack range, so it chases. With this speed even a 0.02 s
    // step would cover 200, far beyond the gap.
    e.speed = 1e4f;
    e.move();
    EXPECT_NEAR(Distance(e.transform().position(), d.l.level.hero->transform().position()), 0, 1e-4);
}

TEST(EnemyMove, EveryAttackIsDrawnOneAtATimeAndTheWoundIsMirroredOutsideAreas) {
    DirectLevel d;
    Enemy& e = d.l.enemy(0, 0);
    d.Place(2);
    bool seen[3] = {false, false, false};
    // No frames run here, so the animator uses up no trigger: a move that failed to clear the
    // previous attack would soon make the count 2. If the three draws are equally likely, missing
    // one of them in 60 tries is practically impossible.
    for (int i = 0; i < 60; ++i) {
        e.move();
        ASSERT_EQ(AttacksSet(*e.anim), 1);
        for (int k = 0; k < 3; ++k) seen[k] |= e.anim->GetBool("attack" + std::to_string(k + 1));
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    e.Gut = true;
    // Gut stays true for both moves, so only RArea decides whether the animator gets it.
    e.RArea = true;
    e.move();
    EXPECT_FALSE(e.anim->GetBool("Gut"));
    e.RArea = false;
    e.move();
    EXPECT_TRUE(e.anim->GetBool("Gut"));
}

TEST(EnemyMove, LeavingTheAlertVolumeSendsTheEnemyBackToIdle) {
    DirectLevel d;
    Enemy& e = d.l.enemy(0, 0);
    e.anim->SetTrigger("Run");
    e.PlayerExit();
    EXPECT_FALSE(e.anim->GetBool("Run"));
    EXPECT_TRUE(e.anim->GetBool("idle"));
}

TEST(PlayerAlertVolume, AnEnemyInsideChasesAndStrikesAndKeepsTheHeroAlert) {
    EnemyLevel l(ManFarAway());
    Enemy& e = l.enemy(0, 0);
    l.ClearSounds();
    // Inside the volume but beyond 2.6, so the enemy has to chase before it can strike.
    e.transform().SetPosition({0, 0, 3.9f});
    l.Frames(2);
    EXPECT_TRUE(l.level.hero->Alert);
    // Comparing the whole list also proves that the cry is not repeated on the second frame.
    EXPECT_EQ(l.OneShots(), std::vector<std::string>{"ZmaleAlert"});
    l.Frames(150);
    const float d = Distance(e.transform().position(), l.level.hero->transform().position());
    // The 150 frames are 3 s. The limit is a little above 2.6 because the enemy stops wherever a
    // step first brings it into range.
    EXPECT_LE(d, 2.7f);
    EXPECT_TRUE(e.anim->currentStateName().rfind("attack", 0) == 0 || e.anim->IsInState("Idle"))
        << e.anim->currentStateName();
    EXPECT_TRUE(l.level.hero->Alert);
}

TEST(PlayerAlertVolume, WhileTheHeroIsDeadAnEnemyCriesOnEntryButIsSentBackToIdle) {
    EnemyLevel l(ManFarAway());
    Enemy& e = l.enemy(0, 0);
    // Dead is static and outlives the level, so the last line of this test clears it for the tests
    // that follow.
    Hero::Dead = true;
    l.ClearSounds();
    e.transform().SetPosition({0, 0, 3.5f});
    l.Frames(3);
    EXPECT_EQ(l.OneShots(), std::vector<std::string>{"ZmaleAlert"});
    EXPECT_FALSE(e.anim->GetBool("Run"));
    EXPECT_EQ(AttacksSet(*e.anim), 0);
    EXPECT_NEAR(e.transform().position().z, 3.5f, 0.05f) << "no chase";
    // An attack set by hand must be gone one frame later, which shows that the volume sends the
    // enemy to idle while it stays inside and not just on entry.
    e.anim->SetTrigger("attack2");
    l.Frames(1);
    EXPECT_FALSE(e.anim->GetBool("attack2"));
    EXPECT_TRUE(e.anim->GetBool("idle"));
    Hero::Dead = false;
}

TEST(PlayerAlertVolume, ADeadEnemyIsMovedOnceOnEntryAndSilentThenIgnored) {
    EnemyLevel l(ManFarAway());
    Enemy& e = l.enemy(0, 0);
    KillWithDraw(l.health(0, 0), 1);
    l.Frames(1);
    // Cleared after the kill's frame, so that "Run" can only come from entering the volume.
    ResetTriggers(*e.anim);
    l.ClearSounds();
    e.transform().SetPosition({0, 0, 3.5f});
    l.Frames(1);
    EXPECT_TRUE(e.anim->GetBool("Run")) << "one chase decision on entry";
    EXPECT_TRUE(l.OneShots().empty());
    // Taken back by hand: if the volume went on moving the dead enemy, the next five frames would
    // set it again.
    e.anim->ResetTrigger("Run");
    l.Frames(5);
    EXPECT_FALSE(e.anim->GetBool("Run"));
    EXPECT_FALSE(l.level.hero->Alert);
}

TEST(PlayerAlertVolume, AnyEnemyLeavingDropsTheStanceUntilARemainingEnemysNextStep) {
    EnemyLevel l(ManFarAway());
    Enemy& man = l.enemy(0, 0);
    Enemy& police = l.enemy(0, 1);
    Hero& hero = *l.level.hero;
    // The two stand on opposite sides of the hero, both inside the volume.
    man.transform().SetPosition({0, 0, 3.8f});
    police.transform().SetPosition({0, 0, -3.8f});
    l.Frames(2);
    ASSERT_TRUE(hero.Alert);
    // Called as the volume does when one leaves: the stance drops although the other is inside.
    hero.GetComponentInChildren<PlayerAlert>()->OnTriggerExit(*man.GetComponent<Collider>());
    EXPECT_FALSE(hero.Alert);
    EXPECT_TRUE(man.anim->GetBool("idle"));
    // The police enemy is still inside, so its next step raises the stance again.
    l.Frames(1);
    EXPECT_TRUE(hero.Alert);
}
