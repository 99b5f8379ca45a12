/*
 * Checks what an enemy's weapon does when it touches the hero's body or sword. Most tests call
 * OnTriggerEnter directly with the chosen collider, then read hit points, sounds and the hero's
 * velocity; the last one lets a whole attack play out. A sword contact in the Block state stores a
 * block in a static flag, and the next body hit by any enemy's weapon spends it.
 */
#include "EnemyLevel.hpp"
#include "enemies/EnemyAttack.hpp"
#include "enemies/PlayerAlert.hpp"
#include "platform/physics/Collider.hpp"
#include "player/HealthBar.hpp"

namespace {
// A man and a policeman out of the alert volume; their weapons are touched by hand.
struct WeaponLevel {
    WeaponLevel() : l(Options()) {
        // The flag is static and outlives a level, so a block stored by an earlier test would
        // swallow this one's first hit.
        EnemyAttack::PlayerBlock = false;
        l.Frames(5);
        // Drops whatever sounded during the start, so that the tests can compare the whole list.
        l.ClearSounds();
    }
    static EnemyLevelOptions Options() {
        EnemyLevelOptions o;
        // The hero stands between the two, so their pushes have opposite signs on Z: negative from
        // the man at +8, positive from the policeman at -8.
        o.groups = {{{"EnemyZombieeMale", {0, 0, 8}}, {"EnemyZombieePolice", {0, 0, -8}}}};
        return o;
    }
    EnemyAttack& weapon(int i) { return *l.Object(0, i).GetComponentInChildren<EnemyAttack>(); }
    Collider& body() { return *l.level.hero->GetComponent<Collider>(); }
    Collider& sword() { return *l.level.Find("Player/Body/Hips/Spine/ShoulderR/ElbowR/Sword/SwordTrigger").GetComponent<Collider>(); }
    HealthBar& bar() { return *l.level.hero->GetComponent<HealthBar>(); }
    // The hero's velocity on +Z one physics step after a body hit (the man pushes toward -Z).
    float PushAfterHit(int enemy) {
        // Starting from rest, the velocity read below comes from this hit alone.
        l.level.hero->Rbody->SetVelocity({0, 0, 0});
        weapon(enemy).OnTriggerEnter(body());
        l.Frames(1);
        return l.level.hero->Rbody->velocity().z;
    }
    EnemyLevel l;
};
}  // namespace

TEST(EnemyWeapon, ABodyHitTakesTheWeaponsDamagePushesTheHeroAwayAndCries) {
    WeaponLevel w;
    EXPECT_LT(w.PushAfterHit(0), -0.5f);
    EXPECT_FLOAT_EQ(w.bar().Hitpoint, 100 - w.weapon(0).Damage);
    EXPECT_EQ(w.l.OneShots(), std::vector<std::string>{"PlayerGut"});
    // The push stays level, so a hit never lifts the hero.
    EXPECT_FLOAT_EQ(w.weapon(0).moveDirectionPush.y, 0);
    EXPECT_GT(w.PushAfterHit(1), 0.5f) << "the policeman stands behind the hero";
}

TEST(EnemyWeapon, ABlockStoredByOneEnemysWeaponCancelsTheNextBodyHitOfAnother) {
    WeaponLevel w;
    w.l.level.hero->anim->Play("Block");
    // The policeman's weapon stores the block, while the man's weapon strikes next: the flag
    // belongs to no single enemy.
    w.weapon(1).OnTriggerEnter(w.sword());
    w.weapon(1).OnTriggerEnter(w.sword());  // several sword contacts store one block
    EXPECT_TRUE(EnemyAttack::PlayerBlock);
    // The man's blow is blocked: no hit points, no cry, still a push, the block spent.
    EXPECT_LT(w.PushAfterHit(0), -0.5f);
    EXPECT_FLOAT_EQ(w.bar().Hitpoint, 100);
    EXPECT_FALSE(EnemyAttack::PlayerBlock);
    EXPECT_EQ(w.l.OneShots(), std::vector<std::string>{"BlockSound"});
    w.l.ClearSounds();
    // A second blow right after the first gets through, because a stored block covers one hit.
    w.PushAfterHit(0);
    EXPECT_FLOAT_EQ(w.bar().Hitpoint, 100 - w.weapon(0).Damage);
    EXPECT_EQ(w.l.OneShots(), std::vector<std::string>{"PlayerGut"});
}

TEST(EnemyWeapon, TheSwordStoresNoBlockOutsideTheBlockState) {
    WeaponLevel w;
    w.l.level.hero->anim->Play("Idle");
    w.weapon(0).OnTriggerEnter(w.sword());
    EXPECT_FALSE(EnemyAttack::PlayerBlock);
    w.PushAfterHit(0);
    EXPECT_FLOAT_EQ(w.bar().Hitpoint, 100 - w.weapon(0).Damage);
}

TEST(EnemyWeapon, ACorpsesWeaponHurtsNothingStoresNothingAndPushesNothing) {
    WeaponLevel w;
    // The body and its weapon stay in the scene for some seconds after death, so contacts still
    // arrive and must be ignored.
    KillWithDraw(w.l.health(0, 0), 1);
    w.l.level.hero->anim->Play("Block");
    w.weapon(0).OnTriggerEnter(w.sword());
    EXPECT_FALSE(EnemyAttack::PlayerBlock);
    // Removes the death cry, which would otherwise fail the silence check below.
    w.l.ClearSounds();
    EXPECT_NEAR(w.PushAfterHit(0), 0, 1e-3);
    EXPECT_FLOAT_EQ(w.bar().Hitpoint, 100);
    EXPECT_TRUE(w.l.OneShots().empty());
}

TEST(EnemyWeapon, OtherCollidersTouchingTheWeaponAreIgnored) {
    WeaponLevel w;
    w.weapon(0).OnTriggerEnter(*w.l.Object(0, 1).GetComponent<Collider>());
    // The alert volume is part of the player but not his body, so touching it must not hurt him.
    w.weapon(0).OnTriggerEnter(*w.l.level.Find("Player/AlertVolume").GetComponent<Collider>());
    w.l.Frames(1);
    EXPECT_FLOAT_EQ(w.bar().Hitpoint, 100);
    EXPECT_TRUE(w.l.OneShots().empty());
}

TEST(EnemyWeapon, AnEnemyBesideAStandingHeroLungesAndItsClawLandsWithinAFewSeconds) {
    EnemyLevelOptions o;
    // Close enough to attack without walking far. Nothing is called by hand here, so animation,
    // weapon collider and damage have to work together.
    o.groups = {{{"EnemyZombieeMale", {0, 0, 3.2f}}}};
    EnemyLevel l(o);
    HealthBar& bar = *l.level.hero->GetComponent<HealthBar>();
    l.GameSeconds(5);
    EXPECT_LT(bar.Hitpoint, 100);
}
