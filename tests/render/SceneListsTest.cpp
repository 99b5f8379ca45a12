// The lists a frame reads instead of walking the scene (cameras, particle effects) follow
// enabling, deactivation, destruction and scene changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Harness.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/ParticleSimulation.hpp"
#include "platform/core/Random.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace {
// Drives scenes on a CoreHarness and reads back the state the engine keeps beside them. The camera
// test turns the list into names, so a mismatch in membership or order shows at once, and checks
// the main camera alongside it. The effects test has no list to read, so it takes a particle's
// changing height as proof that its effect is still being stepped. The last test compares random
// sequences drawn from one seed with and without a burst in between.
std::vector<std::string> CameraNames() {
    std::vector<std::string> names;
    for (const Camera* c : Camera::allCameras()) names.push_back(c->gameObject().name);
    return names;
}
// A missing main camera becomes "none", so the expectations can compare it like a name without
// touching a null pointer.
std::string MainName() { return Camera::main() ? Camera::main()->gameObject().name : "none"; }
}  // namespace

TEST(SceneLists, TheCamerasDrawnFollowEnablingDeactivationDestructionAndTheScene) {
    CoreHarness h;
    auto camera = [&](const char* name, float depth, Transform* parent = nullptr) -> Camera& {
        Camera& c = h.scene->CreateObject(name, parent).AddComponent<Camera>();
        c.depth = depth;
        return c;
    };
    Camera& main = camera("Main", 0);
    main.gameObject().tag = "MainCamera";
    GameObject& rig = h.scene->CreateObject("Rig");
    camera("Map", 1, &rig.transform());
    Camera& girl = camera("Girl", -1);
    h.Frames(1);
    // Created as Main, Map, Girl with depths 0, 1, -1: the order expected here can only come from
    // sorting by depth.
    EXPECT_EQ(CameraNames(), (std::vector<std::string>{"Girl", "Main", "Map"}));
    EXPECT_EQ(MainName(), "Main");

    // No frame runs between a switch and the check, so the list must be right at once. With Main
    // off there is no main camera, although two others are still listed.
    main.SetEnabled(false);
    EXPECT_EQ(CameraNames(), (std::vector<std::string>{"Girl", "Map"}));
    EXPECT_EQ(MainName(), "none");
    main.SetEnabled(true);
    // Only the parent is switched off; Map must leave the list although its own component was not
    // touched.
    rig.SetActive(false);
    EXPECT_EQ(CameraNames(), (std::vector<std::string>{"Girl", "Main"}));
    EXPECT_EQ(MainName(), "Main");
    rig.SetActive(true);
    // Unlike the switches above, destruction gets a frame before the list is read.
    Destroy(girl.gameObject());
    h.Frames(1);
    EXPECT_EQ(CameraNames(), (std::vector<std::string>{"Main", "Map"}));

    h.engine.SetScene(std::make_unique<Scene>("Next"));
    EXPECT_TRUE(CameraNames().empty());
    EXPECT_EQ(MainName(), "none");
}

TEST(SceneLists, OnlyShownEffectsMoveAndADestroyedOneIsForgotten) {
    CoreHarness h;
    h.engine.AddSubsystem<ParticleSimulation>();
    auto effect = [&](const char* name) -> ParticleSystem& {
        ParticleSystem& ps = h.scene->CreateObject(name).AddComponent<ParticleSystem>();
        // With no starting speed only gravity moves the particles, and the long lifetime keeps
        // front() valid through every frame run below.
        ps.speed = 0;
        ps.lifetime = 100;
        ps.gravity = 6;
        return ps;
    };
    ParticleSystem& blood = effect("Blood");
    ParticleSystem& dust = effect("Dust");
    h.Frames(1);
    blood.Play();
    dust.Play();
    auto heightOf = [](const ParticleSystem& ps) { return ps.particles().front().position.y; };
    h.Frames(10);
    const float fallen = heightOf(blood);
    EXPECT_LT(fallen, -0.05f);

    blood.gameObject().SetActive(false);
    h.Frames(10);
    // Exact equality: a hidden effect is not stepped at all, yet keeps its particles to go on from
    // when shown again.
    EXPECT_EQ(heightOf(blood), fallen);
    blood.gameObject().SetActive(true);
    h.Frames(1);
    EXPECT_LT(heightOf(blood), fallen);

    const float dustBefore = heightOf(dust);
    Destroy(blood.gameObject());
    h.Frames(5);
    EXPECT_LT(heightOf(dust), dustBefore);
}

// Sparks draw from a stream of their own: a bigger blood burst must not change which attack an
// enemy picks next, or every scripted fight would shift with a particle count.
TEST(ParticleRandom, ABurstLeavesTheGamesSequenceAsItWasAndRepeatsForASeed) {
    CoreHarness h;
    ParticleSystem& blood = h.scene->CreateObject("Blood").AddComponent<ParticleSystem>();
    blood.count = 50;
    auto gameSequence = [] {
        std::vector<int> picks;
        for (int i = 0; i < 20; ++i) picks.push_back(Random::Range(0, 1000));
        return picks;
    };
    Random::Seed(3);
    const std::vector<int> untouched = gameSequence();

    Random::Seed(3);
    blood.Play();
    const Vector3 firstSpark = blood.particles().front().velocity;
    // The game draws after the burst here. Had Play taken even one number from the game's stream,
    // these twenty picks would be shifted against the untouched ones.
    EXPECT_EQ(gameSequence(), untouched);

    blood.Stop();
    // Seeding restarts the sparks' own stream too, so the second burst begins with the same
    // velocity.
    Random::Seed(3);
    blood.Play();
    EXPECT_EQ(blood.particles().front().velocity, firstSpark);
    // Two motionless sparks would also be equal; this rules that out.
    EXPECT_GT(Distance(firstSpark, Vec3::zero), 0.0f);
}
