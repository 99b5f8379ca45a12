/*
 * Checks volumes that react to whoever enters them: wave triggers, jump volumes, checkpoints and
 * walk zones, along with the wake sound of enemies. Each test describes a level in
 * EnemyLevelOptions, builds it, then teleports bodies into or near a volume and runs a few frames
 * so that physics reports the contact. Reactions are read from the scene, from the recorded
 * one-shot sounds or from static state such as Hero::mydeadpostion.
 */
#include "EnemyLevel.hpp"
#include "enemies/EnemySoundScript.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "player/Layertriscript.hpp"

namespace {
// Builds the scene description of a box trigger of full size `size` centred on `at`, with the
// component under test beside its collider.
nlohmann::json Volume(const std::string& name, Vector3 at, Vector3 size, nlohmann::json component) {
    return {{"name", name},
            {"layer", "Trigger"},
            {"position", {at.x, at.y, at.z}},
            {"components", {{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {size.x, size.y, size.z}}}, component}}};
}

// Moves an object at once. Its old velocity is cleared, or it would carry the body on from the new
// place during the next frames.
void Teleport(GameObject& go, Vector3 at) {
    go.transform().SetPosition(at);
    if (auto* body = go.GetComponent<Rigidbody>()) body->SetVelocity({0, 0, 0});
}
}  // namespace

TEST(WaveTrigger, FiresOnceAndOnlyForTheHero) {
    EnemyLevelOptions o;
    o.groups = {{{"EnemyZombieeMale", {-15, 0, 0}}}, {{"EnemyZombieeGirl", {15, 0, 30}}}, {{"EnemyBrute", {-15, 0, 30}}}};
    o.groupActive = {true, false, false};
    o.walkZone = false;
    o.extraObjects = {
        Volume("SubEnemyTrigger2", {0, 1, 14}, {3, 3, 3}, {{"type", "EnemyActive"}, {"SubEnemies2", "Enemies/Group1"}}),
        Volume("SubEnemyTrigger3", {0, 1, 24}, {3, 3, 3}, {{"type", "EnemyActive"}}),
        Volume("SubEnemyTrigger8", {0, 1, 34}, {3, 3, 3}, {{"type", "EnemyActive"}, {"SubEnemies2", "Enemies/Group2"}}),
    };
    EnemyLevel l(o);
    // An enemy walking through stays unnoticed; the hero's alert volume and sword do not count either.
    Teleport(l.Object(0, 0), {0, 0, 14});
    // The volume spans z 12.5 to 15.5, so the hero's body stops 2 units short of it.
    Teleport(l.level.Find("Player"), {0, 0, 10.5f});
    l.Frames(3);
    // A fired trigger removes itself, so its presence shows that neither visitor set it off.
    ASSERT_NE(l.Find("SubEnemyTrigger2"), nullptr);
    EXPECT_FALSE(l.Find("Enemies/Group1")->activeSelf());
    Teleport(l.level.Find("Player"), {0, 0, 14});
    l.Frames(2);
    EXPECT_EQ(l.Find("SubEnemyTrigger2"), nullptr);
    EXPECT_TRUE(l.Find("Enemies/Group1")->activeSelf());
    // An empty field and a name not in the table: gone, nothing woken.
    Teleport(l.level.Find("Player"), {0, 0, 24});
    l.Frames(2);
    Teleport(l.level.Find("Player"), {0, 0, 34});
    l.Frames(2);
    EXPECT_EQ(l.Find("SubEnemyTrigger3"), nullptr);
    EXPECT_EQ(l.Find("SubEnemyTrigger8"), nullptr);
    EXPECT_FALSE(l.Find("Enemies/Group2")->activeSelf());
}

TEST(WaveTrigger, AWokenGroupRisesWithTheWakeSound) {
    EnemyLevelOptions o;
    o.groups = {{{"EnemyZombieeMale", {-15, 0, 30}}, {"EnemyZombieePolice", {15, 0, 30}}}};
    o.groupActive = {false};
    EnemyLevel l(o);
    l.Frames(30);
    EXPECT_TRUE(l.OneShots().empty());
    l.Find("Enemies/Group0")->SetActive(true);
    l.GameSeconds(0.5);
    // One sound for each of the two enemies, though they wake in the same frame.
    EXPECT_EQ(l.OneShots(), (std::vector<std::string>{"EnemyAwake", "EnemyAwake"}));
    EXPECT_FLOAT_EQ(l.Object(0, 0).GetComponent<AudioSource>()->volume, 0.15f);
    l.GameSeconds(1.5);
    EXPECT_TRUE(l.enemy(0, 0).anim->IsInState("Idle"));
}

