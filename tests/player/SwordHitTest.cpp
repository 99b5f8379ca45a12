#include <string>
#include <vector>

#include "LevelFixture.hpp"
#include "enemies/Enemy.hpp"
#include "enemies/EnemyComponents.hpp"
#include "enemies/EnemyHealth.hpp"
#include "enemies/GateScript.hpp"
#include "level/LevelComponents.hpp"
#include "platform/audio/AudioSystem.hpp"

namespace {
constexpr float kStartHitpoint = 100;  // what an enemy has outside the ten levels' table

// Something the sword can meet, waiting far from the hero: a floating body with a small sphere,
// an audio source and a blood effect, carrying `components` as well.
nlohmann::json Struck(const std::string& name, const std::string& tag, nlohmann::json components) {
    components.push_back({{"type", "Rigidbody"}, {"mass", 1}, {"useGravity", false}});
    components.push_back({{"type", "SphereCollider"}, {"radius", 0.1}});
    components.push_back({{"type", "AudioSource"}, {"playOnAwake", false}});
    return {{"name", name}, {"tag", tag}, {"position", {0, 5, 30}}, {"components", components},
            {"children", {{{"name", "Blood"}, {"components", {{{"type", "ParticleSystem"}}}}}}}};
}

nlohmann::json AnEnemy(const std::string& tag) {
    return Struck("Struck", tag, {{{"type", "Enemy"}}, {{"type", "EnemyHealth"}}});
}

// A gate before the enemy root; the root holds one group unless `cleared`.
nlohmann::json GateAndRoot(bool cleared) {
    nlohmann::json root = {{"name", "EnemyRoot"}};
    if (!cleared) root["children"] = {{{"name", "Group1"}}};
    return nlohmann::json::array(
        {root, Struck("Struck", "Gate",
                      {{{"type", "GateScript"}, {"EnemyTransform", "EnemyRoot"}, {"AlertText", "Canvas/AlertText"},
                        {"AlertImage", "Canvas/AlertImage"}}})});
}

struct SwordLevel {
    explicit SwordLevel(nlohmann::json extra) : level(Options(std::move(extra))) {
        // No enemy is woken to chase: the struck body stays where the blade meets it.
        level.Find("Player/AlertVolume").SetActive(false);
        level.Frames(10);
        struck = &level.Find("Struck");
        body = struck->GetComponent<Rigidbody>();
    }
    static LevelOptions Options(nlohmann::json extra) {
        RegisterEnemyComponents();
        RegisterLevelComponents();
        LevelOptions o;
        o.extraObjects = std::move(extra);
        return o;
    }
    // Moves the struck object onto the far end of the blade and lets one physics step find it.
    void TouchTheBlade() {
        const Transform& blade = level.Find("Player/Body/Hips/Spine/ShoulderR/ElbowR/Sword/SwordTrigger").transform();
        struck->transform().SetPosition(blade.position() + blade.forward() * 0.45f);
        level.engine.GetSubsystem<AudioSystem>()->ClearEvents();
        level.Frames(1);
    }
    std::vector<std::string> OneShots() const {
        std::vector<std::string> out;
        for (const AudioEvent& e : level.engine.GetSubsystem<AudioSystem>()->events())
            if (e.action == "oneshot") out.push_back(e.clip + " on " + e.source);
        return out;
    }
    Vector3 LevelVelocity() const {
        Vector3 v = body->velocity();
        v.y = 0;
        return v;
    }
    bool Bleeding() const { return struck->transform().Find("Blood")->gameObject().GetComponent<ParticleSystem>()->isPlaying(); }

    LevelFixture level;
    GameObject* struck = nullptr;
    Rigidbody* body = nullptr;
};

const std::string kBlade = "Player/Body/Hips/Spine/ShoulderR/ElbowR/Sword/SwordTrigger";
}  // namespace

