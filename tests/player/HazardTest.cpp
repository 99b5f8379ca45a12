/*
 * Runs damaging areas and health pickups through short level simulations. JSON builders describe
 * the extra objects, a teleport starts or ends an overlap, and a counted number of frames lets the
 * triggers act. The area tests then read health, the hurt pose and the health bar, while the
 * pickup tests read health and whether the pickup is still in the scene. The time scale and
 * physics step are global, so the test that changes them puts them back after each case.
 */
#include <nlohmann/json.hpp>
#include <string>

#include "../enemies/EnemyLevel.hpp"
#include "LevelFixture.hpp"
#include "platform/ui/RectTransform.hpp"
#include "player/HealthBar.hpp"

namespace {
using nlohmann::json;

// A damaging area of `damage` per second, a 4 x 2 x 4 volume standing on the ground at `at`.
json Bog(const std::string& name, Vector3 at, float damage = 20) {
    // A height of 2 centred at y = 1 spans 0 to 2, which rests the volume on the ground, so at.y
    // is not used. With at.x = 8 it covers x from 6 to 10, clear of a hero at the origin.
    return {{"name", name},
            {"layer", "Trigger"},
            {"position", {at.x, 1, at.z}},
            {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {4, 2, 4}}},
                            {{"type", "RestrictArea"}, {"damage", damage}}}}};
}

json Pickup(const std::string& name, Vector3 at) {
    // Unlike Bog, this uses at.y as given, so the caller chooses the height of the sphere's
    // centre.
    return {{"name", name},
            {"layer", "Trigger"},
            {"position", {at.x, at.y, at.z}},
            {"components", {{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.8}}, {{"type", "AddHealth"}}}}};
}

// A floating body named "Player" (not tagged so) with its own health bar: what a pickup looks for.
json NamedPlayer(Vector3 at) {
    // Kinematic and without gravity, the body stays at the height it is given until a test moves
    // it. Its bar is bound to Canvas/HealthFill, which the drain test reads for the hero, so
    // Hitpoint is the value to check for this body.
    return {{"name", "Player"},
            {"layer", "Player"},
            {"position", {at.x, at.y, at.z}},
            {"components",
             {{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}},
              {{"type", "SphereCollider"}, {"radius", 0.4}},
              {{"type", "Animator"}, {"controller", "Hero"}},
              {{"type", "HealthBar"}, {"CurrentHealthBar", "Canvas/HealthFill"}, {"FPSBlood", "Blood"}}}}};
}

// The hero must carry a HealthBar, since the result is dereferenced at once.
HealthBar& BarOf(Hero& hero) { return *hero.GetComponent<HealthBar>(); }
}  // namespace

TEST(RestrictArea, DrainsItsDamagePerGameSecondAtNormalSpeedAndInSlowMotion) {
    struct Case {
        const char* what;
        float timeScale, fixedStep, damage;
        int framesPerSecond;  // frames of 0.02 real seconds making one game second
    };
    // Each case adds up to one game second. In slow motion a frame advances 0.02 x 0.2 = 0.004 s,
    // so it takes 250 frames. With a step of 0.01, 50 frames hold 100 physics steps, which shows
    // that the loss depends on game time and not on the number of steps.
    for (const Case c : {Case{"normal speed", 1.0f, 0.02f, 20, 50}, Case{"slow motion", 0.2f, 0.004f, 20, 250},
                         Case{"two physics steps a frame", 1.0f, 0.01f, 20, 50},
                         Case{"a stronger area", 1.0f, 0.02f, 35, 50}}) {
        SCOPED_TRACE(c.what);
        LevelOptions o;
        o.extraObjects.push_back(Bog("Bog", {8, 0, 0}, c.damage));
        LevelFixture level(o);
        HealthBar& bar = BarOf(*level.hero);
        level.hero->transform().SetPosition({8, 0, 0});
        // The overlap has to register before the measurement starts, so the entry frames are kept
        // out of the measured second.
        level.Frames(2);
        ASSERT_LT(bar.Hitpoint, 100) << "the hero is in the area";
        Time::SetTimeScale(c.timeScale);
        Time::SetFixedDeltaTime(c.fixedStep);
        const float before = bar.Hitpoint;
        // Frames run one by one because the hurt pose must hold after each of them, not just at
        // the end.
        for (int i = 0; i < c.framesPerSecond; ++i) {
            level.Frames(1);
            ASSERT_TRUE(level.hero->anim->GetBool("StartRADeath")) << "step " << i;
        }
        EXPECT_NEAR(before - bar.Hitpoint, c.damage, 0.01f);
        EXPECT_NEAR(level.Find("Canvas/HealthFill").GetComponent<RectTransform>()->localScale().x, bar.Hitpoint / 100,
                    1e-5f);
        EXPECT_FALSE(Hero::Dead);
        // Both settings outlive the level, and the next case builds its level before it applies
        // its own values.
        Time::SetTimeScale(1);
        Time::SetFixedDeltaTime(0.02f);
    }
}

