/*
 * Drives one enemy's animator by hand and checks which states its triggers lead to, and what those
 * states do to the body and to the enemy's flags. RisenEnemy builds the level and lets the enemy
 * rise into Idle; the tests then set triggers and let game time pass. Nothing else may set
 * triggers meanwhile, so the hero's alert is disabled first.
 */
#include <algorithm>

#include "EnemyLevel.hpp"
#include "enemies/PlayerAlert.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace {
// One policeman standing alone, risen, with the hero's alert volume off so only the test drives him.
struct RisenEnemy {
    RisenEnemy() : l(Options()) {
        l.level.Find("Player/AlertVolume").GetComponent<PlayerAlert>()->SetEnabled(false);
        l.GameSeconds(2);
    }
    static EnemyLevelOptions Options() {
        EnemyLevelOptions o;
        o.groups = {{{"EnemyZombieePolice", {10, 0, 10}}}};
        return o;
    }
    Enemy& enemy() { return l.enemy(0, 0); }
    Animator& anim() { return *enemy().anim; }
    EnemyLevel l;
};
}  // namespace

TEST(EnemyAnimator, TheTriggersLeadIntoTheirStatesAndEveryAttackEndsBackInIdle) {
    struct Case {
        const char* trigger;
        bool gut;
        const char* state;
    };
    const Case cases[] = {
        {"attack1", false, "attack1"}, {"attack2", false, "attack2"}, {"attack3", false, "attack3"},
        {"Run", false, "Run"},         {"Run", true, "GutRun"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.trigger << (c.gut ? " wounded" : ""));
        RisenEnemy r;
        ASSERT_TRUE(r.anim().IsInState("Idle"));
        // The same Run trigger leads to Run or to GutRun, depending on this flag.
        r.anim().SetBool("Gut", c.gut);
        r.anim().SetTrigger(c.trigger);
        r.l.GameSeconds(0.3);
        EXPECT_EQ(r.anim().currentStateName(), c.state);
        // A trigger left pending would start the state again as soon as Idle is reached.
        r.anim().ResetTrigger(c.trigger);
        r.anim().SetTrigger("idle");
        r.l.GameSeconds(1.6);
        EXPECT_TRUE(r.anim().IsInState("Idle")) << "from " << c.state;
    }
}

TEST(EnemyAnimator, TheLeapLiftsTheBodyAndTheStruggleInADamagingAreaMarksAndWoundsIt) {
    RisenEnemy r;
    Rigidbody& body = *r.enemy().GetComponent<Rigidbody>();
    r.anim().SetTrigger("attack3");
    float highest = 0;
    // Samples the height on every frame, since the body may be back on the ground by the end of
    // the leap.
    for (int i = 0; i < 60; ++i) {
        r.l.Frames(1);
        highest = std::max(highest, r.enemy().transform().position().y);
    }
    EXPECT_GT(highest, 0.1f) << "the leap's impulse of 48 on a body of " << body.mass;
    // Both flags are still clear after the leap, so it must be the struggle that sets them below.
    EXPECT_FALSE(r.enemy().RArea);
    EXPECT_FALSE(r.enemy().Gut);
    r.l.GameSeconds(1.5);
    r.anim().SetTrigger("RADStart");
    r.l.GameSeconds(0.8);
    EXPECT_TRUE(r.anim().IsInState("RAStruggle"));
    EXPECT_TRUE(r.enemy().RArea);
    EXPECT_TRUE(r.enemy().Gut);
}

TEST(EnemyAnimator, TheDeadStateHoldsWhateverTriggersFollow) {
    RisenEnemy r;
    // A draw of 1 leaves the clock at normal speed, so the 1.5 s below are not stretched.
    KillWithDraw(r.l.health(0, 0), 1);
    for (const char* t : {"Run", "idle", "attack1", "RADStart"}) r.anim().SetTrigger(t);
    r.l.GameSeconds(1.5);
    EXPECT_TRUE(r.anim().IsInState("dead"));
}