TEST(SwordHit, AnEnemyLosesHitPointsByItsKindCriesBleedsAndIsPushedAwayFromTheHero) {
    struct Case {
        const char* tag;
        float damage;     // 0: the blade passes through and nothing at all happens
        const char* cry;
    };
    const Case cases[] = {
        {"EnemyBrute", 25, "bruteGut"},
        {"EnemyZombieeGirl", 25, "ZgirlGut"},
        {"EnemyZombieeMale", 35, "ZmaleGut"},
        {"EnemyZombieePolice", 35, "ZpoliceGut"},
        {"Untagged", 0, ""},
        {"Player", 0, ""},
        {"enemybrute", 0, ""},
        {"EnemyBrute2", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        SwordLevel s(nlohmann::json::array({AnEnemy(c.tag)}));
        const float before = s.struck->GetComponent<EnemyHealth>()->Hitpoint;
        ASSERT_EQ(before, kStartHitpoint);
        s.TouchTheBlade();
        s.level.Frames(1);  // the push acts over the next physics step
        EXPECT_EQ(s.struck->GetComponent<EnemyHealth>()->Hitpoint, before - c.damage);
        if (c.damage == 0) {
            EXPECT_TRUE(s.OneShots().empty());
            EXPECT_FALSE(s.Bleeding());
            EXPECT_EQ(s.LevelVelocity(), Vector3(0, 0, 0));
            continue;
        }
        EXPECT_EQ(s.OneShots(), (std::vector<std::string>{std::string(c.cry) + " on Struck", "BloodSfx on " + kBlade}));
        EXPECT_TRUE(s.Bleeding());
        // 200 units of force for one 0.02 s step on a body of mass 1: 4 units per second, away
        // from the hero along the ground.
        Vector3 away = s.struck->transform().position() - s.level.heroPosition();
        away.y = 0;
        EXPECT_NEAR(glm::length(s.LevelVelocity()), 4.0f, 0.2f);
        EXPECT_GT(glm::dot(Normalized(s.LevelVelocity()), Normalized(away)), 0.99f);
    }
}

TEST(SwordHit, ADeadEnemyTakesNothingNotEvenASound) {
    SwordLevel s(nlohmann::json::array({AnEnemy("EnemyZombieeMale")}));
    s.struck->GetComponent<Enemy>()->Dead = true;
    s.TouchTheBlade();
    s.level.Frames(1);
    EXPECT_EQ(s.struck->GetComponent<EnemyHealth>()->Hitpoint, kStartHitpoint);
    EXPECT_TRUE(s.OneShots().empty());
    EXPECT_FALSE(s.Bleeding());
    EXPECT_EQ(s.LevelVelocity(), Vector3(0, 0, 0));
}

TEST(SwordHit, TheGateIsStruckForThirtyFiveWhetherOrNotItAcceptsTheBlow) {
    for (bool cleared : {true, false}) {
        SCOPED_TRACE(cleared ? "every enemy gone" : "a group left");
        SwordLevel s(GateAndRoot(cleared));
        s.TouchTheBlade();
        EXPECT_EQ(s.struck->GetComponent<GateScript>()->Hitpoint, cleared ? 65 : 100);
        EXPECT_EQ(s.OneShots(), (std::vector<std::string>{"GateBlood on Struck", "BloodSfx on " + kBlade}));
        EXPECT_TRUE(s.Bleeding());
        EXPECT_EQ(s.level.Find("Canvas/AlertText").GetComponent<Text>()->enabled(), !cleared);
    }
}

TEST(SwordHit, ASlashReachesTheEnemyInFrontOfTheHeroMidSwingButNotOneBehindHimWhileTheSpinReachesBoth) {
    struct Case {
        const char* what;
        void (Hero::*press)();
        bool behindHit;
    };
    const Case cases[] = {
        {"first slash", &Hero::Attack1_Click, false},
        {"second slash", &Hero::Attack2_Click, false},
        {"spin", &Hero::SpinAttack_Click, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RegisterEnemyComponents();
        RegisterLevelComponents();
        LevelOptions o;
        // Two real zombies, disarmed so that only the hero's blade touches anyone, and far off until
        // the hero's alert volume is off, so that they stand still unwoken.
        const nlohmann::json unarmed = {{"Body/Hips/Spine/ShoulderR/ElbowR/Claw", {{"active", false}}}};
        o.extraObjects = nlohmann::json::array(
            {{{"prefab", "EnemyZombieeMale"}, {"name", "Front"}, {"position", {-10, 0, 30}}, {"overrides", unarmed}},
             {{"prefab", "EnemyZombieeMale"}, {"name", "Behind"}, {"position", {10, 0, 30}}, {"rotation", {0, 180, 0}},
              {"overrides", unarmed}}});
        LevelFixture level(o);
        level.Find("Player/AlertVolume").SetActive(false);
        // An arm and a blade's length in front of him and behind him, both turned away from him.
        level.Find("Front").transform().SetPosition(Vector3(0, 0, 1.5f));
        level.Find("Behind").transform().SetPosition(Vector3(0, 0, -1.5f));
        const auto hitpoints = [&](const char* who) { return level.Find(who).GetComponent<EnemyHealth>()->Hitpoint; };
        level.Frames(50);
        ASSERT_TRUE(level.hero->anim->IsInState("Idle"));
        ASSERT_EQ(hitpoints("Front"), kStartHitpoint) << "the sword at rest reaches no one";
        (level.hero->*c.press)();
        level.Frames(5);
        EXPECT_EQ(hitpoints("Front"), kStartHitpoint) << "not yet: the blade is still drawn back";
        level.Frames(25);
        EXPECT_EQ(hitpoints("Front"), kStartHitpoint - 35);
        EXPECT_EQ(hitpoints("Behind"), c.behindHit ? kStartHitpoint - 35 : kStartHitpoint);
    }
}