TEST(RestrictArea, LeavingEndsTheHurtPoseAndAnUnhurtHeroOutsideTakesNothing) {
    LevelOptions o;
    o.extraObjects.push_back(Bog("Bog", {8, 0, 0}));
    LevelFixture level(o);
    HealthBar& bar = BarOf(*level.hero);
    // The area begins at x = 6, so a hero who has not gone there yet must keep full health.
    level.Frames(10);
    EXPECT_FLOAT_EQ(bar.Hitpoint, 100);
    level.hero->transform().SetPosition({8, 0, 0});
    level.Frames(10);
    ASSERT_TRUE(level.hero->anim->GetBool("StartRADeath"));
    level.hero->transform().SetPosition({0, 0, 0});
    level.Frames(2);
    // Health is read only after the exit has had its frames, so the last drain inside is not taken
    // for damage outside.
    const float outside = bar.Hitpoint;
    EXPECT_FALSE(level.hero->anim->GetBool("StartRADeath"));
    level.Frames(10);
    EXPECT_FLOAT_EQ(bar.Hitpoint, outside);
}

TEST(RestrictArea, AnyEnemyLeavingEndsTheHerosHurtPose) {
    EnemyLevelOptions o;
    o.groups = {{{"EnemyZombieeMale", {14, 0, 0}}}};
    o.extraObjects.push_back(Bog("Bog", {14, 0, 0}));
    EnemyLevel l(o);
    Hero& hero = *l.level.hero;
    l.Frames(5);
    // The hero stands far away; the pose is left over from an earlier visit.
    hero.anim->SetBool("StartRADeath", true);
    // The pose survives a frame with the enemy still inside, which ties the change below to the
    // exit.
    l.Frames(1);
    ASSERT_TRUE(hero.anim->GetBool("StartRADeath"));
    // The volume covers z from -2 to 2, so z = -9 is well outside it.
    l.Object(0, 0).transform().SetPosition({14, 0, -9});
    l.Frames(1);
    EXPECT_FALSE(hero.anim->GetBool("StartRADeath"));
}

TEST(RestrictArea, DrainsEnemiesAndSendsThemBackToIdleWhenTheyLeave) {
    EnemyLevelOptions o;
    o.groups = {{{"EnemyZombieePolice", {14, 0, 0}}}};
    o.extraObjects.push_back(Bog("Bog", {14, 0, 0}));
    EnemyLevel l(o);
    Enemy& enemy = l.enemy(0, 0);
    Animator& anim = *enemy.anim;
    l.Frames(5);
    const float before = l.health(0, 0).Hitpoint;
    // 50 steps of 0.02 s make one second, so the default 20 per second takes 20.
    l.Frames(50);
    EXPECT_NEAR(before - l.health(0, 0).Hitpoint, 20, 0.01f);
    EXPECT_TRUE(enemy.RArea);
    EXPECT_TRUE(anim.GetBool("RADStart"));
    EXPECT_FALSE(anim.GetBool("idle"));
    EXPECT_FLOAT_EQ(BarOf(*l.level.hero).Hitpoint, 100) << "the hero is far from the area";

    l.Object(0, 0).transform().SetPosition({14, 0, -9});
    l.Frames(2);
    EXPECT_FALSE(enemy.RArea);
    EXPECT_FALSE(anim.GetBool("RADStart"));
    EXPECT_TRUE(anim.GetBool("idle"));
    const float outside = l.health(0, 0).Hitpoint;
    l.Frames(10);
    EXPECT_FLOAT_EQ(l.health(0, 0).Hitpoint, outside);
}

TEST(AddHealth, APickupHealsTheBodyNamedPlayerByThirtyUpToOneHundredAndIsUsedUp) {
    struct Case {
        float from, to;
    };
    // 50 + 30 gives 80, 90 + 30 is cut to 100, and a full bar gains nothing yet still uses up the
    // pickup.
    for (const Case c : {Case{50, 80}, Case{90, 100}, Case{100, 100}}) {
        SCOPED_TRACE(c.from);
        LevelOptions o;
        o.extraObjects.push_back(Pickup("Pickup", {6, 0.9f, 0}));
        o.extraObjects.push_back(NamedPlayer({6, 0.9f, 6}));
        LevelFixture level(o);
        HealthBar& bar = *level.Find("Player").GetComponent<HealthBar>();
        bar.Hitpoint = c.from;
        // The two bodies start 6 apart and their radii add up to 1.2, so the pickup must survive
        // these frames.
        level.Frames(3);
        ASSERT_NE(level.engine.scene()->FindByPath("Pickup"), nullptr);
        level.Find("Player").transform().SetPosition({6, 0.9f, 0});
        level.Frames(2);
        EXPECT_FLOAT_EQ(bar.Hitpoint, c.to);
        EXPECT_EQ(level.engine.scene()->FindByPath("Pickup"), nullptr);
        // The body stays where the pickup was. Only the case from 50 could reveal a second heal,
        // since 80 would rise to 100 while the others already sit at the cap.
        level.Frames(5);
        EXPECT_FLOAT_EQ(bar.Hitpoint, c.to) << "healed once";
    }
}

TEST(AddHealth, APickupTouchedByABodyNamedOtherwiseStaysWhateverItsTag) {
    LevelOptions o;
    o.extraObjects.push_back(Pickup("Pickup", {6, 0.9f, 0}));
    LevelFixture level(o);
    HealthBar& bar = BarOf(*level.hero);
    // At half health a heal would show as 80 instead of vanishing under the cap.
    bar.Hitpoint = 50;
    level.hero->gameObject().name = "Hero";  // still tagged "Player"
    ASSERT_EQ(level.hero->gameObject().tag, "Player");
    level.hero->transform().SetPosition({6, 0, 0});
    level.Frames(5);
    EXPECT_FLOAT_EQ(bar.Hitpoint, 50);
    EXPECT_NE(level.engine.scene()->FindByPath("Pickup"), nullptr);
}