TEST(EnemySounds, TheWakeSoundAnswersOnlyItsExactTextAndOnlyWhileAlive) {
    EnemyLevelOptions o;
    o.groups = {{{"EnemyZombieeGirl", {-15, 0, 30}}}};
    EnemyLevel l(o);
    // Lets the enemy finish rising, so that its own wake sound is over and can be cleared before
    // the calls below.
    l.GameSeconds(2);
    EnemySoundScript& s = *l.Object(0, 0).GetComponent<EnemySoundScript>();
    l.ClearSounds();
    // Wrong case, a trailing space, an empty text and another sound's name: near misses must stay
    // silent.
    for (const char* text : {"enemyAwake", "EnemyAwake ", "", "ZgirlGut"}) s.PlaySound(text);
    EXPECT_TRUE(l.OneShots().empty());
    s.PlaySound("EnemyAwake");
    EXPECT_EQ(l.OneShots(), std::vector<std::string>{"EnemyAwake"});
    // A draw of 1 kills without slowing the clock.
    KillWithDraw(l.health(0, 0), 1);
    l.ClearSounds();
    s.PlaySound("EnemyAwake");
    l.enemy(0, 0).PlayerAlertAudio();
    EXPECT_TRUE(l.OneShots().empty());
    l.enemy(0, 0).GutAudio();
    EXPECT_EQ(l.OneShots(), std::vector<std::string>{"ZgirlGut"}) << "the hit cry leaves the check to its caller";
}

TEST(JumpVolume, AnEnemyEnteringGetsItsJumpValueUpThenOneOnEachStepInside) {
    EnemyLevelOptions o;
    // Two equal enemies start at the same height, but only the first is inside the volume.
    // Subtracting their speeds cancels gravity and leaves the volume's push.
    o.groups = {{{"EnemyZombieeMale", {10, 12, 10}}, {"EnemyZombieeMale", {-10, 12, 10}}}};
    o.extraObjects = {Volume("JumpVolume", {10, 12, 10}, {4, 4, 4}, {{"type", "EnemyJump"}})};
    EnemyLevel l(o);
    Rigidbody& lifted = *l.Object(0, 0).GetComponent<Rigidbody>();
    Rigidbody& control = *l.Object(0, 1).GetComponent<Rigidbody>();
    // Both fall alike; the one inside gains impulse / mass on every step.
    const float mass = lifted.mass;
    auto gained = [&] { return lifted.velocity().y - control.velocity().y; };
    // Building the level has already run the entry, worth 2 / mass. One frame more makes 3 / mass
    // and three further frames 6 / mass.
    EXPECT_NEAR(gained(), 2 / mass, 1e-3);
    l.Frames(1);
    EXPECT_NEAR(gained(), 3 / mass, 1e-3);
    l.Frames(3);
    EXPECT_NEAR(gained(), 6 / mass, 1e-3);
}

TEST(Checkpoint, TheLastCheckpointPassedIsTheRevivePositionAndOnlyTheHeroCounts) {
    EnemyLevelOptions o;
    o.groups = {{{"EnemyZombieeMale", {-15, 0, 0}}}};
    o.extraObjects = {Volume("Checkpoint1", {0, 1, 14}, {2, 3, 2}, {{"type", "AfeterDead"}}),
                      Volume("Checkpoint2", {0, 1, 28}, {2, 3, 2}, {{"type", "AfeterDead"}})};
    EnemyLevel l(o);
    GameObject& hero = l.level.Find("Player");
    const Vector3 start = Hero::mydeadpostion;
    Teleport(l.Object(0, 0), {0, 0, 28});
    // The first checkpoint begins at z = 13, 2 units ahead of his centre.
    Teleport(hero, {0, 0, 11});  // only his alert volume and sword reach in
    l.Frames(2);
    EXPECT_EQ(Hero::mydeadpostion, start);
    // Going back to the first checkpoint at the end shows that the latest one counts, not the
    // farthest. The stored point is the volume's own centre at y = 1, not the hero's place on the
    // ground.
    const std::pair<float, Vector3> passes[] = {{14, {0, 1, 14}}, {28, {0, 1, 28}}, {14, {0, 1, 14}}};
    for (const auto& [z, expected] : passes) {
        // Leaving first makes each pass a fresh entry.
        Teleport(hero, {0, 0, 0});
        l.Frames(2);
        Teleport(hero, {0, 0, z});
        l.Frames(2);
        EXPECT_EQ(Hero::mydeadpostion, expected);
    }
}

TEST(WalkZones, TheHerosAlertVolumeDoesNotLetHimWalkPastAZonesEdge) {
    EnemyLevelOptions o;
    o.groups = {{{"EnemyZombieeMale", {-30, 0, 30}}}};
    EnemyLevel l(o);
    // The hero starts inside a zone; otherwise the empty result at the end would prove nothing.
    ASSERT_FALSE(Layertriscript::isEmpty());
    // The zone ends at x = 12; his body and sword are out, the alert volume still reaches in.
    Teleport(l.level.Find("Player"), {14.5f, 0, 0});
    l.Frames(2);
    EXPECT_TRUE(Layertriscript::isEmpty()) << Layertriscript::count;
}
